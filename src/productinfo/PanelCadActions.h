#pragma once

#include "core/ProductData.h"
#include "partslist/ToolHandOver.h"
#include "productinfo/LinkBuilders.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class IProgramLauncher;

// The CAD and EPLAN actions of the article panel and the result list: the CAD page, the
// part-data manager's comparison of two articles, the CAD basket tool and the EPLAN
// data-portal program. The local programs get argument lists, never a command line; what
// the user must be told goes through IToolMessages, so that the parts list can run the
// same routines.
namespace PanelCad {

struct TMessage
{
    enum class Icon { Warning, Information };
    Icon icon = Icon::Warning;
    QString Caption;
    QString Text;
    bool operator==(const TMessage &) const = default;
};

class IToolMessages
{
public:
    virtual ~IToolMessages() = default;
    virtual void ShowMessage(const TMessage &message) = 0;
};

// The CAD button: the link opened (the internal service's for internal users) and the one
// the panel keeps afterwards (always the public one, for copies and QR codes).
struct TCadLinks
{
    QString Open;
    QString Keep;
};
TCadLinks CadButtonLinks(const TLinkContext &context, const QString &partNo, const QString &id1,
                         bool internalUser, const QString &xLength, const QString &id2);

// --- comparison in the part-data manager --------------------------------------------------

TMessage ConfigurableHintMessage();
TMessage StrokeHintMessage(const QString &typeCode);

// What the comparison button does with the selected rows: nothing unless exactly two are
// selected; a group row or an article of kind "F" or "A" shows the instructions for
// configurable products and ends it; an "X" article shows the stroke box with its type
// code; then the two part numbers are compared.
struct TComparePlan
{
    std::vector<TMessage> Messages; // in order
    bool Compare = false;
    QString A, B;
};
TComparePlan ComparePlan(const std::vector<const TProductData *> &selected);

// The part-data manager beside the assistant: every "assistantredirector.exe" of the path
// (any letter case) becomes "pdatamgr.exe", found in that folder without regard to case.
QString CompareProgram(const QString &assistantPath);
QStringList CompareArguments(const QString &script, const QString &partNoA, const QString &partNoB);

// Starts the comparison; "Couldn't start pdatamgr.exe " + program when it does not start.
bool RunCADCompare(IProgramLauncher &launcher, IToolMessages &messages,
                   const QString &assistantPath, const QString &script, const QString &partNoA,
                   const QString &partNoB);

// The comparison button: the plan's messages, then the comparison.
void CompareSelected(const std::vector<const TProductData *> &selected, IProgramLauncher &launcher,
                     IToolMessages &messages, const QString &assistantPath, const QString &script);

// --- CAD basket ---------------------------------------------------------------------------

// The job of the selected rows (without group rows and articles of kind "F", "A" and "O";
// the first line alone when none is left) in a new file of `folder`, then the tool with
// "-job=" + its path.
ToolHandOver::TStart RunCadBasket(const std::vector<const TProductData *> &selected,
                                  const QString &program, IProgramLauncher &launcher,
                                  const QString &folder);

// --- EPLAN data portal --------------------------------------------------------------------

// Each selected row's part number followed by ";", group rows passed over.
QString EplanParts(const std::vector<const TProductData *> &selected);

// The data-portal program of the program folder: the current one, or one of an earlier
// delivery, which can no longer be used.
struct TEplanPortal
{
    enum class Kind { None, Current, Earlier };
    Kind kind = Kind::None;
    QString Program;
};
TEplanPortal FindEplanPortal(const QString &programFolder);

// The program's arguments, as its command line separates them: "//Token", "-" + token,
// "/Methode", "-" + method, "/Parts", "-" + parts. The token stays one argument whatever it
// holds.
QStringList EplanArguments(const QString &token, const QString &method, const QString &parts);

inline const QString kMethodAddToBasket = QStringLiteral("AddToBasket");
inline const QString kMethodGetDxf = QStringLiteral("GetDXF");

TMessage EplanStartFailedMessage();
TMessage EplanUpdateMessage();
// The download server's folder of the current data-portal program.
QString EplanDownloadLink(const QString &downloadServer);
// The folder the data-portal program writes its DXF files into: the deployment's
// "EplanDxfFolder", else the user's Downloads folder.
QString EplanDxfFolder();

// The window's side of the data-portal hand-over.
class IEplanPortalUi : public IToolMessages
{
public:
    // The masked input box "EPLAN Personal Access Token (PAT)", pre-filled; none on cancel.
    virtual std::optional<QString> AskToken(const QString &current) = 0;
    virtual void OpenFolder(const QString &folder) = 0;
    virtual void OpenLink(const QString &link) = 0;
};

struct TEplanSetup
{
    QString ProgramFolder;
    QString DownloadServer;
    QString DxfFolder;
};

// The hand-over: with the current program the token is asked (cancel ends it), kept in
// `heldToken` and passed on; with the DXF flag the DXF folder is opened afterwards. The
// earlier program gets the update message and its download folder; without a program
// nothing happens. The token goes nowhere else: no message or log names it.
void RunEplanDataPortal(const TEplanSetup &setup, QString &heldToken, const QString &method,
                        const QString &parts, bool openDxfFolder, IProgramLauncher &launcher,
                        IEplanPortalUi &ui);

} // namespace PanelCad

/*
 * Prepares and starts the CAD and EPLAN tools for selected articles. Pure functions build links,
 * plans, messages and argument lists; CompareSelected, RunCadBasket and RunEplanDataPortal then
 * carry them out through the launcher and user-interface objects they are given. The comparison
 * runs from ComparePlan over CompareProgram to RunCADCompare, and the data portal from
 * FindEplanPortal over the token question to the start. The only state that outlives a call is the
 * token, which the caller owns and passes by reference.
 */
#include "productinfo/PanelCadActions.h"

#include "core/Deployment.h"
#include "partslist/CadBasket.h"
#include "platform/PathCase.h"
#include "platform/ProgramLauncher.h"
#include "platform/SystemInfo.h"

#include <QFileInfo>

namespace PanelCad {

TCadLinks CadButtonLinks(const TLinkContext &context, const QString &partNo, const QString &id1,
                         bool internalUser, const QString &xLength, const QString &id2)
{
    TCadLinks links;
    // The flag is false for the link that is kept, whoever the user is. Other users open this very
    // link, so for them Open and Keep are equal.
    links.Keep = LinkBuilders::BuildCADLink(context, partNo, id1, false, xLength, id2);
    links.Open = internalUser ? LinkBuilders::BuildCADLink(context, partNo, id1, true, xLength, id2)
                              : links.Keep;
    return links;
}

TMessage ConfigurableHintMessage()
{
    return {TMessage::Icon::Information, QStringLiteral("Compare configurable products"),
            QStringLiteral("To compare configurable products, please proceed as following\r\n\r\n"
                           "1. Start PARTdataManager with first product\r\n"
                           "2. Right-click on 3D: Part comparison > load as first part\r\n"
                           "3. Start PARTdataManager with second product\r\n"
                           "4. Right-click on 3D: Part comparison > load as second part")};
}

TMessage StrokeHintMessage(const QString &typeCode)
{
    return {TMessage::Icon::Information, QStringLiteral("Please note"),
            QStringLiteral("Please edit stroke in PARTdataManager for \r\n") + typeCode};
}

TComparePlan ComparePlan(const std::vector<const TProductData *> &selected)
{
    TComparePlan plan;
    // Also rejects null rows, which lets the loop and the part numbers below use the pointers
    // without further tests.
    if (selected.size() != 2 || !selected[0] || !selected[1])
        return plan;
    for (const TProductData *row : selected) {
        // Returning here leaves Compare false but keeps earlier messages: "X" then "F" gives the
        // stroke hint, the configurable hint and no comparison. Two "F" rows give one hint,
        // because the first ends the loop.
        if (row->IsGroupRow || row->ButtonCode == u"F" || row->ButtonCode == u"A") {
            plan.Messages.push_back(ConfigurableHintMessage());
            return plan;
        }
        // The stroke hint does not stop the comparison; two "X" rows give two hints and are still
        // compared.
        if (row->ButtonCode == u"X")
            plan.Messages.push_back(StrokeHintMessage(row->TypeCode));
    }
    plan.Compare = true;
    plan.A = selected[0]->PartNo;
    plan.B = selected[1]->PartNo;
    return plan;
}

QString CompareProgram(const QString &assistantPath)
{
    QString program = assistantPath;
    program.replace(QStringLiteral("assistantredirector.exe"), QStringLiteral("pdatamgr.exe"),
                    Qt::CaseInsensitive);
    // An empty path is returned as it is, and a file that exists under exactly this spelling needs
    // no search.
    if (program.isEmpty() || QFileInfo(program).isFile())
        return program;
    const QFileInfo info(program);
    // Reached when the exact name is not there: "/cad/AssistantRedirector.exe" has become
    // "/cad/pdatamgr.exe", while the file on disk may be spelled "PDataMgr.exe".
    return PathCase::Resolve(info.path(), info.fileName());
}

QStringList CompareArguments(const QString &script, const QString &partNoA, const QString &partNoB)
{
    return {QStringLiteral("-script"), script, QStringLiteral("-TNR1"), partNoA,
            QStringLiteral("-TNR2"),   partNoB};
}

bool RunCADCompare(IProgramLauncher &launcher, IToolMessages &messages,
                   const QString &assistantPath, const QString &script, const QString &partNoA,
                   const QString &partNoB)
{
    const QString program = CompareProgram(assistantPath);
    if (launcher.Start(program, CompareArguments(script, partNoA, partNoB)))
        return true;
    // Shows the path after replacement and lookup, which is the one that was really tried.
    messages.ShowMessage({TMessage::Icon::Warning, QStringLiteral("Error"),
                          QStringLiteral("Couldn't start pdatamgr.exe ") + program});
    return false;
}

void CompareSelected(const std::vector<const TProductData *> &selected, IProgramLauncher &launcher,
                     IToolMessages &messages, const QString &assistantPath, const QString &script)
{
    const TComparePlan plan = ComparePlan(selected);
    for (const TMessage &message : plan.Messages)
        messages.ShowMessage(message);
    // The result can be ignored, since RunCADCompare has already shown its own message on failure.
    if (plan.Compare)
        RunCADCompare(launcher, messages, assistantPath, script, plan.A, plan.B);
}

ToolHandOver::TStart RunCadBasket(const std::vector<const TProductData *> &selected,
                                  const QString &program, IProgramLauncher &launcher,
                                  const QString &folder)
{
    // No message is shown here; the caller gets the start result and has to report a failure
    // itself.
    const QByteArray job = CadBasket::JobFile(CadBasket::ArticleBlocks(selected));
    return ToolHandOver::StartCadBasket(folder, job, program, launcher);
}

QString EplanParts(const std::vector<const TProductData *> &selected)
{
    QString parts;
    for (const TProductData *row : selected) {
        // Null rows are passed over like group rows. The last number keeps its separator, so two
        // articles give "123;456;", and no article gives an empty string.
        if (row && !row->IsGroupRow)
            parts += row->PartNo + u';';
    }
    return parts;
}

TEplanPortal FindEplanPortal(const QString &programFolder)
{
    const QString current = QStringLiteral("EplanDataPortal\\EplanDataPortalAPI.exe");
    const QString earlier = QStringLiteral("EplanDataPortal\\EplanDataPortalExtern.exe");
    // The current program is looked for first, so an earlier one left beside it does not trigger
    // the update message.
    if (PathCase::FileExists(programFolder, current))
        return {TEplanPortal::Kind::Current, PathCase::Resolve(programFolder, current)};
    if (PathCase::FileExists(programFolder, earlier))
        return {TEplanPortal::Kind::Earlier, PathCase::Resolve(programFolder, earlier)};
    return {};
}

QStringList EplanArguments(const QString &token, const QString &method, const QString &parts)
{
    return {QStringLiteral("//Token"), u'-' + token, QStringLiteral("/Methode"), u'-' + method,
            QStringLiteral("/Parts"),  u'-' + parts};
}

TMessage EplanStartFailedMessage()
{
    return {TMessage::Icon::Warning, QStringLiteral("Error"),
            QStringLiteral("Couldn't start EPLANDataPortalAPI.exe")};
}

TMessage EplanUpdateMessage()
{
    return {TMessage::Icon::Warning, QStringLiteral("EPLAN Data Portal - update needed"),
            QStringLiteral("The access method to EPLAN data portal has changed.\r\n\r\n"
                           "Please proceed as following:\r\n\r\n"
                           "1. Download EplanDataPortal.zip\r\n"
                           "2. UnZip EPLANDataPortal.zip to same directory as Pardex.exe")};
}

QString EplanDownloadLink(const QString &downloadServer)
{
    return downloadServer + QStringLiteral("/Public/DEREVEDOR/SOFTWARE_SERVICE/Pardex/EPLAN/");
}

QString EplanDxfFolder()
{
    return Deployment::value(QStringLiteral("EplanDxfFolder"), SystemInfo::DownloadsFolder());
}

void RunEplanDataPortal(const TEplanSetup &setup, QString &heldToken, const QString &method,
                        const QString &parts, bool openDxfFolder, IProgramLauncher &launcher,
                        IEplanPortalUi &ui)
{
    const TEplanPortal portal = FindEplanPortal(setup.ProgramFolder);
    // The program is settled before the token is asked, so users without a usable one are not
    // asked for it.
    switch (portal.kind) {
    case TEplanPortal::Kind::None:
        return;
    case TEplanPortal::Kind::Earlier:
        ui.ShowMessage(EplanUpdateMessage());
        ui.OpenLink(EplanDownloadLink(setup.DownloadServer));
        return;
    case TEplanPortal::Kind::Current:
        break;
    }
    // The held token pre-fills the box. Cancel returns no value and leaves it unchanged, whereas
    // an empty entry is a value: it is stored and passed on as "-" alone.
    const std::optional<QString> token = ui.AskToken(heldToken);
    if (!token)
        return;
    // Stored before the start, so a failed start does not cost the user the entered token.
    heldToken = *token;
    if (!launcher.Start(portal.Program, EplanArguments(heldToken, method, parts)))
        ui.ShowMessage(EplanStartFailedMessage());
    // Only the flag decides, so the folder is opened after a failed start too.
    if (openDxfFolder)
        ui.OpenFolder(setup.DxfFolder);
}

} // namespace PanelCad

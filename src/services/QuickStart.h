#pragma once

#include "platform/EnvironmentStrings.h"

#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

class IProgramLauncher;

// What a quick-start button of the main window does with its command template: environment
// references expanded, the template split into program and arguments, the program's own
// placeholders replaced inside each part, and one of three ways to carry it out, chosen on
// the template: a process for the ident-code tool, the browser for a web link, the
// desktop's opener for anything else.
namespace QuickStart {

// The values of the placeholders, read from the main window when a placeholder is met.
class IValues
{
public:
    virtual ~IValues() = default;
    virtual QString CustomerNoText() const = 0; // the customer-number box
    // Additional-information column k (1..9) for the shown part number.
    virtual QString AddInfo(int k) const = 0;
    // The customer key of the chosen search key; empty unless the key panel is shown and an
    // entry chosen.
    virtual QString AdditionalSearchKey() const = 0;
    virtual QString PartNo() const = 0;   // LabelPartNo
    virtual QString TypeCode() const = 0; // LabelTypeCode
    virtual QString Edit1() const = 0;
    virtual QString Edit2() const = 0;
    virtual QString ExeDir() const = 0; // the program folder without a trailing separator
};

// Each placeholder the text holds, in this order, replaced everywhere (exact letter case) by
// its value: %customerno%, %additionalinformation1% .. 9%, %additionalsearchkey%,
// %partno%, %type%, %typeshort%, %matchcode%, %edit1%, %edit2%, %exedir%. A value brought
// in is seen by the later placeholders.
QString ReplacePlaceholders(QString text, const IValues &values);

struct TCommand
{
    enum class Kind {
        None,    // nothing to do (an empty template)
        Process, // the template names "IdentCodeTool": Program with Arguments
        Link,    // the template begins with "http": Link in the browser of the settings
        Shell,   // Link when the desktop may open it, else Program when the template names it
    };
    Kind kind = Kind::None;
    QString Program;
    QStringList Arguments;
    QString Link;
    // The program part of the template holds no placeholder but %exedir%: the program is
    // the template's own and not one that inserted data names.
    bool ProgramOfTemplate = false;
};

TCommand Build(const QString &commandTemplate, const IValues &values,
               const EnvironmentStrings::Lookup &environment);

// What carrying a command out needs of the desktop and the window.
struct TRunners
{
    IProgramLauncher *Launcher = nullptr;
    std::function<bool(const QUrl &)> OpenDocument;         // the desktop's opener
    std::function<void(const QString &)> OpenLinkInBrowser; // the main window's link label
};

// Carries the command out; anything that may not be opened is dropped without a word.
// False when nothing was started (the caller shows nothing either way).
bool Run(const TCommand &command, const QString &programFolder, const TRunners &runners);

} // namespace QuickStart

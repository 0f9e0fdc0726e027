/*
 * Turns a command template into a TCommand and carries it out in two separate steps. Build expands
 * and splits the template, fills the placeholders from IValues and settles the kind; Run works
 * from the finished command and hands it to the launcher, the browser or the desktop's opener.
 * Replacing and the check on who names the program walk one shared placeholder list.
 * ProgramOfTemplate carries that check's result to Run, where it decides whether a Shell command
 * may start a program.
 */
#include "services/QuickStart.h"

#include "core/KV_Str.h"
#include "core/LinkTarget.h"
#include "core/SearchText.h"
#include "platform/CommandLineArgs.h"
#include "platform/PathCase.h"
#include "platform/ProgramLauncher.h"

#include <QFileInfo>
#include <array>
#include <optional>

namespace QuickStart {

namespace {

struct TProgramFile
{
    QString path;
    QString workingFolder;
};

// The program a template names, written the Windows way or not ("%exedir%" expanded, names
// in any letter case): only an existing executable file. Links of labels never start
// programs; a quick-start template is the deployment's own command, so its program does.
std::optional<TProgramFile> programFile(const QString &name, const QString &programFolder)
{
    const QString expanded = LinkTarget::ExpandLink(name, programFolder).trimmed();
    if (expanded.isEmpty() || expanded.startsWith(u'-'))
        return std::nullopt;
    const QFileInfo file(PathCase::Resolve(QString(), expanded));
    if (!file.isFile() || !file.isExecutable())
        return std::nullopt;
    // Absolute, because the launcher is given the program's own folder to work in, where a
    // relative path would point elsewhere.
    return TProgramFile{file.absoluteFilePath(), file.absolutePath()};
}

using Value = std::function<QString(const IValues &)>;

struct Placeholder
{
    QString name;
    Value value;
};

QString customerNo(const IValues &v)
{
    const QString text = v.CustomerNoText();
    const auto count = KV_Str::CountTokens(text, u" ");
    return KV_Str::GetField(text, u' ', static_cast<std::uint8_t>(count));
}

const std::vector<Placeholder> &placeholders()
{
    // Built once, on the first call. The entries take the IValues as an argument, so the list
    // holds no window and each use reads current values.
    static const std::vector<Placeholder> list = [] {
        std::vector<Placeholder> p;
        p.push_back({QStringLiteral("%customerno%"), customerNo});
        // arg() fills only the "%1": k = 3 gives "%additionalinformation3%". k is captured by
        // value because the functions run after the loop has ended.
        for (int k = 1; k <= 9; ++k)
            p.push_back({QStringLiteral("%additionalinformation%1%").arg(k),
                         [k](const IValues &v) { return v.AddInfo(k); }});
        p.push_back({QStringLiteral("%additionalsearchkey%"),
                     [](const IValues &v) { return v.AdditionalSearchKey(); }});
        p.push_back({QStringLiteral("%partno%"), [](const IValues &v) { return v.PartNo(); }});
        p.push_back({QStringLiteral("%type%"), [](const IValues &v) { return v.TypeCode(); }});
        p.push_back({QStringLiteral("%typeshort%"),
                     [](const IValues &v) { return KV_Str::GetField(v.TypeCode(), u'-', 1); }});
        p.push_back({QStringLiteral("%matchcode%"), [](const IValues &v) {
                         return SearchText::StringReplaceList(
                             v.TypeCode(),
                             {QStringLiteral("+"), QStringLiteral("-"), QStringLiteral("/"),
                              QStringLiteral(" "), QStringLiteral("."), QStringLiteral(",")});
                     }});
        p.push_back({QStringLiteral("%edit1%"), [](const IValues &v) { return v.Edit1(); }});
        p.push_back({QStringLiteral("%edit2%"), [](const IValues &v) { return v.Edit2(); }});
        p.push_back({QStringLiteral("%exedir%"), [](const IValues &v) { return v.ExeDir(); }});
        return p;
    }();
    return list;
}

bool holdsDataPlaceholder(const QString &text)
{
    for (const Placeholder &p : placeholders()) {
        // A template such as "%exedir%\tool.exe" thus still counts as naming its own program,
        // while "%edit1%" does not.
        if (p.name != u"%exedir%" && text.contains(p.name))
            return true;
    }
    return false;
}

} // namespace

QString ReplacePlaceholders(QString text, const IValues &values)
{
    // One pass, so values that name each other cannot loop: if Edit1 gives "%edit2%", that is
    // replaced in turn, but if Edit2 then gives "%edit1%", it stays, as its turn is over.
    for (const Placeholder &p : placeholders()) {
        if (text.contains(p.name))
            text = KV_Str::ReplaceAll(text, p.name, p.value(values));
    }
    return text;
}

TCommand Build(const QString &commandTemplate, const IValues &values,
               const EnvironmentStrings::Lookup &environment)
{
    const QString expanded = EnvironmentStrings::Expand(commandTemplate, environment);
    // Splitting comes before the placeholders are filled, so a value with blanks or quotes stays
    // inside its one argument. An environment value is already in the text and is split with it.
    const QStringList parts = CommandLineArgs::Split(expanded);
    TCommand command;
    if (parts.isEmpty())
        return command;
    command.Program = ReplacePlaceholders(parts.front(), values);
    for (qsizetype i = 1; i < parts.size(); ++i)
        command.Arguments << ReplacePlaceholders(parts[i], values);
    // Asked of the part before replacement, since afterwards inserted data can no longer be told
    // from the template's own text.
    command.ProgramOfTemplate = !holdsDataPlaceholder(parts.front());
    // The kind is tested on the text without placeholder values, so inserted data cannot change
    // it. The tool's name is tested first and wins even over a leading "http".
    if (expanded.contains(QLatin1StringView("IdentCodeTool"))) {
        command.kind = TCommand::Kind::Process;
    } else if (expanded.startsWith(QLatin1StringView("http"))) {
        command.kind = TCommand::Kind::Link;
        command.Link = ReplacePlaceholders(expanded, values);
    } else {
        command.kind = TCommand::Kind::Shell;
        // A single part is opened without its quotes; a longer text as it stands.
        command.Link = parts.size() == 1 ? command.Program : ReplacePlaceholders(expanded, values);
    }
    return command;
}

bool Run(const TCommand &command, const QString &programFolder, const TRunners &runners)
{
    switch (command.kind) {
    case TCommand::Kind::None:
        return false;
    case TCommand::Kind::Process: {
        if (!runners.Launcher)
            return false;
        // A path written the Windows way is found as the program it names; any
        // other name is left to the launcher (a program on the search path).
        if (const auto program = programFile(command.Program, programFolder))
            return runners.Launcher->Start(program->path, command.Arguments,
                                           program->workingFolder);
        return runners.Launcher->Start(command.Program, command.Arguments);
    }
    case TCommand::Kind::Link:
        if (runners.OpenLinkInBrowser)
            runners.OpenLinkInBrowser(command.Link);
        return true;
    case TCommand::Kind::Shell:
        break;
    }
    // When the whole text resolves to a URL or a file, the opener's answer is final: a failure
    // there does not fall through to starting the program.
    const LinkTarget::Target whole = LinkTarget::Resolve(command.Link, programFolder);
    if (whole.kind == LinkTarget::Kind::Url || whole.kind == LinkTarget::Kind::File) {
        const QUrl url = whole.kind == LinkTarget::Kind::Url ? QUrl(whole.target)
                                                             : QUrl::fromLocalFile(whole.target);
        return runners.OpenDocument && runners.OpenDocument(url);
    }
    if (!command.ProgramOfTemplate || !runners.Launcher)
        return false;
    // Unlike for Process, a name that is no existing executable is not passed on to the launcher.
    const auto program = programFile(command.Program, programFolder);
    if (!program)
        return false;
    return runners.Launcher->Start(program->path, command.Arguments, program->workingFolder);
}

} // namespace QuickStart

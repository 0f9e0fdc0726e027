/*
 * Turns list rows into what the local tools take, and starts two of them. EplanParts and
 * CadCompare only compute a text or a decision, on which the caller acts. The StartSchematicTool
 * and StartCadBasket overloads all end in one helper, which writes the data to a file and then
 * launches the program with that file's path in its argument; the shorter overloads just fill in
 * the private temp folder.
 */
#include "partslist/ToolHandOver.h"

#include "core/SearchText.h"
#include "platform/HandOverFile.h"
#include "platform/ProgramLauncher.h"
#include "platform/SystemInfo.h"

namespace ToolHandOver {

QString EplanParts(const std::vector<TPartsListRow> &rows)
{
    QString parts;
    for (const TPartsListRow &row : rows)
        parts += row.SubItems[SubItem::PartNo] + u';';
    return parts;
}

TCadCompare CadCompare(const std::vector<TPartsListRow> &rows, const std::vector<bool> &selected,
                       const std::function<QString(const QString &)> &buttonCode)
{
    TCadCompare result;
    bool haveA = false;
    // The shorter of the two lists ends the loop, so a row without a flag counts as not selected.
    for (size_t i = 0; i < rows.size() && i < selected.size(); ++i) {
        if (!selected[i])
            continue;
        const QString &partNo = rows[i].SubItems[SubItem::PartNo];
        if (!SearchText::IsWholeNumber(partNo))
            continue;
        if (!haveA) {
            result.A = partNo;
            haveA = true;
        } else {
            // Each later match overwrites B: with 1001, 1002 and 1003 selected, the pair is 1001
            // and 1003.
            result.B = partNo;
        }
    }
    // A fresh result also drops an A that was found alone, so Action::None comes without part
    // numbers.
    if (result.B.isEmpty())
        return {};
    const QString a = buttonCode(result.A);
    const QString b = buttonCode(result.B);
    // "F" is tested before "X", so a pair of one "F" and one "X" article gives the hint and no
    // comparison.
    if (a == u"F" || b == u"F")
        result.action = TCadCompare::Action::ConfigurableHint;
    else if (a == u"X" || b == u"X")
        result.action = TCadCompare::Action::StrokeHintAndCompare;
    else
        result.action = TCadCompare::Action::Compare;
    return result;
}

namespace {

// The file is written first because the arguments are built from its path. With fileErrorAsFailure
// the user reads the same message for a failed write as for a failed start.
TStart start(const QString &folder, const QByteArray &data, const QString &program,
             const std::function<QStringList(const QString &)> &arguments,
             IProgramLauncher &launcher, const QString &failure, bool fileErrorAsFailure)
{
    TStart result;
    QString error;
    result.File = HandOverFile::Write(folder, data, error);
    if (result.File.isEmpty()) {
        result.Message = fileErrorAsFailure ? failure : error;
        return result;
    }
    result.Started = launcher.Start(program, arguments(result.File));
    // File stays set here, which tells a failed start from a failed write.
    if (!result.Started)
        result.Message = failure;
    return result;
}

} // namespace

TStart StartSchematicTool(const QString &folder, const QByteArray &xml, const QString &program,
                          IProgramLauncher &launcher)
{
    return start(
        folder, xml, program, [](const QString &file) { return QStringList{file}; }, launcher,
        QStringLiteral("Couldn't start Sorvane"), false);
}

TStart StartCadBasket(const QString &folder, const QByteArray &job, const QString &program,
                      IProgramLauncher &launcher)
{
    return start(
        folder, job, program,
        [](const QString &file) { return QStringList{QStringLiteral("-job=") + file}; }, launcher,
        QStringLiteral("Couldn't start CADBasket.exe"), true);
}

TStart StartSchematicTool(const QByteArray &xml, const QString &program, IProgramLauncher &launcher)
{
    return StartSchematicTool(SystemInfo::PrivateTempFolder(), xml, program, launcher);
}

TStart StartCadBasket(const QByteArray &job, const QString &program, IProgramLauncher &launcher)
{
    return StartCadBasket(SystemInfo::PrivateTempFolder(), job, program, launcher);
}

} // namespace ToolHandOver

/*
 * Edits customer files as lists of lines, so that lines not concerned stay as they were. The Set
 * functions locate a section with FindSection, replace or remove matching lines in it, and fall
 * back to AppendToSection when there is nothing to replace. The Write functions wrap them in
 * loading, one edit and saving to the same path. Part numbers are compared with regard to case,
 * section names without.
 */
#include "productinfo/CustomerFileEdits.h"

#include "platform/IniFile.h"
#include "platform/TextLinesFile.h"

namespace CustomerFileEdits {

namespace {

// Passing this test guarantees at least the two brackets, which headerName relies on when it cuts
// one character from both ends.
bool isHeader(const QString &line)
{
    const QString t = line.trimmed();
    return t.startsWith(u'[') && t.endsWith(u']');
}

QString headerName(const QString &line)
{
    const QString t = line.trimmed();
    return t.mid(1, t.size() - 2).trimmed();
}

// The text before the first "=" of a trimmed line; none without "=".
std::optional<QString> keyOf(const QString &line)
{
    // Blanks before "=" stay in the key: "A1 =x" gives "A1 ", which does not equal "A1".
    const QString t = line.trimmed();
    const qsizetype eq = t.indexOf(u'=');
    if (eq < 0)
        return std::nullopt;
    return t.left(eq);
}

} // namespace

std::optional<TSectionRange> FindSection(const QStringList &lines, const QString &name)
{
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!isHeader(lines[i]) || headerName(lines[i]).compare(name, Qt::CaseInsensitive) != 0)
            continue;
        TSectionRange r;
        r.Header = i;
        // End is exclusive: in "[A]", "x", "[B]" section A has Header 0 and End 2.
        r.End = i + 1;
        while (r.End < lines.size() && !isHeader(lines[r.End]))
            ++r.End;
        return r;
    }
    return std::nullopt;
}

void AppendToSection(QStringList &lines, const QString &section, const QString &line)
{
    const std::optional<TSectionRange> r = FindSection(lines, section);
    if (!r) {
        // A blank line sets the new section apart, unless the file is empty or already ends with
        // one.
        if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
            lines.append(QString());
        lines.append(u'[' + section + u']');
        lines.append(line);
        return;
    }
    // Going back over blank lines keeps the gap before the next header: with "[A]", "x", "", "[B]"
    // the position moves from 3 to 2. It stops below the header, so a section of blanks gets the
    // line first.
    qsizetype at = r->End;
    while (at > r->Header + 1 && lines[at - 1].trimmed().isEmpty())
        --at;
    lines.insert(at, line);
}

void SetSearchKeyLine(QStringList &lines, const QString &chosenCustPartNo, const QString &line)
{
    const QString section = QStringLiteral("Additional_SearchKey");
    if (!chosenCustPartNo.isEmpty()) {
        if (const std::optional<TSectionRange> r = FindSection(lines, section)) {
            // The "=" belongs to the prefix so that key "12" does not match a line starting
            // "123=".
            const QString prefix = chosenCustPartNo + u'=';
            for (qsizetype i = r->Header + 1; i < r->End; ++i) {
                if (lines[i].trimmed().startsWith(prefix)) {
                    lines[i] = line;
                    return;
                }
            }
        }
    }
    AppendToSection(lines, section, line);
}

void SetFilterMembership(QStringList &lines, const QString &partNo, bool member)
{
    const QString section = QStringLiteral("PartNumbers");
    if (member) {
        // Added without looking for an existing line; adding twice gives two lines, and removal
        // takes out both.
        AppendToSection(lines, section, partNo);
        return;
    }
    const std::optional<TSectionRange> r = FindSection(lines, section);
    if (!r)
        return;
    // Runs backwards because removeAt shifts the lines behind it; those still to be visited keep
    // their positions.
    for (qsizetype i = r->End - 1; i > r->Header; --i) {
        if (lines[i].trimmed() == partNo)
            lines.removeAt(i);
    }
}

void SetInfoText(QStringList &lines, const QString &partNo, const QString &value)
{
    const QString section = QStringLiteral("Additional_Information");
    const QString line = partNo + u'=' + value;
    bool replaced = false;
    if (const std::optional<TSectionRange> r = FindSection(lines, section)) {
        for (qsizetype i = r->Header + 1; i < r->End; ++i) {
            // A line without "=" has no key and matches no part number, not even an empty one. The
            // loop goes on after a match so that duplicate lines cannot end up with different
            // values.
            if (keyOf(lines[i]) == partNo) {
                lines[i] = line;
                replaced = true;
            }
        }
    }
    if (!replaced)
        AppendToSection(lines, section, line);
}

void WriteSearchKey(const QString &path, const QString &chosenCustPartNo, const QString &line)
{
    // An error raised while loading leaves before Save, so the file is not touched.
    TTextLinesFile file = TTextLinesFile::Load(path);
    SetSearchKeyLine(file.Lines, chosenCustPartNo, line);
    file.Save(path);
}

void WriteFilterMembership(const QString &path, const QString &partNo, bool member)
{
    TTextLinesFile file = TTextLinesFile::Load(path);
    SetFilterMembership(file.Lines, partNo, member);
    file.Save(path);
}

void WriteInfoText(const QString &path, const QString &partNo, const QString &text,
                   const TScrambleKeys &keys)
{
    TTextLinesFile file = TTextLinesFile::Load(path);
    TMemIniFile ini;
    // The ini object serves only to read the markers; the edit is made on file.Lines, which is
    // what gets saved.
    ini.SetText(file.Lines.join(u'\n'));
    const TScrambleMarkers markers = TScrambleMarkers::Read(ini);
    SetInfoText(file.Lines, partNo, ScrambleAddInfoValue(partNo, text, markers, keys));
    file.Save(path);
}

} // namespace CustomerFileEdits

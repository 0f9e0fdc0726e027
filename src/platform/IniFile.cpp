/*
 * Parses ini text into sections held in memory, answers look-ups from them, and turns them back
 * into text for saving. All loading ends in one line scanner, which fills two views of a section:
 * the raw lines, and the key entries with a case-folded index. Look-ups go through the index,
 * while Text and so UpdateFile build their output from the raw lines alone, so a change to a key
 * has to reach both views. Changes stay in memory until UpdateFile is called, which uses the path
 * from the constructor and the encoding found by LoadFromData.
 */
#include "platform/IniFile.h"

#include "platform/BoundedRead.h"
#include "platform/Exceptions.h"
#include "platform/SafeSave.h"
#include "platform/TextCodec.h"

#include <QFile>
#include <utility>

// Leaves value untouched when it returns false. Blanks are skipped only in front: "  -12" gives
// -12, while "12 " fails at the trailing blank.
bool TryStrToInt(QStringView text, int &value)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    int base = 10;
    if (i < text.size() && text[i] == u'$') {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == u'0' &&
               (text[i + 1] == u'x' || text[i + 1] == u'X')) {
        base = 16;
        i += 2;
    }
    // Refuses an empty text, and a sign or hexadecimal prefix with no digit after it, such as "-"
    // or "$".
    if (i >= text.size())
        return false;
    const auto digitValue = [](char16_t c) {
        if (c >= u'0' && c <= u'9')
            return c - u'0';
        if (c >= u'a' && c <= u'f')
            return c - u'a' + 10;
        if (c >= u'A' && c <= u'F')
            return c - u'A' + 10;
        return -1;
    };
    qint64 v = 0;
    for (; i < text.size(); ++i) {
        const int d = digitValue(text[i].unicode());
        if (d < 0 || d >= base)
            return false;
        v = v * base + d;
        // Checked after every digit, so v cannot overflow 64 bits however long the text is. The
        // decimal limit is one above the largest int, because the sign is applied later and
        // "-2147483648" has to pass.
        if (v > (base == 16 ? 0xFFFFFFFFLL : 0x80000000LL))
            return false;
    }
    // "$FFFFFFFF" becomes -1 here. A minus sign is applied afterwards, so "-$FFFFFFFF" gives 1.
    if (base == 16 && v > 0x7FFFFFFF)
        v = static_cast<qint32>(static_cast<quint32>(v)); // hex spells the bit pattern
    if (negative)
        v = -v;
    // Catches what the limit in the loop lets through: "2147483648" without a minus, and
    // "-$80000000", whose negation no longer fits an int.
    if (v > 0x7FFFFFFF || v < -0x80000000LL)
        return false;
    value = static_cast<int>(v);
    return true;
}

int StrToIntDef(QStringView text, int def)
{
    int v = 0;
    return TryStrToInt(text, v) ? v : def;
}

// The path is kept even when no file is there, so that UpdateFile can create it.
TMemIniFile::TMemIniFile(const QString &path, const QString &linesOnlySection) : m_path(path)
{
    if (!QFile::exists(path))
        return;
    BoundedRead::Result read = BoundedRead::File(path);
    if (read.ok())
        LoadFromData(read.bytes, linesOnlySection);
    else
        m_loadError = read.message;
}

void TMemIniFile::LoadFromData(const QByteArray &bytes, const QString &linesOnlySection)
{
    m_encoding = TextCodec::detect(bytes);
    SetText(TextCodec::decode(bytes), linesOnlySection);
}

void TMemIniFile::SetText(const QString &text, const QString &linesOnlySection)
{
    read(text, linesOnlySection, nullptr);
}

QList<TTextSpan> TMemIniFile::SetTextApart(QStringView text, const QString &listSection)
{
    QList<TTextSpan> lines;
    read(text, listSection, &lines);
    return lines;
}

// Replaces all sections by those of the text. With apart set, the lines of the named section go
// there as positions instead of into its rawLines. Blank lines, lines starting with ";" and lines
// before the first section header are dropped, so Text does not give them back.
void TMemIniFile::read(QStringView text, const QString &linesOnlySection, QList<TTextSpan> *apart)
{
    m_sections.clear();
    Section *current = nullptr;
    bool linesOnly = false;
    // The lines as SplitTextLines gives them, looked at where they lie: only what is kept is
    // copied.
    const auto take = [&](qsizetype start, qsizetype end) {
        const QStringView line = text.sliced(start, end - start).trimmed();
        if (line.isEmpty() || line.startsWith(u';'))
            return;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            // The brackets are two different characters, so the line has at least two and the
            // length cannot go negative.
            const QString name = line.sliced(1, line.size() - 2).trimmed().toString();
            current = find(name);
            // A header that comes again continues the earlier section. The append may move the
            // list's elements, so current is taken anew right after it.
            if (!current) {
                m_sections.append(Section{name, {}, {}, {}});
                current = &m_sections.last();
            }
            linesOnly = !linesOnlySection.isEmpty() &&
                        name.compare(linesOnlySection, Qt::CaseInsensitive) == 0;
            return;
        }
        if (!current)
            return;
        if (linesOnly) {
            // The line is a view into text, so the pointer difference is its offset: in "[A]\n x=1
            // " with A as the list section, the span is start 5, length 3.
            if (apart)
                apart->append(TTextSpan{line.data() - text.data(), line.size()});
            else
                current->rawLines.append(line.toString());
            return;
        }
        const QString kept = line.toString();
        current->rawLines.append(kept);
        // Only the first "=" separates: "a=b=c" is key "a" with value "b=c". A line without one
        // stays among the raw lines but gets no entry.
        const qsizetype eq = kept.indexOf(u'=');
        if (eq < 0)
            return;
        const QString key = kept.left(eq).trimmed();
        const QString value = kept.mid(eq + 1).trimmed();
        // For a repeated key the last value wins, at the place of the first entry; the raw lines
        // keep both.
        if (const qsizetype at = current->indexOf(key); at >= 0)
            current->entries[at].second = value;
        else
            current->add(key, value);
    };
    const qsizetype n = text.size();
    const QChar *d = text.data();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = d[i].unicode();
        if (c != u'\r' && c != u'\n')
            continue;
        take(start, i);
        // Steps over the LF of a CR LF pair, which would otherwise end a second, empty line.
        if (c == u'\r' && i + 1 < n && d[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        take(start, n);
}

void TMemIniFile::Section::add(const QString &key, const QString &value)
{
    // The index takes the size before the append, which is the position the new entry is about to
    // get.
    index.insert(key.toCaseFolded(), entries.size());
    entries.append({key, value});
}

// Needed after entries are removed, since those behind them move up and their stored positions no
// longer hold.
void TMemIniFile::Section::reindex()
{
    index.clear();
    for (qsizetype i = 0; i < entries.size(); ++i)
        index.insert(entries[i].first.toCaseFolded(), i);
}

const TMemIniFile::Section *TMemIniFile::find(const QString &section) const
{
    for (const Section &s : m_sections) {
        if (s.name.compare(section, Qt::CaseInsensitive) == 0)
            return &s;
    }
    return nullptr;
}

TMemIniFile::Section *TMemIniFile::find(const QString &section)
{
    return const_cast<Section *>(std::as_const(*this).find(section));
}

bool TMemIniFile::SectionExists(const QString &section) const
{
    return find(section) != nullptr;
}

bool TMemIniFile::ValueExists(const QString &section, const QString &key) const
{
    const Section *s = find(section);
    return s && s->indexOf(key) >= 0;
}

// The default stands in for a missing section or key only; a key with nothing after its "=" gives
// the empty string.
QString TMemIniFile::ReadString(const QString &section, const QString &key,
                                const QString &def) const
{
    if (const Section *s = find(section)) {
        if (const qsizetype at = s->indexOf(key); at >= 0)
            return s->entries[at].second;
    }
    return def;
}

int TMemIniFile::ReadInteger(const QString &section, const QString &key, int def) const
{
    // A missing key reads as an empty string, which is no number, so it ends in def just as
    // malformed text does.
    return StrToIntDef(ReadString(section, key, QString()), def);
}

bool TMemIniFile::ReadBool(const QString &section, const QString &key, bool def) const
{
    // Any number but 0 is true. A word such as "true" is not a number and gives def.
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

QStringList TMemIniFile::ReadSection(const QString &section) const
{
    QStringList keys;
    if (const Section *s = find(section)) {
        for (const auto &e : s->entries)
            keys.append(e.first);
    }
    return keys;
}

QStringList TMemIniFile::ReadSectionValues(const QString &section) const
{
    const Section *s = find(section);
    return s ? s->rawLines : QStringList();
}

QStringList TMemIniFile::ReadSections() const
{
    QStringList names;
    for (const Section &s : m_sections)
        names.append(s.name);
    return names;
}

namespace {
bool breaksLine(QStringView text)
{
    return text.contains(u'\r') || text.contains(u'\n');
}
} // namespace

// The check comes before any change, so a refused write leaves the ini as it was. A section that
// does not exist yet is added at the end.
void TMemIniFile::WriteString(const QString &section, const QString &key, const QString &value)
{
    // The file keeps values raw, as other programs read it: what would not read back as
    // written is refused rather than escaped.
    if (breaksLine(section) || breaksLine(key) || breaksLine(value) || key.contains(u'=') ||
        key.startsWith(u';') || key.startsWith(u'['))
        throw EFileError(QStringLiteral("Cannot write \"%1\" in section \"%2\" of %3: an ini "
                                        "file holds no line break in a key or value, and no key "
                                        "with \"=\" or a leading \";\" or \"[\"")
                             .arg(key, section, m_path));
    Section *s = find(section);
    if (!s) {
        m_sections.append(Section{section, {}, {}, {}});
        s = &m_sections.last();
    }
    if (const qsizetype at = s->indexOf(key); at >= 0) {
        s->entries[at].second = value;
        // All raw lines of the key are rewritten, not just one: the last one wins when the saved
        // text is read again, so no old value may be left behind.
        for (QString &raw : s->rawLines) {
            const qsizetype eq = raw.indexOf(u'=');
            if (eq >= 0 && raw.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0)
                raw = key + u'=' + value;
        }
        return;
    }
    s->add(key, value);
    s->rawLines.append(key + u'=' + value);
}

void TMemIniFile::EraseSection(const QString &section)
{
    m_sections.removeIf(
        [&](const Section &s) { return s.name.compare(section, Qt::CaseInsensitive) == 0; });
}

// Compares the raw lines by the trimmed text before "=", as the reader does, so repeated lines of
// the key go too and none brings it back after saving. An unknown section or key changes nothing.
void TMemIniFile::DeleteKey(const QString &section, const QString &key)
{
    if (Section *s = find(section)) {
        s->entries.removeIf(
            [&](const auto &e) { return e.first.compare(key, Qt::CaseInsensitive) == 0; });
        s->reindex();
        s->rawLines.removeIf([&](const QString &raw) {
            const qsizetype eq = raw.indexOf(u'=');
            return eq >= 0 && raw.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0;
        });
    }
}

// Writes the sections in their order, each closed by a blank line, which the reader skips.
QString TMemIniFile::Text() const
{
    QString out;
    for (const Section &s : m_sections) {
        out += u'[' + s.name + QStringLiteral("]\r\n");
        for (const QString &raw : s.rawLines)
            out += raw + QStringLiteral("\r\n");
        out += QStringLiteral("\r\n");
    }
    return out;
}

void TMemIniFile::UpdateFile() const
{
    SafeSave::WriteOrThrow(m_path, TextCodec::encodeKeeping(Text(), m_encoding));
}

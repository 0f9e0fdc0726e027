/*
 * Loads the information columns and the article messages into entry lists with a matching key
 * index. For a column, ChooseInfoColumnSource picks a built-in table or a customer file,
 * ReadInfoColumn fetches its bytes and ReadInfoColumnData parses settings and entries,
 * unscrambling them when the file carries a marker. A column's failures end in its Error field, so
 * one bad file need not stop the others. ReadMessageFile lets its exceptions pass to the caller
 * instead.
 */
#include "productinfo/InfoColumnFiles.h"

#include "core/KV_Str.h"
#include "platform/BoundedRead.h"
#include "platform/Exceptions.h"
#include "platform/IniFile.h"
#include "platform/TextCodec.h"
#include "productinfo/CustomerCipher.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString kSettings = QStringLiteral("Settings");
const QString kEntries = QStringLiteral("Additional_Information");

QString builtInTable(int k)
{
    // The leading colon marks a Qt resource path; readAll tells built-in tables from customer
    // files by it.
    const QString path = QStringLiteral(":/additionalinformation/ADDITIONALINFORMATION%1").arg(k);
    return QFile::exists(path) ? path : QString();
}

QByteArray readAll(const QString &path)
{
    // Built-in tables are part of the program; customer files are bounded.
    if (path.startsWith(u':')) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            throw EFileError(
                QStringLiteral("Cannot open file \"%1\". %2").arg(path, f.errorString()));
        return f.readAll();
    }
    return BoundedRead::FileOrThrow(path);
}

} // namespace

TInfoColumnSource ChooseInfoColumnSource(int k, const QString &folder, const QStringList &listing)
{
    TInfoColumnSource source;
    // A built-in table wins outright: FileName stays empty and the customer folder is not looked
    // at.
    source.ResourcePath = builtInTable(k);
    if (!source.ResourcePath.isEmpty())
        return source;
    const QString prefix = QStringLiteral("AdditionalInformation") + QString::number(k);
    for (const QString &name : listing) {
        // The listing ignores case but this test does not, so "additionalinformation1.txt" is
        // listed yet not taken here. The first hit in listing order wins.
        if (name.startsWith(prefix, Qt::CaseSensitive)) {
            source.FileName = name;
            break;
        }
    }
    if (source.FileName.isEmpty() && k == 1) {
        // Only column 1 has a name without a number, and a numbered file goes before it. FindFile
        // ignores case, so the name is taken from the path it found, as written on disk.
        const QString plain =
            CustomerFiles::FindFile(folder, QStringLiteral("AdditionalInformation.txt"));
        if (!plain.isEmpty()) {
            source.FileName = QFileInfo(plain).fileName();
        } else {
            for (const QString &name : listing) {
                if (name.startsWith(QStringLiteral("AdditionalInformation."), Qt::CaseSensitive)) {
                    source.FileName = name;
                    break;
                }
            }
        }
    }
    // The listing can begin with a folder. Such a choice leaves the column without a source; no
    // further name is tried.
    if (!source.FileName.isEmpty() && !QFileInfo(QDir(folder).filePath(source.FileName)).isFile())
        source.FileName.clear();
    return source;
}

TInfoColumnFile ReadInfoColumnData(int k, const QByteArray &bytes, const QString &fileName,
                                   const QString &folder, const TScrambleKeys &keys,
                                   const QDate &today, QStringList &problems)
{
    TInfoColumnFile c;
    c.FileName = fileName;
    try {
        // The entry lines are looked at where they lie in the file's text, and only their
        // parts copied.
        const QString text = TextCodec::decode(bytes);
        TMemIniFile ini;
        // The ini takes in the settings, while the entry lines come back as positions in the text.
        // The text must therefore stay alive and unchanged until the last entry is read.
        const QList<TTextSpan> lines = ini.SetTextApart(text, kEntries);
        // Checked before Loaded is set: a date that is no date leaves the column unloaded with an
        // Error. An expired file gets its notice and is still read to the end.
        c.Expiry = CustomerFiles::CheckExpiration(ini, fileName, folder, today);
        c.Loaded = true;
        c.EmptyValue =
            ini.ReadString(kSettings, QStringLiteral("EmptyValueAdditionalInformation"), QString());
        c.ColumnPosition = ini.ReadInteger(kSettings, QStringLiteral("ForceColumnPosition"), 0);
        c.Color = CustomerFiles::ReadColor(ini, kSettings, QStringLiteral("Color"), 0x00FFFFFF,
                                           fileName, problems);
        c.AllowEdit = ini.ReadBool(kSettings, QStringLiteral("AllowEdit"), false);
        c.AlignLeft = ini.ReadBool(kSettings, QStringLiteral("ColumnAlignmentLeft"), false);
        c.Description = ini.ReadString(
            kSettings, QStringLiteral("AdditionalInformationDescription"), QString());
        if (k == 4 || k == 5)
            c.ShowAlternatives = ini.ReadBool(kSettings, QStringLiteral("ShowAlternatives"), false);
        // A missing key or a text such as "abc" leaves -1, "0" gives 0 and any other number, such
        // as 5, gives 1.
        if (ini.ValueExists(kSettings, QStringLiteral("ShowFilter"))) {
            int v = 0;
            if (TryStrToInt(ini.ReadString(kSettings, QStringLiteral("ShowFilter"), QString()), v))
                c.ShowFilter = v != 0 ? 1 : 0;
        }
        c.NotShowOnClipboard = ini.ReadBool(kSettings, QStringLiteral("NotShowOnClipboard"), false);
        c.Markers = TScrambleMarkers::Read(ini);
        // The summed line lengths cover part numbers and plain texts, so the entries can reserve
        // their room once instead of growing step by step.
        qsizetype characters = 0;
        for (const TTextSpan &line : lines)
            characters += line.Length;
        c.Entries.reserve(lines.size(), characters);
        // Without a marker no entry is scrambled: the texts are taken as they stand.
        const bool scrambled = c.Markers.Any();
        for (const TTextSpan &place : lines) {
            const QStringView line(text.constData() + place.Start, place.Length);
            const qsizetype eq = line.indexOf(u'=');
            if (eq < 0)
                continue;
            // The plain case passes views into the text and needs no temporary strings, which
            // matters for long lists.
            if (!scrambled) {
                c.Entries.Append(line.left(eq), line.sliced(eq + 1));
                continue;
            }
            const QString whole = line.toString();
            const QString key = whole.left(eq);
            // DecryptAddInfoValue counts from 1, hence the + 1: in "4711=..." eq is 4 and 5 is
            // passed.
            c.Entries.Append(
                key, DecryptAddInfoValue(static_cast<int>(eq) + 1, key, whole, c.Markers, keys));
        }
    } catch (const Exception &e) {
        c.Error = e.Message();
    }
    // Outside the try block, so that the index also matches the entries when loading broke off
    // partway.
    c.Keys = c.Entries.KeyIndex();
    return c;
}

TInfoColumnFile ReadInfoColumn(int k, const QString &folder, const QStringList &listing,
                               const TScrambleKeys &keys, const QDate &today, QStringList &problems)
{
    const TInfoColumnSource source = ChooseInfoColumnSource(k, folder, listing);
    // No source gives an unloaded column with an empty Error, which tells it from a file that
    // failed.
    if (source.Empty())
        return TInfoColumnFile{};
    QByteArray bytes;
    try {
        bytes = readAll(source.ResourcePath.isEmpty() ? QDir(folder).filePath(source.FileName)
                                                      : source.ResourcePath);
    } catch (const Exception &e) {
        // A file that cannot be read still gives its name and the reason, with Loaded left false.
        TInfoColumnFile c;
        c.FileName = source.FileName;
        c.Error = e.Message();
        return c;
    }
    return ReadInfoColumnData(k, bytes, source.FileName, folder, keys, today, problems);
}

TAddInfo ParseMessageLine(const QString &line)
{
    TAddInfo entry;
    const qsizetype eq = line.indexOf(u'=');
    // Without "=" the position is -1, and both the key and the rest become the whole line;
    // ReadMessageFile skips such lines beforehand. "4711=Discontinued;info.pdf" gives key 4711,
    // text "Discontinued" and link "info.pdf".
    entry.Key = line.left(eq);
    const QString rest = line.mid(eq + 1);
    entry.Text = KV_Str::GetField(rest, u';', 1);
    entry.Link = KV_Str::GetField(rest, u';', 2);
    return entry;
}

TMessageFile ReadMessageFile(const QString &folder, const QStringList &listing, const QDate &today)
{
    TMessageFile m;
    if (listing.isEmpty())
        return m;
    const QString path = QDir(folder).filePath(listing.first());
    // Only the first listed name counts. When it is a folder the result stays unloaded, even if
    // files follow it.
    if (!QFileInfo(path).isFile())
        return m;
    m.FileName = listing.first();
    // The entries section is kept as lines only, which is enough because the loop below splits
    // each line itself.
    const TMemIniFile ini = CustomerFiles::ReadIni(path, kEntries);
    m.Expiry = CustomerFiles::CheckExpiration(ini, m.FileName, folder, today);
    m.DocumentLink = ini.ReadString(kSettings, QStringLiteral("DocumentLink"), QString());
    m.Loaded = true;
    for (const QString &line : ini.ReadSectionValues(kEntries)) {
        if (!line.contains(u'='))
            continue;
        m.Entries.append(ParseMessageLine(line));
    }
    // Built after the last entry is added, since line i of the index must be the part number of
    // entry i.
    m.Keys = m.Entries.KeyIndex();
    return m;
}

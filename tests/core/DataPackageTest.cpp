/*
 * Writes small encrypted packages into a temporary folder and reads them back through the layers
 * that use them. TDataPackage opens an archive and reads or extracts its members; the datasheet,
 * catalogue, picture and operating instruction packages add the lists and dates they need;
 * TDataPackages picks the files by language and folder and can open them ahead. A missing member
 * gives an empty path on extraction, while an unreadable or refused one throws EPackageError. The
 * typed packages turn such errors into a failed open, with the archive closed or the lists
 * emptied.
 */
#include "core/DataPackage.h"

#include "core/DataPackages.h"
#include "core/PackageFixtures.h"
#include "core/PackageNames.h"

#include <QBuffer>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

// Stands in for a document: the tests compare its bytes and the names it is extracted under, so it
// needs no pages.
const QByteArray kPdf = "%PDF-1.4\n% sample\n%%EOF\n";

TEST(DataPackage, ReadsAndExtractsMembers)
{
    PackageFolder folder;
    // PDF.TXT starts with a UTF-8 byte order mark. Its literal is split after the mark because a
    // hex escape takes all hex digits that follow, and the "A" of the first line is one.
    const QString file = folder.write("Datasheets.EN.DAT", {{"Version.txt", "2024-05-17"},
                                                            {"10000.pdf", kPdf},
                                                            {"PDF.TXT", "\xEF\xBB\xBF"
                                                                        "A\r\nB\r\n"}});
    TDataPackage archive;
    ASSERT_TRUE(archive.open(file)) << qPrintable(archive.errorString());
    EXPECT_TRUE(archive.hasMember("version.TXT")); // names found without case
    EXPECT_FALSE(archive.hasMember("10001.pdf"));
    EXPECT_EQ(archive.readMember("10000.pdf"), kPdf);
    // The byte order mark is not part of the first line, and the final line break does not add an
    // empty third one.
    EXPECT_EQ(archive.readLines("PDF.TXT").lines(), (QStringList{"A", "B"}));

    const QString out = folder.subFolder("tmp");
    // The suffix goes between name and extension, so the same document in two languages gets two
    // files in one folder.
    const QString path = archive.extractMember("10000.pdf", out, "EN");
    EXPECT_EQ(path, QDir(out).filePath("10000EN.pdf"));
    QFile extracted(path);
    ASSERT_TRUE(extracted.open(QIODevice::ReadOnly));
    EXPECT_EQ(extracted.readAll(), kPdf);

    // A missing member or no package give no file.
    EXPECT_TRUE(archive.extractMember("10001.pdf", out, "EN").isEmpty());
    EXPECT_TRUE(ExtractArchiveEntryToFile(nullptr, "10000.pdf", "EN", out).isEmpty());
    // The two failed extractions must not leave an empty file behind either.
    EXPECT_EQ(filesIn(out), QStringList{"10000EN.pdf"});
}

TEST(DataPackage, WrongPasswordFailsClearly)
{
    PackageFolder folder;
    // The last argument encrypts the members with a password that TDataPackage does not use.
    const QString file = folder.write(
        "Catalog.EN.CAT",
        {{"PDF.TXT", "CAT_A\r\n"}, {"PARTNO_.TXT", "10000\r\n"}, {"CAT_A.pdf", kPdf}}, "other");
    TDataPackage archive;
    // The directory is not encrypted: the package opens, its members do not.
    ASSERT_TRUE(archive.open(file));
    EXPECT_TRUE(archive.hasMember("CAT_A.pdf"));
    EXPECT_THROW(archive.readMember("CAT_A.pdf"), EPackageError);
    const QString out = folder.subFolder("tmp");
    // The failure shows up during extraction, when a target file could already have been created;
    // the folder must still be empty afterwards.
    EXPECT_THROW(archive.extractMember("CAT_A.pdf", out), EPackageError);
    EXPECT_TRUE(filesIn(out).isEmpty());

    TCatalogPackage catalog;
    // Unlike the bare archive, the catalogue reads its lists while opening, so the wrong password
    // already fails here. It must not stay half open, with an archive but no lists.
    EXPECT_FALSE(catalog.open(file));
    EXPECT_FALSE(catalog.archive().isOpen());
    EXPECT_TRUE(catalog.FCatalogPartNos().isEmpty());
}

TEST(DataPackage, BrokenFilesDoNotOpen)
{
    PackageFolder folder;
    QByteArray noise(4000, '\0');
    // Gives the same bytes on each run: 0, 138, 25 and so on, repeating after 251. Even
    // compressed, the member therefore stays long enough for byte 200 of the file, which is
    // damaged below, to lie inside its data.
    for (int i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 7919) % 251);
    const QString good = folder.write("Datasheets.EN.DAT", {{"10000.pdf", noise}});
    QFile f(good);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    f.close();
    // Uses EXPECT_TRUE because the fatal ASSERT macros return without a value, which does not
    // compile in a lambda that returns a string. The file is closed, and its content written out,
    // when the lambda ends.
    const auto writeFile = [&](const QString &name, const QByteArray &content) {
        QFile out(folder.path(name));
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(content);
        return out.fileName();
    };
    // A zip file keeps its directory at the end, so the first half of a good package has none and
    // cannot be opened.
    const QString cases[] = {
        writeFile("truncated.DAT", bytes.left(bytes.size() / 2)),
        writeFile("text.DAT", "not a package\r\n"),
        writeFile("empty.DAT", ""),
        folder.path("missing.DAT"),
    };
    for (const QString &file : cases) {
        SCOPED_TRACE(qPrintable(file));
        TDataPackage archive;
        EXPECT_FALSE(archive.open(file));
        EXPECT_FALSE(archive.errorString().isEmpty());
        // Reading from an archive that did not open throws; an empty result could be mistaken for
        // an empty member.
        EXPECT_THROW(archive.readMember("10000.pdf"), EPackageError);
        TDatasheetPackage datasheets;
        EXPECT_FALSE(datasheets.open(file));
    }

    // A damaged member is a read error, not garbage.
    QByteArray damaged = bytes;
    // Flips four bits and leaves the length alone. The directory at the end stays intact, so the
    // package still opens and the damage is noticed when the member is read.
    damaged[200] = char(damaged[200] ^ 0x55);
    TDataPackage archive;
    ASSERT_TRUE(archive.open(writeFile("damaged.DAT", damaged)));
    EXPECT_THROW(archive.readMember("10000.pdf"), EPackageError);
}

// One call of SafeExtractFileName: the member's name as UTF-8, the suffix to put before the
// extension, and the file name expected.
struct NameCase
{
    const char *member;
    const char *suffix;
    const char *fileName; // empty: refused
};

// The last dot starts the extension, so "v1.2.pdf" with "DE" becomes "v1.2DE.pdf"; without a dot
// the suffix goes to the end. The last three rows have a plain member name and are refused for
// their suffix, so both parts must be checked.
const NameCase kNames[] = {
    {"10000.pdf", "EN", "10000EN.pdf"},
    {"10000.pdf", "PT_BR", "10000PT_BR.pdf"},
    {"CAT_A.pdf", "", "CAT_A.pdf"},
    {"no_extension", "EN", "no_extensionEN"},
    {"v1.2.pdf", "DE", "v1.2DE.pdf"},
    {"Katalog Ventile (2024) - Übersicht.pdf", "", "Katalog Ventile (2024) - Übersicht.pdf"},
    {"取扱説明書_8001.pdf", "", "取扱説明書_8001.pdf"},
    {"_draft.pdf", "", "_draft.pdf"},
    // Anything but a plain name of its own is refused, whatever its form.
    {"docs/inner.pdf", "", ""},
    {"docs\\inner.pdf", "", ""},
    {"../escape.pdf", "", ""},
    {"..\\escape.pdf", "", ""},
    {"/etc/escape.pdf", "", ""},
    {"C:\\escape.pdf", "", ""},
    {"C:escape.pdf", "", ""},
    {":escape.pdf", "", ""}, // Qt reads ":..." as a resource path
    {":/escape.pdf", "", ""},
    {"..", "", ""},
    {".hidden.pdf", "", ""},
    {"-option.pdf", "", ""},
    {" blank.pdf", "", ""},
    {"trailing.", "", ""},
    {"trailing ", "", ""},
    {"docs/", "EN", ""},
    {"", "EN", ""},
    {"line\nbreak.pdf", "", ""},
    {"star*.pdf", "", ""},
    {"quote\".pdf", "", ""},
    {"pipe|.pdf", "", ""},
    {"\u202Efdp.exe", "", ""}, // a direction override that disguises the extension
    {"10000.pdf", "../EN", ""},
    {"10000.pdf", ":EN", ""},
    {"10000.pdf", "E\\N", ""},
};

TEST(DataPackage, MemberNamesStayInTheirFolder)
{
    for (const NameCase &c : kNames) {
        SCOPED_TRACE(c.member);
        EXPECT_EQ(SafeExtractFileName(QString::fromUtf8(c.member), c.suffix),
                  QString::fromUtf8(c.fileName));
    }
    const QString name = QString(250, u'a') + QStringLiteral(".pdf"); // 254 bytes
    // The length is judged with the suffix in place: the same name passes at 254 bytes and fails
    // once "EN" makes it 256.
    EXPECT_EQ(SafeExtractFileName(name, ""), name);
    EXPECT_TRUE(SafeExtractFileName(name, "EN").isEmpty()); // 256 bytes: longer than a name

    PackageFolder folder;
    // Two levels deep, so that a member named "../escape.pdf" would land in "private", which still
    // belongs to this test and is looked at below.
    const QString out = folder.subFolder("private/tmp");
    EXPECT_EQ(ExtractTargetPath(out, "a.pdf"), QDir(out).filePath("a.pdf"));
    // A folder given with a trailing slash leads to the same path.
    EXPECT_EQ(ExtractTargetPath(out + u'/', "a.pdf"), QDir(out).filePath("a.pdf"));
    EXPECT_TRUE(ExtractTargetPath(out, ":a.pdf").isEmpty());
    EXPECT_TRUE(ExtractTargetPath(out, "../a.pdf").isEmpty());
    // The folder is checked too: a resource path or an empty one gives no target, even for a plain
    // file name.
    EXPECT_TRUE(ExtractTargetPath(":/res", "a.pdf").isEmpty());
    EXPECT_TRUE(ExtractTargetPath(QString(), "a.pdf").isEmpty());

    // Extracting such members writes nothing, neither in the folder nor where the program
    // runs (a name Qt takes for a resource path would land in the current folder).
    const QString file = folder.write("Catalog.EN.CAT", {{"../escape.pdf", kPdf},
                                                         {"..\\escape.pdf", kPdf},
                                                         {":escape.pdf", kPdf},
                                                         {"docs/inner.pdf", kPdf}});
    // An empty folder of its own as the current one makes a stray file visible; in the usual
    // working folder it could go unnoticed.
    const QString cwd = folder.subFolder("cwd");
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(cwd));
    TDataPackage archive;
    ASSERT_TRUE(archive.open(file));
    // These members do exist in the package, so this is a refusal of the name and throws. A name
    // that is merely missing would give an empty path.
    for (const char *member : {"../escape.pdf", "..\\escape.pdf", ":escape.pdf", "docs/inner.pdf"})
        EXPECT_THROW(archive.extractMember(member, out), EPackageError) << member;
    // The current folder belongs to the whole process, so it is put back for the tests that
    // follow.
    QDir::setCurrent(previous);
    EXPECT_TRUE(filesIn(out).isEmpty());
    EXPECT_TRUE(filesIn(folder.path("private")).isEmpty());
    EXPECT_TRUE(filesIn(cwd).isEmpty());
}

TEST(DataPackage, MembersTooLargeForMemoryAreRefusedBeforeReading)
{
    PackageFolder folder;
    // One byte above the limit, so the refusal is tested right at its edge.
    constexpr qint64 kLarge = TDataPackage::kMaxMemberInMemory + 1;
    const QString file = folder.path("Catalog.EN.CAT");
    {
        // The block ends the writer's life before the package is opened for reading. The large
        // member repeats its short line up to the wanted size, which compresses to less than the 1
        // MiB checked below.
        TPackageWriter writer(file);
        ASSERT_TRUE(writer.addMember("Version.txt", "2024-05-17\r\n"));
        ASSERT_TRUE(writer.addRepeatedMember("PDF.TXT", "CAT_A\r\n", kLarge));
        ASSERT_TRUE(writer.addMember("PARTNO_.TXT", "10000\r\n"));
        ASSERT_TRUE(writer.commit()) << qPrintable(writer.errorString());
    }
    EXPECT_LT(QFileInfo(file).size(), 1 << 20); // small on disk

    TDataPackage archive;
    ASSERT_TRUE(archive.open(file));
    // Caught by hand because the message matters here: it has to name the limit. ADD_FAILURE
    // covers the case that nothing is thrown.
    try {
        archive.readMember("PDF.TXT");
        ADD_FAILURE() << "read";
    } catch (const EPackageError &e) {
        EXPECT_TRUE(e.Message().contains(QString::number(TDataPackage::kMaxMemberInMemory)))
            << qPrintable(e.Message());
    }
    EXPECT_THROW(archive.readLines("PDF.TXT"), EPackageError);
    // Only its start is read where that is all the caller needs.
    EXPECT_EQ(archive.readMemberStart("PDF.TXT", 10), QByteArray("CAT_A\r\nCAT"));

    // The catalogue cannot do without PDF.TXT, so one oversized list makes the whole package fail
    // to open.
    TCatalogPackage catalog;
    EXPECT_FALSE(catalog.open(file));
    EXPECT_FALSE(catalog.archive().isOpen());
}

TEST(DataPackage, MembersInAnEncryptionLibzipCannotDecodeAreNotOpened)
{
    PackageFolder folder;
    const QString file = folder.write("Datasheets.EN.DAT", {{"10000.pdf", kPdf}});
    // Changes the finished file on disk, before it is opened. The directory stays readable, hence
    // the successful open below.
    markStrongEncryption(file);
    TDataPackage archive;
    ASSERT_TRUE(archive.open(file));
    // Refused before libzip opens the member (which it would leak).
    for (int i = 0; i < 3; ++i) {
        // Repeated on the same open archive: a refused read must leave it in a state where the
        // next one is refused in the same way.
        try {
            archive.readMember("10000.pdf");
            ADD_FAILURE() << "read";
        } catch (const EPackageError &e) {
            EXPECT_TRUE(e.Message().endsWith("its encryption is not supported"))
                << qPrintable(e.Message());
        }
    }
    const QString out = folder.subFolder("tmp");
    EXPECT_THROW(archive.extractMember("10000.pdf", out), EPackageError);
    EXPECT_TRUE(filesIn(out).isEmpty());
}

TEST(DataPackages, ListMembersThatCannotBeReadMakeThePackageUnusable)
{
    PackageFolder folder;
    constexpr qint64 kLarge = TDataPackage::kMaxMemberInMemory + 1;
    // Writes the given members normally and adds one list that is too large, so that this list
    // alone can be the reason for a failed open.
    const auto write = [&](const QString &name, const Members &members, const QString &large) {
        const QString file = folder.path(name);
        TPackageWriter writer(file);
        for (const auto &[member, bytes] : members)
            EXPECT_TRUE(writer.addMember(member, bytes));
        EXPECT_TRUE(writer.addRepeatedMember(large, "10000\r\n", kLarge));
        EXPECT_TRUE(writer.commit());
        return file;
    };
    const QString pictures = write(
        "Pictures.PIC", {{"Version.txt", "2024-05-17"}, {"PARTNO_.TXT", "10000\r\n"}}, "PIC_.TXT");
    TPicturePackage picturePackage;
    EXPECT_FALSE(picturePackage.open(pictures, folder.path("local/Pictures.PIC")));
    // The part number list itself was readable, but it is of no use without the picture names and
    // must not remain filled.
    EXPECT_TRUE(picturePackage.FPicPartNos().isEmpty());

    const QString opInstr = write("OperatingInstructions.CAT",
                                  {{"OPINSTRFILES.TXT", "ID;FILE;LANG\r\n"}}, "OPINSTRDOCIDS.TXT");
    TOpInstrPackage opInstrPackage;
    EXPECT_FALSE(opInstrPackage.open(opInstr));

    // A huge "Version.txt" is read only as far as its date.
    const QString real = folder.path("Datasheets.DE.DAT");
    {
        TPackageWriter writer(real);
        ASSERT_TRUE(writer.addRepeatedMember("Version.txt", "2024-05-17\r\n", kLarge));
        ASSERT_TRUE(writer.commit());
    }
    TDatasheetPackage datasheets;
    ASSERT_TRUE(datasheets.open(real));
    // The date takes the first ten characters of a member that readMember would refuse as a whole.
    // An oversized version file therefore does not cost the user the datasheets.
    EXPECT_EQ(datasheets.date().date(), QDate(2024, 5, 17));
}

TEST(DataPackages, PackageNamesInAnotherCase)
{
    PackageFolder folder;
    // The files are written in spellings that differ from those the program asks for, which
    // matters where the file system tells upper from lower case.
    folder.write("datasheets.en.dat", {{"Version.txt", "2024-05-17"}, {"10000.pdf", kPdf}});
    folder.write("CATALOG.en.cat",
                 {{"PDF.TXT", "CAT_A\r\n"}, {"PARTNO_.TXT", "10000\r\n"}, {"CAT_A.pdf", kPdf}});
    folder.write("pictures.pic", {{"Version.txt", "2024-05-17"}, {"PARTNO_.TXT", "10000\r\n"}});
    folder.write("operatinginstructions.CAT",
                 {{"OPINSTRDOCIDS.TXT", "10000;8001\r\n"}, {"OPINSTRFILES.TXT", "ID\r\n"}});
    TDataPackages packages;
    packages.OpenLanguagePackages(folder.path(""), "EN");
    EXPECT_TRUE(packages.Datasheets.available());
    EXPECT_TRUE(packages.Catalog.available());
    EXPECT_EQ(packages.FDatasheetPackageName, "Datasheets.EN.DAT"); // the name as the program
                                                                    // knows it
    packages.OpenFirstActivationPackages(folder.path(""), folder.subFolder("local"));
    EXPECT_TRUE(packages.Pictures.available());
    // The picture package is copied to the local folder, and the copy gets the program's spelling,
    // not that of the source file.
    EXPECT_TRUE(QFileInfo::exists(folder.path("local/Pictures.PIC")));
    EXPECT_TRUE(packages.OpInstr.available());

    // The exact name wins over another spelling; no file at all gives the name as asked.
    folder.write("Datasheets.EN.DAT", {{"Version.txt", "2024-06-01"}});
    // From here on two files differ in case alone, "datasheets.en.dat" from above and this one.
    EXPECT_EQ(PackageNames::FindInFolder(folder.path(""), "Datasheets.EN.DAT"),
              folder.path("Datasheets.EN.DAT"));
    // Matches neither file exactly and both without case; the one in the program's usual spelling
    // is expected.
    EXPECT_EQ(PackageNames::FindInFolder(folder.path(""), "DATASHEETS.EN.DAT"),
              folder.path("Datasheets.EN.DAT"));
    // The path returned names no existing file. Callers get a usable path in any case and learn
    // from the failed open that the package is missing.
    EXPECT_EQ(PackageNames::FindInFolder(folder.path(""), "Catalog.FR.CAT"),
              folder.path("Catalog.FR.CAT"));
    folder.subFolder("Catalog.DE.CAT"); // a folder is no package
    EXPECT_EQ(PackageNames::FindInFolder(folder.path(""), "catalog.de.cat"),
              folder.path("catalog.de.cat"));
}

TEST(DataPackages, FirstActivationPackagesOpenedAheadAreTakenForTheirFoldersOnly)
{
    PackageFolder folder;
    folder.write("Pictures.PIC", {{"Version.txt", "2024-05-17"}, {"PARTNO_.TXT", "10000\r\n"}});
    folder.write("OperatingInstructions.CAT",
                 {{"OPINSTRDOCIDS.TXT", "10000;8001\r\n"}, {"OPINSTRFILES.TXT", "ID\r\n"}});
    const QString empty = folder.subFolder("empty");

    TDataPackages packages;
    // Same two folders as in the next call, so the packages already being opened can be taken
    // over. The result has to be the same as without the early start.
    packages.StartOpeningFirstActivationPackages(folder.path(""), folder.subFolder("local"));
    packages.OpenFirstActivationPackages(folder.path(""), folder.subFolder("local"));
    EXPECT_TRUE(packages.Pictures.available());
    EXPECT_EQ(packages.Pictures.FPicPartNos().Count(), 1);
    EXPECT_TRUE(packages.OpInstr.available());

    // Opened ahead for other folders: the folders asked for now are opened instead.
    packages.StartOpeningFirstActivationPackages(empty, folder.subFolder("local2"));
    // The early start looked in an empty folder. Had its result been taken over, the pictures
    // would be unavailable and the local copy would not be in "local3".
    packages.OpenFirstActivationPackages(folder.path(""), folder.subFolder("local3"));
    EXPECT_TRUE(packages.Pictures.available());
    EXPECT_TRUE(QFileInfo::exists(folder.path("local3/Pictures.PIC")));

    // Closing everything while the packages still open waits for them.
    packages.StartOpeningFirstActivationPackages(empty, folder.subFolder("local4"));
    packages.CloseAll();
    // The pictures were available before CloseAll. After it, opening from the empty folder must
    // bring back neither them nor anything from the early start.
    packages.OpenFirstActivationPackages(empty, folder.subFolder("local4"));
    EXPECT_FALSE(packages.Pictures.available());
    EXPECT_FALSE(packages.OpInstr.available());
}

TEST(DataPackage, ReadsPackagesOfAnotherWriter)
{
    // Packages from the fixture's own writer alone would not show that the reader copes with those
    // made by a common tool.
    const QString zip = QStandardPaths::findExecutable("zip");
    if (zip.isEmpty())
        GTEST_SKIP() << "zip is not installed";
    PackageFolder folder;
    const QString in = folder.subFolder("in");
    QFile v(QDir(in).filePath("Version.txt"));
    ASSERT_TRUE(v.open(QIODevice::WriteOnly));
    v.write("2024-05-17\r\n");
    // Closed before zip starts, because QFile buffers its writes and another process might
    // otherwise find the file empty.
    v.close();
    const QString file = folder.path("Datasheets.DE.DAT");
    QProcess p;
    // Run from inside the folder, zip can be given the bare file name and stores the member as
    // "Version.txt", without folders in front.
    p.setWorkingDirectory(in);
    p.start(zip, {"-q", "-P", PackagePassword(), file, "Version.txt"});
    ASSERT_TRUE(p.waitForFinished());
    ASSERT_EQ(p.exitCode(), 0);

    TDatasheetPackage datasheets;
    ASSERT_TRUE(datasheets.open(file));
    // The version file holds a day without a time, which is read as midnight.
    EXPECT_EQ(datasheets.date(), QDateTime(QDate(2024, 5, 17), QTime(0, 0)));
}

// The three lists are parallel: a part number's row selects its picture and symbol names, and
// blank lines keep the rows aligned. "10014" is in the second row, so it has symbol "SB" and no
// picture; "1002" is in the third, with picture "PC" and no symbol. Halving needs the part numbers
// in text order; numeric order would make it miss some.
TEST(DataPackages, PicturesAreFoundByHalving)
{
    PackageFolder folder;
    // Part numbers in text order: "10014" before "1002".
    const QString program =
        folder.write("Pictures.PIC", {{"Version.txt", "2024-05-17"},
                                      {"PARTNO_.TXT", "10000\r\n10014\r\n1002\r\n"},
                                      {"PIC_.TXT", "PA\r\n\r\nPC\r\n"},
                                      {"SYM_.TXT", "SA\r\nSB\r\n\r\n"},
                                      {"pic/PA_378x283-j.jpg", jpeg(378, 283)},
                                      {"si0/PA_30x30-j.jpg", jpeg(30, 30)},
                                      {"sy1/SB_90x67-j.jpg", jpeg(90, 67)},
                                      {"sym/SA_378x283-j.jpg", jpeg(378, 283)}});
    TPicturePackage pictures;
    ASSERT_TRUE(pictures.open(program, folder.path("local/Pictures.PIC")));
    EXPECT_EQ(pictures.date(), QDateTime(QDate(2024, 5, 17), QTime(0, 0)));
    using K = TPicturePackage::Kind;
    // The kind decides the list, the folder and the size in the member's name. For "10000", the
    // picture and the thumbnail both come from "PA", as "pic/PA_378x283-j.jpg" and
    // "si0/PA_30x30-j.jpg", while the symbol kinds use the other list.
    EXPECT_EQ(pictures.LoadArchivePicture(K::Picture, "10000").size(), QSize(378, 283));
    EXPECT_EQ(pictures.LoadArchivePicture(K::Thumbnail, "10000").size(), QSize(30, 30));
    EXPECT_EQ(pictures.LoadArchivePicture(K::SmallSymbol, "10014").size(), QSize(90, 67));
    EXPECT_EQ(pictures.LoadArchivePicture(K::Symbol, "10000").size(), QSize(378, 283));
    // The name is composed from the list alone, so it is given although the package has no such
    // member.
    EXPECT_EQ(pictures.PictureMemberName(K::Picture, "1002"), "pic/PC_378x283-j.jpg");
    EXPECT_TRUE(pictures.LoadArchivePicture(K::Picture, "1002").isNull());  // member missing
    EXPECT_TRUE(pictures.LoadArchivePicture(K::Picture, "10014").isNull()); // no picture
    EXPECT_TRUE(pictures.LoadArchivePicture(K::Picture, "99999").isNull()); // not listed
    // Asked for a second time, with failed lookups in between, the picture must still be there.
    EXPECT_EQ(pictures.LoadArchivePicture(K::Picture, "10000").size(), QSize(378, 283)); // again

    // A package opened anew shows its own pictures, not those read from the one before.
    const QString newer = folder.write("Newer.PIC", {{"Version.txt", "2024-06-01"},
                                                     {"PARTNO_.TXT", "10000\r\n"},
                                                     {"PIC_.TXT", "PA\r\n"},
                                                     {"pic/PA_378x283-j.jpg", jpeg(100, 80)}});
    ASSERT_TRUE(pictures.open(newer, folder.path("local3/Pictures.PIC")));
    // Part number and member name are the same as in the first package, but the image is 100 by
    // 80. A picture kept from before would show itself by its size of 378 by 283.
    EXPECT_EQ(pictures.LoadArchivePicture(K::Picture, "10000").size(), QSize(100, 80));
    ASSERT_TRUE(pictures.open(program, folder.path("local/Pictures.PIC")));

    // Without its date the picture package is not used.
    const QString undated = folder.write("Undated.PIC", {{"PARTNO_.TXT", "10000\r\n"}});
    TPicturePackage other;
    // The version file is required here, unlike for operating instructions, which fall back on the
    // file's time.
    EXPECT_FALSE(other.open(undated, folder.path("local2/Pictures.PIC")));
}

TEST(DataPackages, LanguageSwitchOpensTheCodesPackages)
{
    PackageFolder folder;
    folder.write("Datasheets.PT_BR.DAT", {{"Version.txt", "2024-05-17"}, {"10000.pdf", kPdf}});
    folder.write("Catalog.PT.CAT", {{"Version.txt", "2024-06-01"},
                                    {"PDF.TXT", "CAT_A\r\nCAT_B; CAT_ C\r\n"},
                                    {"PARTNO_.TXT", "10000\r\n10001\r\n"},
                                    {"CAT_A.pdf", kPdf}});
    TDataPackages packages;
    // Set before extracting, because ExtractArchiveDocument is given no folder.
    packages.TempFolder = folder.subFolder("tmp");
    packages.OpenLanguagePackages(folder.path(""), "PT_BR");
    // The two packages need not share a code: for "PT_BR" the datasheets are found under the full
    // code and the catalogue under "PT".
    EXPECT_EQ(packages.FCatalogPackageName, "Catalog.PT.CAT");
    ASSERT_TRUE(packages.Datasheets.available());
    ASSERT_TRUE(packages.Catalog.available());
    EXPECT_EQ(packages.Catalog.date().date(), QDate(2024, 6, 1));
    // The second row belongs to "10001". Its entry "CAT_B; CAT_ C" is split at the semicolon,
    // loses its blanks, even the one inside a name, and each part gets ".pdf" added.
    EXPECT_EQ(packages.Catalog.DocumentMembers("10001"), (QStringList{"CAT_B.pdf", "CAT_C.pdf"}));
    using D = TDataPackages::DocumentKind;
    // Datasheets get the language code in their file name, since "10000.pdf" is named after the
    // part number alone. Catalogue documents keep their name.
    EXPECT_EQ(QFileInfo(packages.ExtractArchiveDocument(D::Datasheet, "10000.pdf")).fileName(),
              "10000PT_BR.pdf");
    EXPECT_EQ(QFileInfo(packages.ExtractArchiveDocument(D::Catalog, "CAT_A.pdf")).fileName(),
              "CAT_A.pdf");
    EXPECT_TRUE(packages.ExtractArchiveDocument(D::OpInstr, "CAT_A.pdf").isEmpty()); // not open

    // A language without packages leaves both unavailable; one without PDF.TXT too.
    folder.write("Catalog.DE.CAT", {{"Version.txt", "2024-05-17"}, {"PARTNO_.TXT", "10000\r\n"}});
    // The packages of "PT_BR" are still open at this point, so the switch also has to close them
    // when it finds no replacement.
    packages.OpenLanguagePackages(folder.path(""), "DE");
    EXPECT_FALSE(packages.Datasheets.available());
    EXPECT_FALSE(packages.Catalog.available());
    EXPECT_FALSE(packages.Catalog.archive().isOpen());
}

TEST(DataPackages, LanguagePackagesOpenedAheadAreTakenForTheirFolderAndCodeOnly)
{
    PackageFolder folder;
    folder.write("Datasheets.EN.DAT", {{"Version.txt", "2024-05-17"}, {"10000.pdf", kPdf}});
    folder.write("Catalog.EN.CAT",
                 {{"PDF.TXT", "CAT_A\r\n"}, {"PARTNO_.TXT", "10000\r\n"}, {"CAT_A.pdf", kPdf}});
    const QString empty = folder.subFolder("empty");

    TDataPackages packages;
    // Opening ahead is a head start only; OpenLanguagePackages must still follow, and it is what
    // makes the packages and their code current.
    packages.StartOpeningLanguagePackages(folder.path(""), "EN");
    packages.OpenLanguagePackages(folder.path(""), "EN");
    EXPECT_EQ(packages.DatasheetCode, "EN");
    EXPECT_TRUE(packages.Datasheets.available());
    EXPECT_EQ(packages.Datasheets.date().date(), QDate(2024, 5, 17));
    EXPECT_EQ(packages.Catalog.DocumentMembers("10000"), QStringList{"CAT_A.pdf"});

    // Opened ahead for another code or folder: what is asked for now is opened instead, and
    // the packages open before are closed.
    packages.StartOpeningLanguagePackages(folder.path(""), "DE");
    // Folder and code both differ from the early start here. In the next pair the code is the same
    // and just the folder differs, which must be enough to discard what was opened ahead.
    packages.OpenLanguagePackages(empty, "EN");
    EXPECT_FALSE(packages.Datasheets.available());
    EXPECT_FALSE(packages.Catalog.archive().isOpen());
    packages.StartOpeningLanguagePackages(empty, "EN");
    packages.OpenLanguagePackages(folder.path(""), "EN");
    EXPECT_TRUE(packages.Catalog.available());

    // Closing everything while they still open waits for them; a later switch opens its own.
    packages.StartOpeningLanguagePackages(folder.path(""), "EN");
    packages.CloseAll();
    EXPECT_FALSE(packages.Datasheets.available());
    // Asks for the same code as the start that was cut short, but in an empty folder, so a
    // leftover result would show as an available catalogue.
    packages.OpenLanguagePackages(empty, "EN");
    EXPECT_FALSE(packages.Catalog.available());
}

TEST(DataPackages, OperatingInstructions)
{
    PackageFolder folder;
    const QString file =
        folder.write("OperatingInstructions.CAT",
                     {{"OPINSTRDOCIDS.TXT", "10000;8001,8002\r\n"},
                      {"OPINSTRFILES.TXT",
                       "ID;FILE;LANG;TEXT;TITLE;TYPE\r\n8001;OI_8001_en.pdf;en;A;B;88\r\n"}});
    TOpInstrPackage opInstr;
    ASSERT_TRUE(opInstr.open(file));
    // No Version.txt: the file's own time.
    EXPECT_EQ(opInstr.date(), QFileInfo(file).lastModified());
    // The heading line is kept in the list, so one file entry gives a count of two.
    EXPECT_EQ(opInstr.FOpInstrFiles().Count(), 2);

    const QString incomplete =
        folder.write("Incomplete.CAT", {{"OPINSTRDOCIDS.TXT", "10000;8001\r\n"}});
    // Opened on the object that just held a good package: a failed open must also drop the
    // document numbers read from the one before.
    EXPECT_FALSE(opInstr.open(incomplete));
    EXPECT_TRUE(opInstr.FOpInstrDocIds().isEmpty());
}

} // namespace

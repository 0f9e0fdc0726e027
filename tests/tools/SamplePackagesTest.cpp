/*
 * Checks the sample packages that the build produced against their own indexes, using the same
 * package classes as the program. The first test walks every picture, instruction and catalogue
 * index line and looks up the member it leads to; the second follows one article from its index
 * entry through language choice and document list to the extracted file. Both open the packages
 * from the program folder and send extracted files to a temporary folder.
 */
#include "core/DataPackages.h"
#include "core/KV_Str.h"
#include "core/OpInstrDocuments.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The build writes the sample packages into the program folder, one above the tests.
QString programFolder()
{
    // The tests run from a folder directly below the program's. The path is known only once an
    // application object exists.
    return QDir(QCoreApplication::applicationDirPath() + "/..").absolutePath();
}

TEST(SamplePackages, EveryIndexLineLeadsToAMember)
{
    // Declared before the packages, so the folder is removed only after they are destroyed.
    QTemporaryDir local;
    TDataPackages packages;
    packages.TempFolder = local.path();
    packages.OpenFirstActivationPackages(programFolder(), local.filePath("Varko/Pardex"));
    ASSERT_TRUE(packages.Pictures.available())
        << "no Pictures.PIC in " << qPrintable(programFolder());
    ASSERT_TRUE(packages.OpInstr.available());

    // Every line names members that are there; each member decodes in its size.
    using K = TPicturePackage::Kind;
    const THashedStringList &partNos = packages.Pictures.FPicPartNos();
    ASSERT_GT(partNos.Count(), 0);
    const std::pair<K, QSize> kinds[] = {{K::Picture, {378, 283}},
                                         {K::Thumbnail, {30, 30}},
                                         {K::SmallSymbol, {90, 67}},
                                         {K::Symbol, {378, 283}}};
    // Part numbers can share a member. Each member is decoded at its first mention only, while its
    // presence is checked for every part number.
    QSet<QString> decoded;
    int withSymbol = 0;
    for (const QString &partNo : partNos.lines()) {
        SCOPED_TRACE(qPrintable(partNo));
        for (const auto &[kind, size] : kinds) {
            const QString member = packages.Pictures.PictureMemberName(kind, partNo);
            const bool symbol = kind == K::SmallSymbol || kind == K::Symbol;
            // An article may lack a symbol, in either size; picture and thumbnail have no such
            // exemption.
            if (symbol && member.isEmpty())
                continue;
            // Adds 1 for the large symbol only, so an article with both symbol sizes counts once.
            withSymbol += kind == K::Symbol;
            ASSERT_TRUE(packages.Pictures.hasMember(member)) << qPrintable(member);
            if (!decoded.contains(member)) {
                decoded.insert(member);
                EXPECT_EQ(packages.Pictures.LoadArchivePicture(kind, partNo).size(), size);
            }
        }
    }
    // Most articles of the catalogue have their picture, and most of those a symbol.
    EXPECT_GT(partNos.Count(), 10000);
    EXPECT_GT(withSymbol, partNos.Count() / 2);

    // The first line of the index is left out, so at least one more has to follow it.
    const QStringList files = packages.OpInstr.FOpInstrFiles().lines().mid(1);
    ASSERT_FALSE(files.isEmpty());
    for (const QString &line : files)
        EXPECT_TRUE(packages.OpInstr.hasMember(KV_Str::GetField(line, u';', 2)))
            << qPrintable(line);

    for (const char *code : {"EN", "EN_US", "DE"}) {
        SCOPED_TRACE(code);
        // Each pass opens another language on the same object, while the part numbers from the
        // picture index stay in use below.
        packages.OpenLanguagePackages(programFolder(), code);
        ASSERT_TRUE(packages.Catalog.available());
        // A default QDateTime is what an unset date would equal.
        EXPECT_NE(packages.Catalog.date(), QDateTime());
        for (const QString &partNo : packages.Catalog.FCatalogPartNos().lines()) {
            const QStringList members = packages.Catalog.DocumentMembers(partNo);
            ASSERT_FALSE(members.isEmpty()) << qPrintable(partNo);
            for (const QString &m : members)
                EXPECT_TRUE(packages.Catalog.hasMember(m)) << qPrintable(m);
        }
        ASSERT_TRUE(packages.Datasheets.available());
        const QString pdf = packages.ExtractArchiveDocument(TDataPackages::DocumentKind::Datasheet,
                                                            partNos[0] + ".pdf");
        // The language code goes between part number and extension: P.pdf asked for under EN_US
        // has to end in PEN_US.pdf.
        EXPECT_TRUE(pdf.endsWith(partNos[0] + code + ".pdf")) << qPrintable(pdf);
    }
}

TEST(SamplePackages, TheFirstArticlesInstructionsComeInTwoLanguages)
{
    QTemporaryDir local;
    TDataPackages packages;
    packages.TempFolder = local.path();
    packages.OpenFirstActivationPackages(programFolder(), local.filePath("Varko/Pardex"));
    ASSERT_TRUE(packages.OpInstr.available());
    // The article comes from the first index entry, so the test names no part number, but that
    // entry must belong to an article with two documents in each of two languages.
    const QString partNo = KV_Str::GetField(packages.OpInstr.FOpInstrDocIds()[0], u';', 1);
    TOpInstrDocuments docs(packages.OpInstr.FOpInstrDocIds(), packages.OpInstr.FOpInstrFiles(),
                           partNo);
    const QStringList items = docs.FillOpInstrLanguages();
    EXPECT_EQ(items, (QStringList{"Deutsch [2]", "English [2]"}));
    // "en" has to pick "English [2]", at index 1 behind German. The 2 in brackets agrees with the
    // two entries listed below.
    const int selected = TOpInstrDocuments::SelectLanguage(items, "en");
    ASSERT_EQ(selected, 1);
    const QStringList entries = docs.ListOpInstrDocuments(OpInstr::LanguageNameToCode(items[1]));
    ASSERT_EQ(entries.size(), 2);
    EXPECT_TRUE(entries[0].startsWith(u"Operating instructions\t")) << qPrintable(entries[0]);
    EXPECT_TRUE(entries[1].startsWith(u"Addendum document\t")) << qPrintable(entries[1]);
    const TOpInstrShow shown = ShowOpInstrDocument(packages, docs, 0);
    QFile extracted(shown.Path);
    ASSERT_TRUE(extracted.open(QIODevice::ReadOnly)) << qPrintable(shown.Path);
    // Entry 0 was shown, so the file on disk must match, byte for byte, the member named by file
    // id 0.
    EXPECT_EQ(extracted.readAll(), packages.OpInstr.readMember(docs.FOpInstrListFileIds()[0]));
}

} // namespace

#include "core/DataPackages.h"
#include "core/KV_Str.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The build writes the sample packages into the program folder, one above the tests.
QString programFolder()
{
    return QDir(QCoreApplication::applicationDirPath() + "/..").absolutePath();
}

TEST(SamplePackages, EveryIndexLineLeadsToAMember)
{
    QTemporaryDir local;
    TDataPackages packages;
    packages.TempFolder = local.path();
    packages.OpenFirstActivationPackages(programFolder(), local.filePath("Varko/Pardex"));
    ASSERT_TRUE(packages.Pictures.available())
        << "no Pictures.PIC in " << qPrintable(programFolder());
    ASSERT_TRUE(packages.OpInstr.available());

    using K = TPicturePackage::Kind;
    const THashedStringList &partNos = packages.Pictures.FPicPartNos();
    ASSERT_GT(partNos.Count(), 0);
    for (const QString &partNo : partNos.lines()) {
        SCOPED_TRACE(qPrintable(partNo));
        EXPECT_EQ(packages.Pictures.LoadArchivePicture(K::Picture, partNo).size(), QSize(378, 283));
        EXPECT_EQ(packages.Pictures.LoadArchivePicture(K::Thumbnail, partNo).size(), QSize(30, 30));
    }

    const QStringList files = packages.OpInstr.FOpInstrFiles().lines().mid(1);
    ASSERT_FALSE(files.isEmpty());
    for (const QString &line : files)
        EXPECT_TRUE(packages.OpInstr.hasMember(KV_Str::GetField(line, u';', 2)))
            << qPrintable(line);

    for (const char *code : {"EN", "EN_US", "DE"}) {
        SCOPED_TRACE(code);
        packages.OpenLanguagePackages(programFolder(), code);
        ASSERT_TRUE(packages.Catalog.available());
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
        EXPECT_TRUE(pdf.endsWith(partNos[0] + code + ".pdf")) << qPrintable(pdf);
    }
}

} // namespace

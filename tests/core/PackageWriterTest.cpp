#include "PackageFixtures.h"
#include "core/DataPackage.h"

// An empty member is written and read back empty, encrypted or not; the sanitizer run also
// sees that writing it leaks nothing.
TEST(PackageWriter, EmptyMembers)
{
    PackageFolder folder;
    const QString file = folder.path(QStringLiteral("Empty.CAT"));
    {
        TPackageWriter writer(file);
        ASSERT_TRUE(writer.addMember(QStringLiteral("Version.txt"), QByteArray()));
        ASSERT_TRUE(writer.addMember(QStringLiteral("PDF.TXT"), QByteArray(), false));
        ASSERT_TRUE(writer.addMember(QStringLiteral("PARTNO_.TXT"), "10000\r\n"));
        ASSERT_TRUE(writer.commit()) << qPrintable(writer.errorString());
    }
    TDataPackage package;
    ASSERT_TRUE(package.open(file)) << qPrintable(package.errorString());
    EXPECT_EQ(package.readMember(QStringLiteral("Version.txt")), QByteArray());
    EXPECT_EQ(package.readMember(QStringLiteral("PDF.TXT")), QByteArray());
    EXPECT_EQ(package.readMember(QStringLiteral("PARTNO_.TXT")), QByteArray("10000\r\n"));
}

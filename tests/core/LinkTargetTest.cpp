// What a link label's click opens: "%exedir%" expanded, addresses, files and programs.
#include "core/LinkTarget.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using LinkTarget::Kind;

TEST(LinkTarget, ExpandLinkReplacesEveryExeDirInAnyCase)
{
    const struct
    {
        const char *link;
        const char *folder;
        const char *expanded;
    } cases[] = {
        {"%EXEDIR%\\Docs\\a.pdf", "/opt/pardex/", "/opt/pardex\\Docs\\a.pdf"},
        {"%exedir%/a;%ExeDir%/b", "/opt/pardex", "/opt/pardex/a;/opt/pardex/b"},
        {"https://example.com/%exedir", "/opt/pardex", "https://example.com/%exedir"},
        {"", "/opt/pardex", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(LinkTarget::ExpandLink(QString::fromUtf8(c.link), QString::fromUtf8(c.folder)),
                  QString::fromUtf8(c.expanded))
            << c.link;
}

TEST(LinkTarget, AddressesAndDocumentsButNoPrograms)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QDir().mkpath(dir.path() + "/Docs");
    QFile document(dir.path() + "/Docs/a.pdf");
    ASSERT_TRUE(document.open(QIODevice::WriteOnly));
    document.close();
    QFile program(dir.path() + "/tool");
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    program.close();
    program.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    const QString folder = dir.path();
    const struct
    {
        QString link;
        Kind kind;
        QString target;
        QString workingFolder;
    } cases[] = {
        // A document beside the program, written the Windows way, its folder as working
        // folder.
        {"%EXEDIR%\\docs\\A.pdf", Kind::File, folder + "/Docs/a.pdf", folder + "/Docs"},
        // A program is never started by a link, whoever wrote the link.
        {"%exedir%/tool", Kind::None, "", ""},
        {"%exedir%\\TOOL", Kind::None, "", ""},
        {"https://example.com/a?b=1", Kind::Url, "https://example.com/a?b=1", ""},
        {"mailto:someone@example.com", Kind::Url, "mailto:someone@example.com", ""},
        // Nothing to open: a missing file, another scheme, an option, no link.
        {"C:\\Doc\\test.xls", Kind::None, "", ""},
        {"javascript:alert(1)", Kind::None, "", ""},
        {"-rf", Kind::None, "", ""},
        {"  ", Kind::None, "", ""},
    };
    for (const auto &c : cases) {
        const LinkTarget::Target t = LinkTarget::Resolve(c.link, folder);
        EXPECT_EQ(t.kind, c.kind) << c.link.toStdString();
        EXPECT_EQ(t.target, c.target) << c.link.toStdString();
        EXPECT_EQ(t.workingFolder, c.workingFolder) << c.link.toStdString();
    }
}

} // namespace

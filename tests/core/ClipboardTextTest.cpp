#include "core/ClipboardText.h"

#include <gtest/gtest.h>

using namespace ClipboardText;

namespace {

struct CleanCase
{
    const char16_t *copied;
    const char16_t *cleaned;
    const char16_t *entry;
};

const CleanCase kCases[] = {
    {u"00123456", u"00123456", u"00123456"}, // leading zeros go later, in the search
    {u" (538 935) ", u" (538 935) ", u"538935"},
    {u"AB-12-*-PPV", u"AB-12-*-PPV", u"AB-12-*-PPV"},
    // A TAB at position 1 to 5 cuts what stands before it; later ones are kept.
    {u"\t538935", u"538935", u"538935"},
    {u"1234\t538935", u"538935", u"538935"},
    {u"12345\t538935", u"12345\t538935", u"12345538935"},
    // Ident codes on two lines or with a TAB between them keep their separators.
    {u"AB-12-100-PPV\r\n3F", u"AB-12-100-PPV\r\n3F", u"AB-12-100-PPV3F"},
    // Characters above U+007F vanish, U+007F stays; other controls vanish.
    {u"Gr\u00FC\u00DFe\u20AC\u007F", u"Gre\u007F", u"Gre\u007F"},
    {u"a\u0001b\u001Fc", u"abc", u"abc"},
    {u"538\u00A0935", u"538935", u"538935"},
    {u"", u"", u""},
};

TEST(ClipboardTextTest, CleaningAndEntry)
{
    for (const CleanCase &c : kCases) {
        const QString copied = QString::fromUtf16(c.copied);
        EXPECT_EQ(CleanClipboardText(copied), QString::fromUtf16(c.cleaned))
            << copied.toStdString();
        EXPECT_EQ(SearchEntry(copied), QString::fromUtf16(c.entry)) << copied.toStdString();
    }
}

TEST(ClipboardTextTest, WatchedLengths)
{
    // The block holds the text and its NUL, two bytes each: more than 3, less than 800.
    EXPECT_FALSE(IsWatchedLength(QString()));
    EXPECT_TRUE(IsWatchedLength(QString(1, u'1')));
    EXPECT_TRUE(IsWatchedLength(QString(398, u'1')));
    EXPECT_FALSE(IsWatchedLength(QString(399, u'1')));
}

} // namespace

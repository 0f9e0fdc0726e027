#include "platform/forms/SignFaces.h"

#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QThread>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

QFont fontOf(const QStringList &families, int pixelSize)
{
    QFont f(families.first());
    f.setFamilies(families);
    f.setPixelSize(pixelSize);
    return f;
}

void workOutElsewhere(const QStringList &families, const QString &signs)
{
    QThread *other =
        QThread::create([families, signs] { SignFaces::WorkOut(fontOf(families, 12), signs); });
    other->start();
    ASSERT_TRUE(other->wait(10000));
    delete other;
}

QImage drawn(const QFont &font, const QString &text)
{
    QImage image(64, 48, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(image.rect(), Qt::AlignCenter, text);
    return image;
}

// A sign worked out on another thread is drawn by the window's thread in the font that names
// its face exactly as in the font alone, at other sizes too: a face that is not installed, a
// list of faces whose first is not installed, and a sign that a stand-in before the last has.
TEST(SignFaces, ANamedFaceDrawsTheSignAsTheFontAloneDoes)
{
    struct TCase
    {
        QStringList Families;
        QChar Sign;
    };
    const std::vector<TCase> cases = {
        {{QStringLiteral("Sign Face Not Installed")}, QChar(0x23F1)},
        {{QStringLiteral("Sign Face Not Installed"), QStringLiteral("Liberation Sans"),
          QStringLiteral("DejaVu Sans")},
         QChar(0x2912)},
        {{QStringLiteral("Liberation Sans")}, QChar(0x2913)},
    };
    for (const TCase &c : cases) {
        workOutElsewhere(c.Families, QString(c.Sign));
        for (int size : {12, 16, 19}) {
            const QFont plain = fontOf(c.Families, size);
            const QStringList named = SignFaces::Families(plain, c.Sign);
            ASSERT_EQ(named.size(), 2) << c.Families.join(u',').toStdString();
            EXPECT_EQ(named.first(), QFontInfo(plain).family());
            QFont signFont = plain;
            signFont.setFamilies(named);
            EXPECT_EQ(QFontMetrics(signFont).height(), QFontMetrics(plain).height());
            EXPECT_EQ(QFontMetrics(signFont).horizontalAdvance(c.Sign),
                      QFontMetrics(plain).horizontalAdvance(c.Sign));
            EXPECT_EQ(drawn(signFont, QString(c.Sign)), drawn(plain, QString(c.Sign)))
                << named.join(u',').toStdString() << " at " << size << " px";
        }
    }
}

// Nothing is named for a sign the font's own face has, nor for one not worked out.
TEST(SignFaces, NothingIsNamedWithoutALateFace)
{
    const QStringList own = {QStringLiteral("DejaVu Sans")};
    workOutElsewhere(own, QStringLiteral("A\u2605"));
    EXPECT_TRUE(SignFaces::Families(fontOf(own, 12), u'A').isEmpty());
    EXPECT_TRUE(SignFaces::Families(fontOf(own, 12), u'\u2605').isEmpty());
    EXPECT_TRUE(
        SignFaces::Families(fontOf({QStringLiteral("Not Worked Out")}, 12), u'\u23F1').isEmpty());
}

// A sign among characters of the font's own face is named; one beside another character that
// the face lacks, or a text without a sign, leaves the font as it is.
TEST(SignFaces, ATextIsNamedOnlyWhereItsSignIsAllItsFaceLacks)
{
    const QStringList families = {QStringLiteral("Sign Face Not Installed")};
    workOutElsewhere(families, QStringLiteral("\u23F1"));
    const QFont plain = fontOf(families, 12);
    struct TCase
    {
        QString Text;
        bool Named;
    };
    const std::vector<TCase> cases = {
        {QStringLiteral("\u23F1"), true},
        {QStringLiteral("\u23F1 Schnelllieferung"), true},
        {QStringLiteral("\u23F1 \u4E2D"), false},
        {QStringLiteral("\u2912"), false},
        {QStringLiteral("Quick delivery"), false},
    };
    for (const TCase &c : cases) {
        const QFont named = SignFaces::Named(plain, c.Text);
        EXPECT_EQ(named.families().size() == 2, c.Named) << c.Text.toStdString();
        EXPECT_EQ(drawn(named, c.Text), drawn(plain, c.Text)) << c.Text.toStdString();
    }
}

// A widget without a font of its own keeps following its parent's size after it is named; one
// with a font of its own keeps that font's other properties; one whose sign comes later is
// named when it is polished.
TEST(SignFaces, ANamedWidgetKeepsWhereItsSizeComesFrom)
{
    const QStringList families = {QStringLiteral("Sign Face Not Installed")};
    workOutElsewhere(families, QStringLiteral("\u23F1"));
    QWidget parent;
    parent.setFont(fontOf(families, 12));
    auto *inheriting = new QLabel(QStringLiteral("\u23F1"), &parent);
    auto *own = new QLabel(QStringLiteral("\u23F1"), &parent);
    auto *later = new QLabel(QStringLiteral("Quick delivery"), &parent);
    QFont underlined = own->font();
    underlined.setUnderline(true);
    own->setFont(underlined);
    for (QLabel *label : {inheriting, own, later})
        SignFaces::Name(label);
    EXPECT_EQ(inheriting->font().families().size(), 2);
    EXPECT_EQ(own->font().families().size(), 2);
    EXPECT_TRUE(own->font().underline());
    EXPECT_EQ(later->font().families().size(), 1);
    later->setText(QStringLiteral("\u23F1 Quick delivery"));
    later->ensurePolished();
    EXPECT_EQ(later->font().families().size(), 2);
    // A text with a character the own face lacks takes the own faces back, and the sign's
    // again after.
    later->setText(QStringLiteral("\u23F1 \u4E2D"));
    SignFaces::Name(later);
    EXPECT_EQ(later->font().families(), families);
    later->setText(QStringLiteral("\u23F1"));
    SignFaces::Name(later);
    EXPECT_EQ(later->font().families().size(), 2);

    QFont bigger = parent.font();
    bigger.setPixelSize(19);
    parent.setFont(bigger);
    for (QLabel *label : {inheriting, later}) {
        EXPECT_EQ(label->font().pixelSize(), 19);
        EXPECT_EQ(label->font().families().size(), 2);
    }
}

} // namespace

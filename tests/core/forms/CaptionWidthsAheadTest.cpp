// The tree's caption widths measured on a worker, and what the delegate takes of them.

#include "core/forms/CaptionWidthsAhead.h"

#include "platform/WorkPool.h"

#include <QApplication>
#include <QFontMetrics>
#include <QThreadPool>
#include <gtest/gtest.h>

namespace {

QList<TShownCaption> captionTable()
{
    const QStringList texts = {
        QStringLiteral("Valves"), QStringLiteral("V9.4 Product catalogue"),
        QStringLiteral("Électrovannes à commande pilotée"),
        QStringLiteral("Druckluftaufbereitung für Großanlagen"),
        QStringLiteral("Kurzhubzylinder mit Führungsstange und Näherungsschalter, doppeltwirkend, "
                       "Kolben-Ø 32 mm, Hub 10…200 mm"),
        // A caption with a tree filter's match is measured whole, the match being bold.
        QStringLiteral("Schnellverschlusskupplungen VALVE-Serie"), QStringLiteral(" \u2605"),
        QString()};
    QList<TShownCaption> table;
    for (const QString &t : texts) {
        table.append({t, false});
        table.append({t, true});
    }
    return table;
}

QList<QFont> fonts()
{
    QFont zoomed = QApplication::font();
    zoomed.setPointSizeF(zoomed.pointSizeF() * 1.5);
    QFont serif(QStringLiteral("DejaVu Serif"), 14);
    return {QApplication::font(), zoomed, serif};
}

// The widths made on the worker are the ones the window thread measures, in every font and
// form the tree draws captions in.
TEST(CaptionWidthsAhead, WorkerWidthsEqualTheWindowThreads)
{
    const QList<TShownCaption> table = captionTable();
    for (const QFont &font : fonts()) {
        auto ahead = TCaptionWidthsAhead::Start(font, [table] { return table; });
        WorkPool::Instance()->waitForDone();
        TCaptionWidthsAhead::TWidths widths[2];
        ASSERT_TRUE(ahead->TakeFor(font, widths)) << font.toString().toStdString();
        for (const TShownCaption &c : table) {
            const auto &measured = widths[c.Italic ? 1 : 0];
            ASSERT_TRUE(measured.contains(c.Caption)) << c.Caption.toStdString();
            EXPECT_EQ(measured.value(c.Caption),
                      TCaptionWidthsAhead::Measure(font, c.Italic, c.Caption))
                << font.toString().toStdString() << " " << c.Caption.toStdString()
                << (c.Italic ? " italic" : "");
        }
    }
}

// Widths of another font are not taken: the delegate measures them itself.
TEST(CaptionWidthsAhead, AnotherFontTakesNothing)
{
    const QFont font = QApplication::font();
    auto ahead = TCaptionWidthsAhead::Start(font, [] {
        return QList<TShownCaption>{{QStringLiteral("Valves"), false}};
    });
    WorkPool::Instance()->waitForDone();
    QFont larger = font;
    larger.setPointSizeF(font.pointSizeF() + 1);
    QFont bold = font;
    bold.setBold(true);
    QFont other = font;
    other.setFamily(QStringLiteral("DejaVu Serif"));
    TCaptionWidthsAhead::TWidths widths[2];
    for (const QFont &f : {larger, bold, other}) {
        EXPECT_FALSE(ahead->TakeFor(f, widths)) << f.toString().toStdString();
        EXPECT_TRUE(widths[0].isEmpty());
    }
    EXPECT_TRUE(ahead->TakeFor(font, widths));
    EXPECT_EQ(widths[0].value(QStringLiteral("Valves")),
              TCaptionWidthsAhead::Measure(font, false, QStringLiteral("Valves")));
}

} // namespace

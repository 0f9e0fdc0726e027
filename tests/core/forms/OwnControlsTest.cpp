// The link label and the list-style pop-up menu, driven as a user does.
#include "core/forms/LnkLabel.h"
#include "core/forms/PopupForm.h"
#include "core/forms/UnitPopupMenu.h"

#include <QApplication>
#include <QImage>
#include <QListWidget>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Sends mouse and key events to two controls and checks what they trigger. LinkLabel swaps the
// label's static opener for one that fills a list, so no link is really opened. ListMenu builds a
// menu whose items add their index to ran, pops it up and works on the list inside the returned
// form. That form frees itself through a deferred delete, so tests hold it in a QPointer and send
// the pending DeferredDelete events before they expect null.
class LinkLabel : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TLnkLabel::SetOpener([this](const LinkTarget::Target &t) { opened.append(t); });
    }
    // The opener is static and captures this fixture, so it must not outlast the test.
    void TearDown() override { TLnkLabel::SetOpener({}); }

    QList<LinkTarget::Target> opened;
};

TEST_F(LinkLabel, AClickOpensTheExpandedLinkThenRunsTheClickHandler)
{
    TLnkLabel label;
    label.setText(QStringLiteral("Operating instructions"));
    label.SetLink(QStringLiteral("https://example.com/manual.pdf"));
    label.resize(200, 20);
    label.show();
    QStringList order;
    // Notes how many links had been opened when the handler ran: "1" means the link went first,
    // "0" would mean the handler did.
    QObject::connect(&label, &TLnkLabel::clicked, [&] { order << QString::number(opened.size()); });
    QTest::mouseClick(&label, Qt::LeftButton);

    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].kind, LinkTarget::Kind::Url);
    EXPECT_EQ(opened[0].target, "https://example.com/manual.pdf");
    EXPECT_EQ(order, QStringList({"1"})); // the handler ran after the link was opened

    // Without a link nothing is opened, the handler runs all the same.
    label.SetLink(QString());
    label.OpenLink();
    EXPECT_EQ(opened.size(), 1);
    EXPECT_EQ(order.size(), 2);
}

TEST_F(LinkLabel, HoverFontWhileTheMouseIsOver)
{
    TLnkLabel label;
    label.setText(QStringLiteral("Data sheet"));
    EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(Qt::blue));
    EXPECT_FALSE(label.font().underline());
    EXPECT_TRUE(label.HoverFont().underline());
    EXPECT_EQ(label.HoverColor(), QColor(Qt::red));
    EXPECT_EQ(label.cursor().shape(), Qt::PointingHandCursor);

    // Enter and leave are sent straight to the label, so the result does not depend on where the
    // real pointer is, and the label need not be shown.
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(&label, &enter);
    EXPECT_TRUE(label.Hovered());
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&label, &leave);
    EXPECT_FALSE(label.Hovered());
}

TEST_F(LinkLabel, AnEmptyCaptionKeepsTheHeightOfALine)
{
    TLnkLabel label;
    EXPECT_GE(label.sizeHint().height(), label.fontMetrics().height());
    EXPECT_GT(label.minimumSizeHint().height(), 0);
}

TEST_F(LinkLabel, ADisabledLabelIsEmbossed)
{
    TLnkLabel label;
    label.setText(QStringLiteral("IIIIIIII"));
    QFont big = label.font();
    // The colours below are compared exactly, while smoothed glyph edges give blends. Thick
    // upright strokes leave some pixels in the pure colour.
    big.setPixelSize(24);
    big.setBold(true);
    label.setFont(big);
    label.resize(label.sizeHint() + QSize(4, 4));
    QPalette p = label.palette();
    // On black, white and grey pixels can come only from the two layers of the embossed text.
    // Blue, the label's normal text colour, must be gone.
    p.setColor(QPalette::Window, Qt::black);
    p.setColor(QPalette::Light, Qt::white);
    p.setColor(QPalette::Dark, QColor(0x80, 0x80, 0x80));
    label.setPalette(p);
    label.setAutoFillBackground(true);
    label.setEnabled(false);
    const QImage image = label.grab().toImage();
    bool highlight = false, shadow = false, blue = false;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            highlight |= c == QColor(Qt::white);
            shadow |= c == QColor(0x80, 0x80, 0x80);
            blue |= c == QColor(Qt::blue);
        }
    }
    EXPECT_TRUE(highlight);
    EXPECT_TRUE(shadow);
    EXPECT_FALSE(blue);
}

// --- the list-style pop-up menu ---------------------------------------------------------

class ListMenu : public ::testing::Test
{
protected:
    TPopupMenu *menu(int items, int rows)
    {
        // Replaces the menu of an earlier call and destroys it with its items, so a pointer from
        // that call must not be used any more.
        m_menu = std::make_unique<TPopupMenu>();
        m_menu->PopupStyle = TPopupMenu::ListWindow;
        m_menu->MaxRows = rows;
        for (int i = 0; i < items; ++i) {
            // The last digit fills all three places: item 12 reads "[10:02]   538932" and "Type
            // 2". Captions repeat after ten items, but ran gets the full index.
            auto *item = new TMenuItem(QStringLiteral("[10:0%1]   53893%1\tType %1").arg(i % 10),
                                       m_menu.get());
            QObject::connect(item, &QAction::triggered, [this, i] { ran.append(i); });
            m_menu->addAction(item);
        }
        return m_menu.get();
    }
    TPopupForm *popUp(TPopupMenu *m)
    {
        TPopupForm *f = m->Popup(200, 150);
        EXPECT_TRUE(f);
        if (f) {
            EXPECT_TRUE(f->isVisible());
            EXPECT_EQ(QApplication::activePopupWidget(), f);
        }
        return f;
    }
    static QPoint rowCentre(TPopupForm *f, int row)
    {
        // The rectangle is in the coordinates of the list's viewport, so mouse events at this
        // point must go to List->viewport() and not to the list or the form.
        return f->List->visualItemRect(f->List->item(row)).center();
    }

    std::unique_ptr<TPopupMenu> m_menu;
    QList<int> ran;
};

TEST_F(ListMenu, WindowSizeFollowsTheRows)
{
    QPointer<TPopupForm> thirty = popUp(menu(30, 30));
    EXPECT_EQ(thirty->pos(), QPoint(200, 150));
    // 460 by 15 pixels a row for the small font it was made for; more where the font
    // needs it.
    const int row = thirty->List->visualItemRect(thirty->List->item(0)).height();
    EXPECT_GE(row, 15);
    EXPECT_GE(row, thirty->List->fontMetrics().height());
    // 464 is the list's 460 and 4 more, the same 4 that an empty menu has as its height.
    EXPECT_GE(thirty->width(), 464);
    EXPECT_EQ(thirty->List->height(), 30 * row);
    EXPECT_EQ(thirty->List->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(thirty->List->count(), 30);
    const int thirtyWidth = thirty->width();
    thirty->close();
    // Deferred deletes wait for an event loop that the test does not return to, so they are sent
    // by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(thirty.isNull()); // a closed list window frees itself

    // One item more than MaxRows: the height stays at 30 rows, the scroll bar appears, and the
    // window widens to make room for it.
    TPopupForm *more = popUp(menu(31, 30));
    EXPECT_GT(more->width(), thirtyWidth + 16);
    EXPECT_EQ(more->List->height(), 30 * row);
    EXPECT_EQ(more->List->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    more->close();
}

TEST_F(ListMenu, MovingSelectsReleasingRunsTheItemOnce)
{
    QPointer<TPopupForm> f = popUp(menu(8, 5));
    QWidget *rows = f->List->viewport();
    QTest::mouseMove(rows, rowCentre(f, 2));
    EXPECT_EQ(f->SelectedRow(), 2);
    QTest::mouseMove(rows, rowCentre(f, 3));
    EXPECT_EQ(f->SelectedRow(), 3);
    EXPECT_TRUE(ran.isEmpty()); // moving clicks nothing
    // A release without a press before it is enough to run the item, and the list {3} shows that
    // it ran once and that the row passed on the way did not.
    QTest::mouseRelease(rows, Qt::LeftButton, {}, rowCentre(f, 3));
    EXPECT_EQ(ran, QList<int>({3}));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(f.isNull());
}

TEST_F(ListMenu, ReturnRunsTheSelectedItemEscapeOnlyCloses)
{
    QPointer<TPopupForm> f = popUp(menu(8, 5));
    QTest::mouseMove(f->List->viewport(), rowCentre(f, 1));
    // The keys continue from the row the mouse selected: from row 1, Down goes to row 2, and
    // Return runs item 2.
    QTest::keyClick(f->List, Qt::Key_Down);
    EXPECT_EQ(f->SelectedRow(), 2);
    QTest::keyClick(f->List, Qt::Key_Return);
    EXPECT_EQ(ran, QList<int>({2}));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(f.isNull());

    // The same menu pops up again with a new window, so the menu must outlive the window that
    // closed. ran keeps its 2 from before, and Escape must add nothing to it.
    QPointer<TPopupForm> g = popUp(m_menu.get());
    QTest::mouseMove(g->List->viewport(), rowCentre(g, 4));
    QTest::keyClick(g->List, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(g.isNull());
    EXPECT_EQ(ran, QList<int>({2}));
}

TEST_F(ListMenu, AClickElsewhereClosesWithoutRunningAnItem)
{
    QWidget other;
    other.resize(300, 300);
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    QPointer<TPopupForm> f = popUp(menu(8, 5));
    // Selects a row first, so that a click outside which still ran the selection would show up in
    // ran.
    QTest::mouseMove(f->List->viewport(), rowCentre(f, 1));
    // Relative to the pop-up at 200,150 this is the screen point 150,100. The event is given to
    // the pop-up itself, as an open pop-up receives the clicks made outside it.
    QTest::mouseClick(f, Qt::LeftButton, {}, QPoint(-50, -50)); // outside the window
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(f.isNull());
    EXPECT_TRUE(ran.isEmpty());
}

TEST_F(ListMenu, EmptyMenuOtherStylesAndTheStandardMenu)
{
    QPointer<TPopupForm> empty = popUp(menu(0, 5));
    EXPECT_EQ(empty->height(), 4);
    // There is no item to run, yet Return still closes the window. It must be gone before the
    // search through the top-level widgets below, which would otherwise find it.
    QTest::keyClick(empty->List, Qt::Key_Return);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(empty.isNull());

    TPopupMenu *m = menu(3, 5);
    // With this style Popup returns null and no list window is made.
    m->PopupStyle = 2;
    EXPECT_EQ(m->Popup(10, 10), nullptr);
    for (QWidget *w : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<TPopupForm *>(w), nullptr);
    m->PopupStyle = TPopupMenu::StandardMenu;
    // Null here does not mean that nothing was shown: the menu itself is visible and has to be
    // closed by the test.
    EXPECT_EQ(m->Popup(10, 10), nullptr);
    EXPECT_TRUE(m->isVisible());
    m->close();
}

} // namespace

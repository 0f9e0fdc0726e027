// The main window's zoom, its integrated parts list, the docking of the parts-list window
// and the dialog keys, driven as a user drives them (offscreen: positions are the windows'
// own, without frames).
#include "core/WindowLayout.h"

#include "MainFormFixture.h"
#include "core/ProductListColumns.h"
#include "core/ProductListModel.h"
#include "core/SettingsStore.h"
#include "core/WindowDocking.h"
#include "core/WindowZoom.h"
#include "core/forms/CaptionBinding.h"
#include "core/forms/ColumnFill.h"
#include "core/forms/DockedPanelLayout.h"
#include "core/forms/MainWindowLayout.h"
#include "core/forms/ProductListDelegate.h"
#include "core/forms/ResultFilters.h"
#include "core/forms/SettingsDLG.h"
#include "partslist/PartsListModel.h"
#include "partslist/PartsListRow.h"
#include "partslist/forms/PartsListCommands.h"
#include "partslist/forms/SmartTabs.h"
#include "partslist/forms/UnitEditableListView.h"
#include "partslist/forms/UnitPartsList.h"
#include "platform/DesignScale.h"
#include "platform/forms/Delay.h"
#include "productinfo/forms/ArticleDetailPanel.h"

#include <QElapsedTimer>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QTreeView>

namespace {

using namespace ProductListColumns;

class WindowLayout : public MainFormFixture
{
protected:
    QByteArray windowsLanguage() const override { return "ENG"; }
    void TearDown() override
    {
        delete PartListForm;
        PartListForm = nullptr;
        MainFormFixture::TearDown();
    }

    // Both windows as the program makes them, the main one shown and active.
    TMainForm &startShown()
    {
        create();
        delete PartListForm;
        PartListForm = new TPartListForm(form->PartsLists(), form.get());
        useLocalPictures(*form); // the picture column shown
        form->FormActivate();
        form->show();
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        return *form;
    }
    int pointSize(const QWidget *w) const { return w->font().pointSize(); }
    int columnWidth(int column) const { return form->ProductList->header()->sectionSize(column); }
};

TEST_F(WindowLayout, ZoomSetsFontsRowHeightsAndColumns)
{
    TMainForm &f = startShown();
    const struct
    {
        int zoom, tree, list, editID;
        const char *text;
    } cases[] = {{6, 5, 6, 7, "50%"}, {18, 17, 18, 22, "150%"}, {12, 11, 12, 15, "100%"}};
    for (const auto &c : cases) {
        f.MainLayout().TrackBarZoom->setValue(c.zoom);
        EXPECT_EQ(pointSize(f.ProductTree), c.tree) << c.zoom;
        EXPECT_EQ(pointSize(f.ProductList), c.list) << c.zoom;
        EXPECT_EQ(pointSize(f.ProductList->header()), c.list) << c.zoom;
        EXPECT_EQ(pointSize(f.EditID1), c.editID) << c.zoom;
        EXPECT_EQ(pointSize(f.Filters().EditTreeSearch), c.list) << c.zoom;
        EXPECT_EQ(f.MainLayout().LabelZoom->text(), QString::fromLatin1(c.text)) << c.zoom;
        // Rows of both views and the picture column are as high as the tree's font needs.
        const int h = TWindowLayout::GetFontHeight(f.ProductTree->font());
        const QModelIndex first = f.FProductListModel->index(0, kType);
        EXPECT_EQ(f.ProductList->visualRect(first).height(), h) << c.zoom;
        EXPECT_EQ(columnWidth(kPicture), h) << c.zoom;
        EXPECT_EQ(f.PanelFilterButtons->height(), h) << c.zoom;
        // The parts lists take the tree's font.
        EXPECT_EQ(pointSize(PartListForm->ListView(1)), c.tree) << c.zoom;
        // The upper panel keeps at least the zoom's least height.
        EXPECT_GE(f.PanelSubTop->minimumHeight(),
                  WindowZoom::TopPanelMinHeight(c.zoom, false, f.EditID2->height()));
        // The header has its new height and the rows start right under it.
        const QHeaderView *header = f.ProductList->header();
        EXPECT_EQ(header->height(), header->maximumHeight()) << c.zoom;
        EXPECT_EQ(f.ProductList->viewport()->y(), header->geometry().bottom() + 1) << c.zoom;
    }

    // Without a current row nothing scrolls: the rows are laid out by the event loop.
    f.ProductList->selectionModel()->clear();
    ASSERT_FALSE(f.ProductList->currentIndex().isValid());
    f.MainLayout().TrackBarZoom->setValue(15);
    QCoreApplication::processEvents();
    {
        const QHeaderView *header = f.ProductList->header();
        EXPECT_EQ(header->height(), header->maximumHeight());
        EXPECT_EQ(f.ProductList->viewport()->y(), header->geometry().bottom() + 1);
        const QModelIndex first = f.FProductListModel->index(0, kType);
        EXPECT_EQ(f.ProductList->visualRect(first).height(),
                  TWindowLayout::GetFontHeight(f.ProductTree->font()));
    }
    f.MainLayout().TrackBarZoom->setValue(12);

    // 12 to 14 widens the zoomed columns by 18 design pixels each (laid out in the font's
    // scale), back to 12 narrows them again.
    // The columns' own widths, without the room their captions or the free space add.
    const auto own = [&f](int c) { return TColumnFill::OwnWidth(f.ProductList->header(), c); };
    std::array<int, 5> before{};
    for (int c = kType; c <= kPackingUnit; ++c)
        before[c] = own(c);
    f.MainLayout().ButtonZoomPlus->click();
    f.MainLayout().ButtonZoomPlus->click();
    EXPECT_EQ(f.MainLayout().TrackBarZoom->value(), 14);
    for (int c = kType; c <= kPackingUnit; ++c)
        EXPECT_EQ(own(c), before[c] + DesignScale::Px(18)) << c;
    f.MainLayout().TrackBarZoom->setValue(12);
    for (int c = kType; c <= kPackingUnit; ++c)
        EXPECT_EQ(own(c), before[c]) << c;

    // The slider keeps to 6..18; the zoom is stored.
    f.MainLayout().TrackBarZoom->setValue(18);
    f.MainLayout().ButtonZoomPlus->click();
    EXPECT_EQ(f.MainLayout().TrackBarZoom->value(), 18);
    close();
    create();
    EXPECT_EQ(form->Persistence().FSettingsValues->ReadInteger(QStringLiteral("ZoomFactor")), 18);
}

// In a batch (the first activation's) the filter row is placed once, at its end, where a
// layout of the window as the batch leaves it puts it.
TEST_F(WindowLayout, FilterRowPlacedOnceAtTheEndOfABatch)
{
    create();
    form->resize(1200, 800);
    form->FormActivate();
    const auto places = [this] {
        QStringList parts;
        for (const QWidget *w :
             form->PanelFilterButtons->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            const QRect g = w->geometry();
            parts.append(QStringLiteral("%1 %2,%3 %4x%5")
                             .arg(w->objectName())
                             .arg(g.x())
                             .arg(g.y())
                             .arg(g.width())
                             .arg(g.height()));
        }
        return parts.join(QLatin1Char('\n')).toStdString();
    };
    const std::string before = places();
    QHeaderView *header = form->ProductList->header();

    form->Filters().BeginLayoutBatch();
    header->resizeSection(kType, header->sectionSize(kType) + 40);
    form->Filters().LayoutFilterButtons();
    EXPECT_EQ(places(), before); // nothing moves yet
    form->Filters().EndLayoutBatch();
    const std::string after = places();
    EXPECT_NE(after, before);
    form->Filters().LayoutFilterButtons();
    EXPECT_EQ(places(), after);
}

TEST_F(WindowLayout, IntegratedPartsListFillsItsPanelAndKeepsThirtyPixels)
{
    TMainForm &f = startShown();
    ASSERT_TRUE(Settings->PL_INTEGRATED->isChecked()); // the first start's choice
    EXPECT_EQ(PartListForm->parentWidget(), f.PanelPartsList);
    EXPECT_FALSE(PartListForm->isWindow());
    EXPECT_TRUE(PartListForm->isVisible());
    EXPECT_TRUE(f.PartsListCommands().ShowPartslist->isHidden());
    EXPECT_TRUE(f.MainLayout().SplitterPartsList->isVisible());
    QTest::qWait(0);
    EXPECT_EQ(PartListForm->geometry(), f.PanelPartsList->rect());
    EXPECT_EQ(f.PanelPartsList->height(), 200);

    // A small window: the tree and the list keep their least room, the parts list gives way
    // but keeps 30 pixels; a larger one gives it its height back.
    f.resize(f.width(), 100);
    QTest::qWait(0);
    EXPECT_GE(f.PanelPartsList->height(), 30);
    EXPECT_LT(f.PanelPartsList->height(), 200);
    f.resize(f.width(), 900);
    QTest::qWait(0);
    EXPECT_EQ(f.PanelPartsList->height(), 200);
    // Dragging the bar up makes it higher; the height is stored.
    const QPoint bar = f.MainLayout().SplitterPartsList->rect().center();
    QTest::mousePress(f.MainLayout().SplitterPartsList, Qt::LeftButton, {}, bar);
    QMouseEvent move(QEvent::MouseMove, QPointF(bar.x(), bar.y() - 50),
                     f.MainLayout().SplitterPartsList->mapToGlobal(QPointF(bar.x(), bar.y() - 50)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f.MainLayout().SplitterPartsList, &move);
    QTest::mouseRelease(f.MainLayout().SplitterPartsList, Qt::LeftButton, {}, bar - QPoint(0, 50));
    QTest::qWait(0);
    EXPECT_EQ(f.PanelPartsList->height(), 250);

    // Another placement makes it a window of its own again, without a minimise button.
    Settings->PL_NONE->setChecked(true);
    f.ApplyPartsListPlacement();
    EXPECT_TRUE(PartListForm->isWindow());
    EXPECT_TRUE(PartListForm->isVisible());
    EXPECT_FALSE(PartListForm->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(PartListForm->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(f.PanelPartsList->isHidden());
    EXPECT_FALSE(f.PartsListCommands().ShowPartslist->isHidden());
    EXPECT_EQ(PartListForm->ButtonPLAlignment->property("imageIndex").toInt(), 10);
    EXPECT_EQ(PartListForm->ButtonPLAlignment->toolTip(),
              Settings->GroupBox_PL_Alignment->title() + ": " + Settings->PL_NONE->text());
    close();
    create();
    EXPECT_EQ(
        form->Persistence().FSettingsValues->ReadInteger(QStringLiteral("PanelPartsListHeight")),
        250);
}

// Offscreen windows have no frames that a window manager puts around them: the real
// frames and the windows following moves are tested on an X server (tests/app).
TEST_F(WindowLayout, PartsListWindowDocksAtEachPlacement)
{
    TMainForm &f = startShown();
    Settings->PL_NONE->setChecked(true);
    f.ApplyPartsListPlacement();
    PartListForm->resize(500, 350);
    f.move(400, 300);
    PartListForm->move(50, 60);
    QTest::qWait(0); // both laid out
    const struct
    {
        QRadioButton *button;
        TPartsListPlacement placement;
    } placements[] = {{Settings->PL_LEFT, TPartsListPlacement::Left},
                      {Settings->PL_RIGHT, TPartsListPlacement::Right},
                      {Settings->PL_TOP, TPartsListPlacement::Top},
                      {Settings->PL_BOTTOM, TPartsListPlacement::Bottom}};
    for (const auto &p : placements) {
        p.button->setChecked(true);
        f.ApplyPartsListPlacement();
        EXPECT_EQ(PartListForm->pos(),
                  *WindowDocking::DockPosition(p.placement, f.pos(), f.frameGeometry().size(),
                                               PartListForm->frameGeometry().size()))
            << static_cast<int>(p.placement);
        EXPECT_EQ(PartListForm->ButtonPLAlignment->property("imageIndex").toInt(),
                  WindowDocking::PlacementImageIndex(p.placement));
    }
    // "None" leaves it where it is; a hidden window is not moved.
    Settings->PL_NONE->setChecked(true);
    PartListForm->move(70, 80);
    const QPoint free = PartListForm->pos();
    f.ApplyPartsListPlacement();
    EXPECT_EQ(PartListForm->pos(), free);
    Settings->PL_RIGHT->setChecked(true);
    PartListForm->hide();
    f.MainLayout().AlignPartsListWindow();
    EXPECT_EQ(PartListForm->pos(), free);
}

TEST_F(WindowLayout, TabTogglesSearchFieldAndListEscClosesTheLargePictures)
{
    TMainForm &f = startShown();
    f.EditID1->setText("AB-1");
    f.EditID1->setFocus();
    QTest::keyClick(f.EditID1, Qt::Key_Tab);
    EXPECT_TRUE(f.ProductList->hasFocus());
    f.EditID1->deselect();
    QTest::keyClick(f.ProductList, Qt::Key_Tab);
    EXPECT_TRUE(f.EditID1->hasFocus());
    EXPECT_EQ(f.EditID1->selectedText(), "AB-1");
    // Shift and Tab do the same.
    QTest::keyClick(f.EditID1, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(f.ProductList->hasFocus());
    // Elsewhere Tab moves on as usual.
    f.Filters().EditTreeSearch->setFocus();
    QTest::keyClick(f.Filters().EditTreeSearch, Qt::Key_Tab);
    EXPECT_FALSE(f.Filters().EditTreeSearch->hasFocus());
    EXPECT_FALSE(f.ProductList->hasFocus() && f.EditID1->hasFocus());

    // Esc with both large pictures open closes both, and the field still selects its text.
    f.Detail().PanelSymHiRes->show();
    f.Detail().PanelPhotoHiRes->show();
    f.EditID1->setFocus();
    f.EditID1->deselect();
    QTest::keyClick(f.EditID1, Qt::Key_Escape);
    EXPECT_TRUE(f.Detail().PanelSymHiRes->isHidden());
    EXPECT_TRUE(f.Detail().PanelPhotoHiRes->isHidden());
    EXPECT_EQ(f.EditID1->selectedText(), "AB-1");
}

TEST_F(WindowLayout, PauseHandlesEventsAndEndsWhenTheApplicationCloses)
{
    // A pause handles the events meanwhile and ends: a timer that is due at once has run
    // when the pause ends, one due long after it has not.
    const auto pauseHandlesEvents = [](TMainForm &w) {
        bool soon = false, late = false;
        QTimer::singleShot(0, [&] { soon = true; });
        QTimer::singleShot(60000, &w, [&] { late = true; });
        w.DelayWithMessages(300);
        EXPECT_TRUE(soon);
        EXPECT_FALSE(late);
    };
    TMainForm &f = startShown();
    pauseHandlesEvents(f);

    // Closing the window ends a running pause; later ones return at once (well before the
    // time they ask for, also on a busy machine).
    QElapsedTimer clock;
    clock.start();
    QTimer::singleShot(20, [&] { f.close(); });
    f.DelayWithMessages(20000);
    EXPECT_LT(clock.elapsed(), 5000);
    clock.restart();
    f.DelayWithMessages(20000);
    EXPECT_LT(clock.elapsed(), 1000);

    // The next main window's pauses wait again.
    pauseHandlesEvents(startShown());
}

TEST_F(WindowLayout, PhotoWidensWithTheUpperPanelUpToTheLargestPhotoWidth)
{
    TMainForm &f = startShown();
    const auto expected = [&f] {
        const int symbol = f.Detail().Image_Sym->width();
        return std::max(60,
                        ::WindowLayout::PictureAreaWidth(f.Image_SI0->height(), symbol,
                                                         Settings->SpinEditMaxPhotoWidth->value()) -
                            symbol);
    };
    QTest::qWait(0);
    EXPECT_EQ(f.Image_SI0->width(), expected());
    const int before = f.Image_SI0->width();
    QList<int> sizes = f.SplitterTop->sizes();
    sizes[0] += 60;
    sizes[1] -= 60;
    f.SplitterTop->setSizes(sizes);
    QTest::qWait(0);
    EXPECT_GT(f.Image_SI0->width(), before);
    EXPECT_EQ(f.Image_SI0->width(), expected());
    Settings->SpinEditMaxPhotoWidth->setValue(150);
    f.MainLayout().FormResize();
    EXPECT_LE(f.Image_SI0->width() + f.Detail().Image_Sym->width(), 150);
}

TEST_F(WindowLayout, PartsListButtonHintsNameTheArticleTheListAndTheRow)
{
    TMainForm &f = startShown();
    // An article of our own in place of the one the start shows.
    const auto showArticle = [&f] {
        f.LabelPartNo->setText("538935");
        f.EditID1->setText("CD-34");
        f.LabelDESCRIPTION->setText("Cylinder");
    };
    showArticle();
    const auto hover = [](QWidget *w) {
        QHelpEvent e(QEvent::ToolTip, QPoint(2, 2), w->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(w, &e);
    };
    const auto list = [] { return PartListForm->SmartTabs->TabCaption(0); };
    const QString article = QStringLiteral("538935  CD-34  Cylinder");
    hover(f.PartsListCommands().BtnAddToPartsList);
    EXPECT_EQ(f.PartsListCommands().BtnAddToPartsList->toolTip(),
              f.PartsListCommands().Label_AddToPartsList->text() + " >" + list() + "<\n\n" +
                  article);
    // Without a selected row of the list the replace button has no hint to show.
    QToolTip::hideText();
    ASSERT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 30000));
    hover(f.PartsListCommands().BtnExchangeInPartslist);
    EXPECT_FALSE(QToolTip::isVisible());
    // With one: the words of the buttons, the row it replaces, the article and the list.
    f.PartsListCommands().Add2PartslistClick();
    PartListForm->ListView(1)->selectRow(0); // shows the row's article from the catalogue
    showArticle();
    const TPartsListModel &rows = *PartListForm->Model(1);
    const auto cell = [&rows](int c) { return rows.index(0, c).data().toString(); };
    const QString row = cell(PartsListColumn::PartNo) + "  " + cell(PartsListColumn::ID1) + "  " +
                        cell(PartsListColumn::Designation);
    hover(f.PartsListCommands().BtnExchangeInPartslist);
    EXPECT_EQ(QToolTip::text(),
              HelpKeyword(f.PartsListCommands().BtnExchangeInPartslist) + "\n" + row + "\n" +
                  HelpKeyword(f.PartsListCommands().BtnAddToPartsList) + "\n" + article + "\n\n" +
                  HelpKeyword(f.BtnAdd2BasketMulti) + " >" + list() + "<");
    QToolTip::hideText();
}

// A text column is as wide as its caption in the header's present font: a caption measured
// in one font is measured again after the font changes, also one the column had before.
TEST(ColumnFill, CaptionRoomFollowsTheCaptionAndTheHeaderFont)
{
    const QString longCaption = QStringLiteral("Designation of the article in full");
    QStandardItemModel model(1, 2);
    model.setHorizontalHeaderLabels({longCaption, QStringLiteral("B")});
    QTreeView view;
    view.setModel(&model);
    QHeaderView *header = view.header();
    header->setStretchLastSection(false);
    header->setMinimumSectionSize(1);
    header->resizeSection(0, 10);
    new TColumnFill(header, -1, [](int c) { return c == 0; });
    const auto needed = [header](const QString &caption) {
        return header->fontMetrics().horizontalAdvance(caption) +
               2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) +
               (header->isSortIndicatorShown() ? 12 : 0);
    };
    const auto touch = [&model](const char *hint) {
        model.setHeaderData(1, Qt::Horizontal, QString::fromLatin1(hint), Qt::ToolTipRole);
    };

    touch("first");
    EXPECT_EQ(header->sectionSize(0), needed(longCaption));
    model.setHeaderData(0, Qt::Horizontal, QStringLiteral("A"));
    EXPECT_EQ(header->sectionSize(0), std::max(10, needed(QStringLiteral("A"))));
    QFont larger = header->font();
    larger.setPointSizeF(larger.pointSizeF() * 2);
    header->setFont(larger);
    model.setHeaderData(0, Qt::Horizontal, longCaption);
    EXPECT_EQ(header->sectionSize(0), needed(longCaption));
    EXPECT_EQ(TColumnFill::OwnWidth(header, 0), 10);
    header->setFont(QFont(larger.family(), larger.pointSize() / 4));
    touch("second");
    EXPECT_EQ(header->sectionSize(0), needed(longCaption));
}

} // namespace

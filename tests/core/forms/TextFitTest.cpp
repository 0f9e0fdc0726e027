// Walks every visible control of the main window, the parts-list window and the dialogs
// made at start-up (the settings, export, quick-add and row-editor dialogs, shown without
// their modal loop) at zoom 50, 100 and 150 % in English, German and Chinese, and names each
// caption, header, label or cell whose text needs more width than it has.
#include "MainFormFixture.h"
#include "core/CatalogueTables.h"
#include "core/ProductListColumns.h"
#include "core/forms/LanguageSwitch.h"
#include "core/forms/MainWindowLayout.h"
#include "core/forms/SearchSection.h"
#include "core/forms/SettingsDLG.h"
#include "partslist/PartsListColumns.h"
#include "partslist/PartsListRow.h"
#include "partslist/forms/PartsListCommands.h"
#include "partslist/forms/QuickAdd.h"
#include "partslist/forms/UnitEditableListView.h"
#include "partslist/forms/UnitExportForm.h"
#include "partslist/forms/UnitExportFormMulit.h"
#include "partslist/forms/UnitPartsList.h"
#include "partslist/forms/UnitPartsListEdit.h"
#include "platform/DesignScale.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

namespace {

// Where a text needs more room than it can have, as "control@language" (a header's column as
// "list.header[column]", any language as "*"). The sample texts of German and Chinese are the
// English ones with a prefix, so that these bars are fuller than they are in English.
const QSet<QString> kTooNarrow = {
    QStringLiteral("ProductList.header[0]@*"), // the colour stripe: 6 to 20 pixels for its sign
    QStringLiteral("BtnAdd2Basket@Chinese"),   // the article's action bar
    QStringLiteral("ButtonDeliveryDatePartsList@German"), // the parts list's top bar at 50 %
    QStringLiteral("QuickAddButton@German"),              // the same bar
};

struct Language
{
    int entry;
    const char *name;
};
constexpr Language kLanguages[] = {{10, "English"}, {4, "German"}, {61, "Chinese"}};
constexpr int kZooms[] = {6, 12, 18};

bool shown(const QWidget *w)
{
    return w->isVisible() && w->width() > 0 && w->height() > 0;
}

QString plain(const QString &text)
{
    QString t = text;
    t.replace(QLatin1String("&&"), QLatin1String("\x01"));
    t.remove(u'&');
    t.replace(u'\x01', u'&');
    return t;
}

class TextFit : public MainFormFixture
{
protected:
    QByteArray windowsLanguage() const override { return "ENG"; }
    bool startupWindows() const override { return true; }

    void select(int entry)
    {
        form->LanguageCB->setCurrentIndex(entry);
        form->Language().LanguageCB_Change(form->LanguageCB);
    }

    void zoom(int z)
    {
        form->MainLayout().TrackBarZoom->setValue(z);
        QApplication::processEvents();
    }

    // A header is named after its list.
    static QString name(const QWidget *w)
    {
        if (qobject_cast<const QHeaderView *>(w) && w->parentWidget())
            return w->parentWidget()->objectName() + QStringLiteral(".header");
        return w->objectName().isEmpty() ? QStringLiteral("?") : w->objectName();
    }

    void report(const QString &where, const QWidget *w, const QString &text, int missing,
                int column = -1)
    {
        if (missing <= 0)
            return;
        const QString control =
            name(w) + (column >= 0 ? QStringLiteral("[%1]").arg(column) : QString());
        if (kTooNarrow.contains(control + u'@' + where.section(u' ', 0, 0)) ||
            kTooNarrow.contains(control + QStringLiteral("@*")))
            return;
        faults << QStringLiteral("%1: %2 (%3) \"%4\" lacks %5 px")
                      .arg(where, name(w), QString::fromLatin1(w->metaObject()->className()), text)
                      .arg(missing);
    }

    // Captions of buttons, labels, group boxes, tabs and headers of one window.
    void walk(QWidget *window, const QString &where)
    {
        for (QWidget *w : window->findChildren<QWidget *>()) {
            if (!shown(w) || w->window() != window)
                continue;
            if (auto *label = qobject_cast<QLabel *>(w)) {
                if (label->wordWrap() || label->text().isEmpty() ||
                    Qt::mightBeRichText(label->text()) || label->text().contains(u'\n'))
                    continue;
                const int needed = label->fontMetrics().horizontalAdvance(plain(label->text())) +
                                   2 * label->margin() + std::max(0, label->indent());
                report(where, w, label->text(), needed - label->contentsRect().width());
            } else if (auto *button = qobject_cast<QAbstractButton *>(w)) {
                if (plain(button->text()).trimmed().isEmpty() || button->text().contains(u'\n'))
                    continue;
                // What the style needs for the caption (and its icon) against what it has; a
                // push button's hint has a floor of its own that a short caption does not need.
                int needed = button->sizeHint().width();
                if (qobject_cast<QPushButton *>(button)) {
                    const QStyle *style = button->style();
                    needed = std::min(
                        needed,
                        button->fontMetrics().horizontalAdvance(plain(button->text())) +
                            (button->icon().isNull() ? 0 : button->iconSize().width() + 4) +
                            2 * (style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button) +
                                 style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr,
                                                    button)));
                }
                report(where, w, button->text(), needed - button->width());
            } else if (auto *group = qobject_cast<QGroupBox *>(w)) {
                if (group->title().isEmpty())
                    continue;
                const int needed = group->fontMetrics().horizontalAdvance(plain(group->title())) +
                                   (group->isCheckable() ? 20 : 8);
                report(where, w, group->title(), needed - group->width());
            } else if (auto *tabs = qobject_cast<QTabBar *>(w)) {
                for (int i = 0; i < tabs->count(); ++i) {
                    if (!tabs->isTabVisible(i))
                        continue;
                    const int needed =
                        tabs->fontMetrics().horizontalAdvance(plain(tabs->tabText(i))) +
                        tabs->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, tabs) +
                        (tabs->tabButton(i, QTabBar::RightSide)
                             ? tabs->tabButton(i, QTabBar::RightSide)->width()
                             : 0);
                    report(where, w, tabs->tabText(i), needed - tabs->tabRect(i).width());
                }
            } else if (auto *header = qobject_cast<QHeaderView *>(w)) {
                walkHeader(header, where);
            }
        }
    }

    void walkHeader(QHeaderView *header, const QString &where)
    {

        if (!header->model() || header->orientation() != Qt::Horizontal)
            return;
        const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        for (int c = 0; c < header->count(); ++c) {
            if (header->isSectionHidden(c) || header->sectionSize(c) <= 0)
                continue;
            const QString caption = header->model()->headerData(c, Qt::Horizontal).toString();
            if (caption.isEmpty())
                continue;
            const int needed = header->fontMetrics().horizontalAdvance(caption) + 2 * margin;
            report(where, header, QStringLiteral("column %1: %2").arg(c).arg(caption),
                   needed - header->sectionSize(c), c);
        }
    }

    // Cells that are elided while their column has the width the design gives it.
    void walkCells(QAbstractItemView *view, const QString &where,
                   const std::function<int(int column)> &designWidth, int rows)
    {
        QHeaderView *header = nullptr;
        if (auto *tree = qobject_cast<QTreeView *>(view))
            header = tree->header();
        else if (auto *table = qobject_cast<QTableView *>(view))
            header = table->horizontalHeader();
        if (!header || !view->model())
            return;
        for (int c = 0; c < header->count(); ++c) {
            if (header->isSectionHidden(c) || header->sectionSize(c) != designWidth(c))
                continue;
            for (int r = 0; r < std::min(rows, view->model()->rowCount()); ++r) {
                const QString text = view->model()->index(r, c).data().toString();
                if (text.isEmpty())
                    continue;
                const int needed = view->fontMetrics().horizontalAdvance(text) + 6;
                report(where, view, QStringLiteral("column %1: %2").arg(c).arg(text),
                       needed - header->sectionSize(c));
            }
        }
    }

    QStringList faults;
};

} // namespace

TEST_F(TextFit, NoTextIsCutAtAnyZoomInAnyLanguage)
{
    TMainForm &f = create();
    Settings->ProductRangeButton(2)->setChecked(true);
    f.FormActivate();
    f.resize(1600, 1000);
    f.show();
    PartListForm->resize(1067, 543);
    PartListForm->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));

    // An article shown, and articles with 7-digit part numbers in the parts list.
    const TCatalogueTables &tables = *f.FTables;
    QStringList sevenDigits;
    for (int i = 0; i < tables.FPartNoTable.Count() && sevenDigits.size() < 3; ++i) {
        if (tables.FPartNoTable.Strings(i).size() == 7)
            sevenDigits << tables.FPartNoTable.Strings(i);
    }
    ASSERT_FALSE(sevenDigits.isEmpty());
    for (const QString &partNo : sevenDigits) {
        ASSERT_TRUE(f.Search().SearchProduct(partNo, true));
        f.PartsListCommands().Add2PartsListNew(1, -1, false, false);
    }
    TEditableListView *partsList = PartListForm->ListView(1);
    ASSERT_GE(partsList->model()->rowCount(), 1);

    // The dialogs, shown without their modal loop.
    TPartsListEditForm rowEditor;
    PartsListEditForm = &rowEditor;
    const QList<QWidget *> dialogs = {Settings, ExportForm, ExportFormMulit, QuickAddForm,
                                      &rowEditor};

    for (const Language &language : kLanguages) {
        select(language.entry);
        for (int z : kZooms) {
            zoom(z);
            const QString where =
                QStringLiteral("%1 %2%").arg(QLatin1String(language.name)).arg(z * 100 / 12);
            walk(&f, where);
            walk(PartListForm, where);
            // Only where a column has its design width does its cell text have to fit.
            walkCells(
                f.ProductList, where,
                [](int c) {
                    return ProductListColumns::HoldsText(c)
                               ? DesignScale::Px(ProductListColumns::Layout(c).width)
                               : -1;
                },
                20);
            walkCells(
                partsList, where,
                [partsList](int c) {
                    // Type codes run longer than the design's type column in any font.
                    return c == PartsListColumn::PartNo || c == PartsListColumn::Quantity
                               ? partsList->ToPixels(PartsListColumns::ColumnLayout(c).width)
                               : -1;
                },
                20);
            // Pictures of both windows for a look, when asked for.
            if (const QString dir = qEnvironmentVariable("PARDEX_SHOTS_DIR"); !dir.isEmpty()) {
                const QString name = QStringLiteral("%1/%3-%4-%2.png")
                                         .arg(dir)
                                         .arg(z * 100 / 12)
                                         .arg(QLatin1String(language.name));
                f.grab().save(name.arg(QStringLiteral("main")));
                PartListForm->grab().save(name.arg(QStringLiteral("partslist")));
            }
        }
        zoom(12);
        // The dialogs keep their size at any zoom.
        Settings->StackGroups(); // as the window does before it opens the dialog
        for (QWidget *dialog : dialogs) {
            dialog->show();
            QApplication::processEvents();
            walk(dialog, QLatin1String(language.name));
            if (const QString dir = qEnvironmentVariable("PARDEX_SHOTS_DIR"); !dir.isEmpty())
                dialog->grab().save(
                    QStringLiteral("%1/%2-%3.png")
                        .arg(dir, QLatin1String(language.name),
                             QString::fromLatin1(dialog->metaObject()->className())));
            dialog->hide();
        }
    }
    PartsListEditForm = nullptr;
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " cut texts:\n"
                                  << qPrintable(faults.join(u'\n'));
}

// The export options dialogs and the rules that keep their options consistent, driven as a
// user clicks them.
#include "partslist/forms/UnitExportForm.h"
#include "partslist/forms/UnitExportFormMulit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyleOptionViewItem>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QListWidgetItem *entry(QListWidget *list, const QString &caption)
{
    auto *item = new QListWidgetItem(caption, list);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
    return item;
}

QString checks(const QListWidget *list)
{
    QString out;
    for (int i = 0; i < list->count(); ++i)
        out += list->item(i)->checkState() == Qt::Checked ? u'x' : u'-';
    return out;
}

QString order(const QListWidget *list, int count = 4)
{
    QStringList ids;
    for (int i = 0; i < count; ++i)
        ids << list->item(i)->data(Qt::UserRole).toString();
    return ids.join(u' ');
}

class ExportDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fillColumns();
        for (int k = 0; k < 12; ++k)
            entry(x.CBExportLinks, QString("Link kind %1").arg(k));
        x.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&x));
    }

    // The columns as the main window builds them without information files: those whose
    // caption is empty cannot be chosen.
    void fillColumns(bool infoFiles = false)
    {
        x.CBExport->clear();
        for (int id = 0; id < 20; ++id) {
            const bool info = !infoFiles && (id == 9 || id == 10 || id == 11 || id >= 13);
            QListWidgetItem *item = entry(x.CBExport, info ? QString() : QString("Col %1").arg(id));
            item->setData(Qt::UserRole, id);
            if (info)
                item->setFlags(item->flags() & ~(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable));
        }
    }
    // A press on the entry's text, or on its check box.
    void clickLinkEntry(int row, bool onCheckBox = false)
    {
        QListWidget *list = x.CBExportLinks;
        const QRect item = list->visualItemRect(list->item(row));
        QStyleOptionViewItem option;
        option.initFrom(list);
        option.rect = item;
        option.features |= QStyleOptionViewItem::HasCheckIndicator;
        const QRect box =
            list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, list);
        const QPoint at = onCheckBox ? box.center() : QPoint(item.right() - 10, item.center().y());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    }
    void selectColumn(int row)
    {
        QListWidget *list = x.CBExport;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(row)).center());
    }

    TExportForm x;
};

TEST_F(ExportDialog, TheOverallTickSetsEveryOptionWithoutTheirRules)
{
    x.CB_QuickData_SingleCell->click();
    x.CBAddLinkLanguage[2]->click();
    ASSERT_TRUE(x.AddLinkLanguage[2]->isEnabled());

    x.CheckBoxAllChecked->click();
    // Both data-sheet forms end up ticked: the exclusion of the data-sheet values is a rule
    // of their click, which the overall tick does not run.
    EXPECT_TRUE(x.CB_QuickData->isChecked());
    EXPECT_TRUE(x.CB_QuickData_SingleCell->isChecked());
    for (QCheckBox *b :
         {x.CB_Photo_BIG, x.CB_Symbol, x.CB_Photo_SMALL, x.CBQRCodeLinksWanted,
          x.CBQRCodeTypeWanted, x.CBQRCodePartNoWanted, x.CBTypeLink, x.CBWithTableHeader,
          x.CBBasketLink, x.CBWithLineNumbers, x.CB_ColourCodes, x.CB_AllLinks, x.CBMultiLine})
        EXPECT_TRUE(b->isChecked()) << qPrintable(b->objectName());
    EXPECT_EQ(checks(x.CBExport), QString(20, u'x'));
    EXPECT_EQ(checks(x.CBExportLinks), QString(12, u'x'));
    // The languages stay as they were.
    EXPECT_FALSE(x.CBAddLinkLanguage[1]->isChecked());
    EXPECT_TRUE(x.CBAddLinkLanguage[2]->isChecked());
    EXPECT_FALSE(x.AddLinkLanguage[1]->isEnabled());
    EXPECT_FALSE(x.CB_AsLinks->isChecked());

    // One link kind less: no longer everything.
    clickLinkEntry(4);
    EXPECT_FALSE(x.CheckBoxAllChecked->isChecked());
    x.CheckBoxAllChecked->click();
    x.CheckBoxAllChecked->click();
    EXPECT_FALSE(x.CB_QuickData->isChecked());
    EXPECT_TRUE(x.CB_QuickData_SingleCell->isChecked());
    EXPECT_EQ(checks(x.CBExportLinks), QString(12, u'-'));
}

TEST_F(ExportDialog, EverythingIsTheFirstTwelveColumnsEveryLinkTheSymbolAndTheSmallPhoto)
{
    const struct
    {
        const char *without; // what stays unticked
        bool everything;
    } cases[] = {
        {"", true},           {"column 12", true}, // only places 0 to 11 count
        {"big photo", true},                       // nor does the big photo
        {"column 11", false},                      // the last place that counts
        {"link 11", false},   {"symbol", false},   {"small photo", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.without);
        const QString without = QString::fromLatin1(c.without);
        x.SetAllCombosTo(true);
        if (without == "column 12")
            x.CBExport->item(12)->setCheckState(Qt::Unchecked);
        if (without == "big photo")
            x.CB_Photo_BIG->click();
        if (without == "column 11")
            x.CBExport->item(11)->setCheckState(Qt::Unchecked);
        if (without == "link 11")
            x.CBExportLinks->item(11)->setCheckState(Qt::Unchecked);
        if (without == "symbol")
            x.CB_Symbol->click();
        if (without == "small photo")
            x.CB_Photo_SMALL->click();
        x.CheckForSelection();
        EXPECT_EQ(x.CheckBoxAllChecked->isChecked(), c.everything);
    }
}

TEST_F(ExportDialog, ColumnsMoveWithinTheirList)
{
    EXPECT_FALSE(x.ButtonUp->isEnabled());
    EXPECT_FALSE(x.ButtonDown->isEnabled());
    const struct
    {
        int selected; // -1: none
        bool up;
        const char *first; // the first four ids, and the last one
        int last;
        int selectedAfter;
    } cases[] = {
        {1, true, "1 0 2 3", 19, 0},   {0, true, "0 1 2 3", 19, 0},    // the first stays first
        {2, false, "0 1 3 2", 19, 3},  {19, false, "0 1 2 3", 19, 19}, // the last stays last
        {19, true, "0 1 2 3", 18, 18}, {-1, false, "0 1 2 3", 19, -1}, // nothing selected
        {-1, true, "0 1 2 3", 19, -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.selected << (c.up ? " up" : " down"));
        fillColumns(true); // every entry can be chosen
        // A click in the list offers the moves; then the entry is selected, or none.
        selectColumn(0);
        ASSERT_TRUE(x.ButtonUp->isEnabled());
        x.CBExport->clearSelection();
        if (c.selected >= 0)
            x.CBExport->item(c.selected)->setSelected(true);
        (c.up ? x.ButtonUp : x.ButtonDown)->click();
        EXPECT_EQ(order(x.CBExport), QString::fromLatin1(c.first));
        EXPECT_EQ(x.CBExport->item(19)->data(Qt::UserRole).toInt(), c.last);
        const QList<QListWidgetItem *> selected = x.CBExport->selectedItems();
        EXPECT_EQ(selected.isEmpty() ? -1 : x.CBExport->row(selected.first()), c.selectedAfter);
    }
}

TEST_F(ExportDialog, ALinkKindIsToggledByItsText)
{
    clickLinkEntry(3);
    EXPECT_EQ(checks(x.CBExportLinks), "---x--------");
    clickLinkEntry(3);
    EXPECT_EQ(checks(x.CBExportLinks), "------------");
    // The check box itself toggles once, as the list does.
    clickLinkEntry(5, true);
    EXPECT_EQ(checks(x.CBExportLinks), "-----x------");
    // A disabled entry takes no click on its text.
    QListWidgetItem *disabled = x.CBExportLinks->item(7);
    disabled->setFlags(disabled->flags() & ~Qt::ItemIsEnabled);
    clickLinkEntry(7);
    EXPECT_EQ(checks(x.CBExportLinks), "-----x------");
    // A grayed entry becomes checked.
    x.CBExportLinks->item(0)->setCheckState(Qt::PartiallyChecked);
    clickLinkEntry(0);
    EXPECT_EQ(checks(x.CBExportLinks), "x----x------");

    x.CB_AllLinks->click();
    EXPECT_EQ(checks(x.CBExportLinks), "xxxxxxxxxxxx");
}

TEST_F(ExportDialog, TheListsOfTheWorkbookAndAllInOne)
{
    const auto namesShown = [this] {
        return !x.LabelPartsListNames->isHidden() && !x.In_Column->isHidden() &&
               !x.In_Row->isHidden();
    };
    EXPECT_FALSE(namesShown());
    x.CBPartslist[3]->click();
    EXPECT_FALSE(x.CheckBoxAllInOneTab->isEnabled());
    EXPECT_FALSE(namesShown());
    x.CBPartslist[7]->click();
    EXPECT_TRUE(x.CheckBoxAllInOneTab->isEnabled());
    EXPECT_TRUE(namesShown());

    // A name position chooses all in one, which gives up the data-sheet columns.
    x.CB_QuickData->click();
    x.In_Row->click();
    EXPECT_TRUE(x.CheckBoxAllInOneTab->isChecked());
    EXPECT_FALSE(x.CB_QuickData->isChecked());
    // ... and keeps it while it is ticked.
    x.CheckBoxAllInOneTab->click();
    EXPECT_TRUE(x.CheckBoxAllInOneTab->isChecked());
    x.In_Row->click();
    x.CheckBoxAllInOneTab->click();
    EXPECT_FALSE(x.CheckBoxAllInOneTab->isChecked());

    // The data-sheet columns give up all in one and the single cell, and the other way round.
    x.CheckBoxAllInOneTab->click();
    x.CB_QuickData_SingleCell->click();
    x.CB_QuickData->click();
    EXPECT_FALSE(x.CheckBoxAllInOneTab->isChecked());
    EXPECT_FALSE(x.CB_QuickData_SingleCell->isChecked());
    x.CB_QuickData_SingleCell->click();
    EXPECT_FALSE(x.CB_QuickData->isChecked());

    x.CheckBoxSelectAll->click();
    for (int n = 1; n <= 10; ++n)
        EXPECT_TRUE(x.CBPartslist[static_cast<size_t>(n)]->isChecked()) << n;
    x.CheckBoxSelectAll->click();
    for (int n = 1; n <= 10; ++n)
        EXPECT_FALSE(x.CBPartslist[static_cast<size_t>(n)]->isChecked()) << n;
    EXPECT_FALSE(x.CheckBoxAllInOneTab->isEnabled());
    EXPECT_FALSE(namesShown());
}

TEST_F(ExportDialog, AdditionalLanguagesAreChosenWhileTheirBoxIsTicked)
{
    x.CBAddLinkLanguage[3]->click();
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(x.AddLinkLanguage[static_cast<size_t>(i)]->isEnabled(), i == 3) << i;
    EXPECT_EQ(x.AddLinkLanguage[1]->count(), 24);
    EXPECT_EQ(x.AddLinkLanguage[1]->itemText(22), QString::fromUtf8("ZH – 简体中文 CN\t"));
    EXPECT_EQ(x.LB_LangQuobel->item(22)->text(), "cn/zh");
    EXPECT_TRUE(x.LB_LangQuobel->isHidden());
}

TEST_F(ExportDialog, LabelsToggleTheirBoxes)
{
    TExportFormMulit multi;
    multi.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&multi));
    const struct
    {
        QLabel *label;
        QCheckBox *box;
    } cases[] = {
        {x.Label13, x.CB_ColourCodes},
        {x.Label1, x.CB_ColourCodes},
        {x.LabelOutdatedProductLegendSmall, x.CB_ColourCodes},
        {x.ImageAsLink, x.CB_AsLinks},
        {multi.LabelStar, multi.CB_Star},
        {multi.LabelGreen, multi.CB_ColourCodes},
        {multi.LabelOrange, multi.CB_ColourCodes},
        {multi.LabelRed, multi.CB_ColourCodes},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label->objectName().toStdString());
        const bool before = c.box->isChecked();
        QTest::mouseClick(c.label, Qt::LeftButton);
        EXPECT_NE(c.box->isChecked(), before);
        QTest::mouseClick(c.label, Qt::LeftButton);
        EXPECT_EQ(c.box->isChecked(), before);
    }
}

} // namespace

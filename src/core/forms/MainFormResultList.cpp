// The result list's rows and what the rest of the program asks of them: building the rows,
// the texts and colours of the cells, the look-ups by part number and the expansion rows.
#include "core/AccessoryGroups.h"
#include "core/CatalogueTables.h"
#include "core/LanguageChoice.h"
#include "core/ProductListColumns.h"
#include "core/ProductListModel.h"
#include "core/ProductRowBuilder.h"
#include "core/ProgramGlobals.h"
#include "core/forms/FormRefs.h"
#include "core/forms/MainForm.h"
#include "core/forms/ProductListView.h"
#include "core/forms/SettingsDLG.h"
#include "platform/IniFile.h"
#include "platform/TColor.h"
#include "platform/forms/ReadableFill.h"
#include "productinfo/CustomerData.h"
#include "productinfo/CustomerFiles.h"
#include "productinfo/CustomerRowSources.h"
#include "productinfo/forms/CustomerFilesPanel.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QItemSelectionModel>
#include <QLabel>
#include <QRadioButton>
#include <algorithm>

namespace {

// The customer data files' part of the rows, read from the customer folder; the window
// shows the phased-out products' legend and, once the rows stand, what the files gave.
class TMainFormRowSources : public TCustomerRowSources
{
public:
    TMainFormRowSources(TMainForm &form)
        : TCustomerRowSources(form.CustomerFiles().CustomerRowInput(), *form.FCustomerData),
          m_form(form)
    {
    }
    void ShowOutdatedLegend() override
    {
        QLabel *legend = m_form.LabelOutdatedProductLegend;
        QLabel *square = m_form.LabelOutdatedProductLegendSmall;
        const QString caption =
            (Settings ? Settings->CheckBoxOutdatedProducts->text() : QString()) + u' ';
        legend->setText(caption);
        legend->setAccessibleName(caption.trimmed());
        setLegendHeight(legend, square, kLegendHeight);
        setBackground(legend, ColorFromTColor(0x00F3EBFF));
        setBackground(square, ColorFromTColor(0x001900D0));
    }

    // Legends of height 0 take no room.
    static void setLegendHeight(QLabel *legend, QLabel *square, int height)
    {
        legend->setFixedHeight(height);
        square->setFixedHeight(height);
        legend->parentWidget()->setVisible(height > 0);
    }

private:
    static constexpr int kLegendHeight = 22;

    static void setBackground(QLabel *label, const QColor &colour)
    {
        SetReadableFill(label, colour);
    }

    TMainForm &m_form;
};

// Restores the cursor when the work ends, also by an exception.
struct TWaitCursor
{
    TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
    TWaitCursor(const TWaitCursor &) = delete;
    TWaitCursor &operator=(const TWaitCursor &) = delete;
};

// One bracket of structural changes of the list, closed also by an exception.
struct TListUpdate
{
    explicit TListUpdate(TProductListModel &model) : m(model) { m.BeginUpdate(); }
    ~TListUpdate() { m.EndUpdate(); }
    TListUpdate(const TListUpdate &) = delete;
    TListUpdate &operator=(const TListUpdate &) = delete;
    TProductListModel &m;
};

QColor labelColour(const QLabel *label)
{
    return label->palette().color(QPalette::Window);
}

} // namespace

void TMainForm::LoadProductFiltersAndAdditionalProducts()
{
    const TWaitCursor wait;
    const TCatalogueArticleTables tables = FTables->ArticleTables();

    TRowBuildOptions options;
    // A customer's PartNumbers.txt limits the list to the part numbers it names.
    THashedStringList visiblePartNumbers;
    const QString partNumbersFile =
        CustomerFiles::FindFile(CustomerFolder, QStringLiteral("PartNumbers.txt"));
    if (Settings && !partNumbersFile.isEmpty()) {
        Settings->RBLimited->show();
        Settings->RBLimited->setChecked(true);
        const TMemIniFile partNumbers(partNumbersFile);
        if (!partNumbers.LoadError().isEmpty())
            CustomerFiles().FCustomerFileProblems.append(partNumbers.LoadError());
        visiblePartNumbers =
            THashedStringList(partNumbers.ReadSectionValues(QStringLiteral("VisiblePartNumbers")));
    }
    options.Range = TProductRangeKind::None;
    if (Settings) {
        if (Settings->RBLimited->isChecked()) {
            options.Range = TProductRangeKind::Limited;
            options.VisiblePartNumbers = &visiblePartNumbers;
        } else if (Settings->WW->isChecked()) {
            options.Range = TProductRangeKind::Worldwide;
        } else {
            for (int range = 3; range <= 10; ++range) {
                if (Settings->ProductRangeButton(range)->isChecked()) {
                    options.Range = TProductRangeKind::Region;
                    options.RegionArticles = FTables->ArticlesOfRange(range);
                }
            }
        }
        options.WithOutdatedProducts = Settings->CheckBoxOutdatedProducts->isChecked();
    }
    options.QuickDelivery = &FTables->LfpOfRegion(FRegionIndex);
    options.LanguageBlock = FProductTextBlock;
    options.PackSizeLabel = GetProgramString(276);
    options.SearchKeyPanelShown = !PanelAddSearchKey->isHidden();
    options.ShowFastType = FCustomerData->FShowFastType;
    options.SearchKeys = &FCustomerData->SearchKeys();

    TMainFormRowSources sources(*this);
    TMainFormRowSources::setLegendHeight(LabelOutdatedProductLegend,
                                         LabelOutdatedProductLegendSmall, 0);
    TProductRowBuilder builder(tables, options, sources);
    FProductListModel->BeginRebuild();
    builder.Build(FProductListModel->Rows());
    FProductListModel->EndRebuild();
    CustomerFiles().ApplyCustomerRowSources(sources);

    FSalesOrgByCountry =
        BuildSalesOrgByCountry(FTables->FProgramStrings, LanguageChoice::kLanguageCount);
    CustomerFiles().ShowCustomerFileProblems();
}

QString TMainForm::ProductListGetText(const TProductData &row, int column) const
{
    TColumnTextContext context;
    context.ShowFastType = FCustomerData->FShowFastType;
    context.SearchKeys = &FCustomerData->SearchKeys();
    context.AdditionalProductsDescription = &CustomerFiles().FAdditionalProductsDescription;
    return ProductListColumnText(row, column, context);
}

TCellStyleContext TMainForm::CellStyleContext() const
{
    TCellStyleContext c;
    c.SearchKeyPanelShown = !PanelAddSearchKey->isHidden();
    c.SearchKeys = &FCustomerData->SearchKeyIndex();
    c.CustNoLegend = labelColour(LabelCustNoLegend);
    c.CustNoLegendSmall = labelColour(LabelCustNoLegendSmall);
    c.OutdatedRow = FOutdatedRowColor;
    c.OutdatedStripe = FOutdatedStripeColor;
    c.AdditionalProductsFontColor = CustomerFiles().FAdditionalProductsFontColor;
    c.AdditionalProductsBackColor = CustomerFiles().FAdditionalProductsBackColor;
    for (size_t k = 1; k <= 9; ++k) {
        c.InfoColumnColor[k] = FCustomerData->FInfoColumns[k].Color;
        c.InfoColumnDefault[k] = FCustomerData->FInfoColumns[k].EmptyValue;
    }
    c.Info4ShowAlternatives = FCustomerData->FInfoColumns[4].ShowAlternatives;
    c.Info4Shown = FCustomerData->FInfoColumns[4].Shown;
    return c;
}

QColor TMainForm::ProductListBeforeCellPaint(const TProductData &row, int column) const
{
    return ProductListCellColor(row, column, CellStyleContext());
}

TCellTextStyle TMainForm::ProductListPaintText(const TProductData &row, int column) const
{
    return ProductListTextStyle(row, column, CellStyleContext());
}

TProductNode *TMainForm::FindProductNodeByPartNo(const QString &partNo) const
{
    return FProductListModel->Rows().FindByPartNo(partNo);
}

PProductData TMainForm::FindProductByPartNo(const QString &partNo) const
{
    TProductNode *node = FindProductNodeByPartNo(partNo);
    return node ? &node->Data : nullptr;
}

QString TMainForm::GetPartNoColumnText(const TProductData &row) const
{
    return ProductListGetText(row, ProductListColumns::kPartNo);
}

QString TMainForm::ResolveCustomerPartNo(const QString &text) const
{
    return ::ResolveCustomerPartNo(text, FCustomerData->FShowFastType, FCustomerData->SearchKeys());
}

QString TMainForm::LookupAddInfo(const QString &partNo, int slot)
{
    // A message shown makes its link the message label's.
    if (slot == 0) {
        const QString link = FCustomerData->MessageLink(partNo);
        if (!link.isEmpty())
            Label_Add_Message->setProperty("Link", link);
    }
    return FCustomerData->LookupAddInfo(partNo, slot);
}

void TMainForm::SelectRowsByPartNo(const QString &partNo)
{
    QItemSelection selection;
    FProductListModel->Rows().ForEach([&](TProductNode *n) {
        if (n->Data.PartNo == partNo) {
            const QModelIndex index = FProductListModel->IndexFromNode(n);
            if (index.isValid())
                selection.select(index, index);
        }
        return true;
    });
    ProductList->selectionModel()->select(selection,
                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

TProductNode *TMainForm::FocusedProductNode() const
{
    return FProductListModel->NodeFromIndex(ProductList->currentIndex());
}

QString TMainForm::GetAccessoryGroupText(const QString &groupId) const
{
    return AccessoryGroupText(groupId, FTables->FAccGroupIdTable, FTables->FAccTextTable,
                              FNodeNameColumn);
}

TProductNode *TMainForm::AddGroupRow(TProductNode *parent, const QString &caption, int count)
{
    TProductData d;
    d.TypeCode = caption + QStringLiteral(" [") + QString::number(count) + u']';
    d.IsGroupRow = true;
    return FProductListModel->AddRow(parent, std::move(d));
}

TProductNode *TMainForm::AddChildRow(TProductNode *group, const QString &typeCode,
                                     const QString &partNo, const QString &packingUnit,
                                     const QString &description, bool force)
{
    const TProductNode *found = FindProductNodeByPartNo(partNo);
    if (!found && !force)
        return nullptr;
    TProductData d;
    if (found) {
        d = found->Data;
        if (!typeCode.isEmpty())
            d.TypeCode = typeCode;
        if (!packingUnit.isEmpty())
            d.PackingUnit = packingUnit;
    } else {
        d.TypeCode = typeCode;
        d.PackingUnit = packingUnit;
        d.Description = description;
    }
    d.PartNo = partNo;
    d.IsGroupRow = false;
    d.IsChildRow = true;
    const bool expandable = !d.AccLinkIds.isEmpty();
    TProductNode *child = FProductListModel->AddRow(group, std::move(d));
    child->HasPlaceholder = expandable;
    return child;
}

void TMainForm::ProductListExpanding(const QModelIndex &index)
{
    TProductNode *row = FProductListModel->NodeFromIndex(index);
    if (!row)
        return;
    if (row != FocusedProductNode()) {
        const QModelIndex first = index.siblingAtColumn(0);
        ProductList->selectionModel()->setCurrentIndex(first, QItemSelectionModel::ClearAndSelect |
                                                                  QItemSelectionModel::Rows);
        ProductListClick();
    }
    const QString linkIds = row->Data.AccLinkIds;
    if (row->Data.IsGroupRow || linkIds.isEmpty())
        return;

    const TWaitCursor wait;
    // The spare parts are asked for before the rows change, so that the list stays whole
    // while it repaints during the request; a failed request leaves the row without
    // children, as the rebuild would have.
    std::optional<QStringList> spareParts;
    const QPersistentModelIndex expanded(index);
    try {
        spareParts = QuerySpareParts(*row);
    } catch (...) {
        if (TProductNode *still = FProductListModel->NodeFromIndex(expanded)) {
            FProductListModel->DeleteChildren(still);
            still->HasPlaceholder = false;
        }
        throw;
    }
    // The row may have gone while the request ran (a filter timer, a rebuild).
    row = FProductListModel->NodeFromIndex(expanded);
    if (!row)
        return;
    const TListUpdate update(*FProductListModel);
    // Children are rebuilt at every expansion.
    FProductListModel->DeleteChildren(row);
    row->HasPlaceholder = false;
    if (spareParts)
        AddSparePartRows(row, *spareParts);
    for (const TAccessoryGroup &group :
         AccessoryGroupsOf(linkIds, FTables->FAccGroupArticlesTable)) {
        TProductNode *groupRow =
            AddGroupRow(row, GetAccessoryGroupText(group.GroupId), group.Count);
        for (const QString &partNo : group.PartNos)
            AddChildRow(groupRow, QString(), partNo, QString(), QString(), false);
    }
}

void TMainForm::RewriteProductDescriptions()
{
    const TProductDescriptions descriptions = ProductDescriptions();
    FProductListModel->Rows().ForEach([&descriptions](TProductNode *n) {
        n->Data.Description = descriptions.Rewrite(n->Data.Bnn, n->Data.Description);
        return true;
    });
}

// The selected result rows in selection (tree) order.
std::vector<const TProductData *> TMainForm::SelectedProducts() const
{
    // The selected rows from the selection's ranges: a range over every column is whole rows
    // (the list selects rows); a row of any other range counts when all its columns are
    // selected. Asking the selection row by row would walk every range for every row.
    std::vector<TProductNode *> nodes;
    const QItemSelectionModel *selection = ProductList->selectionModel();
    for (const QItemSelectionRange &range : selection->selection()) {
        const QModelIndex parent = range.parent();
        const bool wholeRows =
            range.left() == 0 && range.right() == range.model()->columnCount(parent) - 1;
        for (int row = range.top(); row <= range.bottom(); ++row) {
            if (!wholeRows && !selection->isRowSelected(row, parent))
                continue;
            if (TProductNode *n = ProductList->NodeAt(range.model()->index(row, 0, parent)))
                nodes.push_back(n);
        }
    }
    if (!std::is_sorted(nodes.begin(), nodes.end(), TProductRowStore::PrecedesInTreeOrder))
        std::sort(nodes.begin(), nodes.end(), TProductRowStore::PrecedesInTreeOrder);
    // Ranges may overlap.
    nodes.erase(std::unique(nodes.begin(), nodes.end()), nodes.end());
    std::vector<const TProductData *> rows;
    rows.reserve(nodes.size());
    for (const TProductNode *n : nodes)
        rows.push_back(&n->Data);
    return rows;
}

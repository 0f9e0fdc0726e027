// The result list's cells and expansion rows: the texts and colours of the cells, and the
// group and child rows of an expanded row.
#include "core/AccessoryGroups.h"
#include "core/CatalogueTables.h"
#include "core/LanguageChoice.h"
#include "core/ProductListColumns.h"
#include "core/ProductListModel.h"
#include "core/ProductRowBuilder.h"
#include "core/ProgramGlobals.h"
#include "core/forms/FormRefs.h"
#include "core/forms/LanguageSwitch.h"
#include "core/forms/MainForm.h"
#include "core/forms/ProductListView.h"
#include "core/forms/ResultListHandlers.h"
#include "core/forms/SearchSection.h"
#include "core/forms/SettingsDLG.h"
#include "platform/IniFile.h"
#include "platform/TColor.h"
#include "platform/forms/ReadableFill.h"
#include "platform/forms/WaitCursor.h"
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

// One bracket of structural changes of the list, closed also by an exception.
struct TListUpdate
{
    explicit TListUpdate(TProductListModel &model) : m(model) { m.BeginUpdate(); }
    ~TListUpdate() { m.EndUpdate(); }
    // A copy would call EndUpdate a second time for a single BeginUpdate.
    TListUpdate(const TListUpdate &) = delete;
    TListUpdate &operator=(const TListUpdate &) = delete;
    TProductListModel &m;
};

// Reads the colour from the legend label itself, so the cells and the legend cannot show different
// colours.
QColor labelColour(const QLabel *label)
{
    return label->palette().color(QPalette::Window);
}

} // namespace

// The context holds pointers into the customer data and customer files, not copies, and lives only
// for this call.
QString TResultListHandlers::ProductListGetText(const TProductData &row, int column) const
{
    TColumnTextContext context;
    context.ShowFastType = m_form.FCustomerData->FShowFastType;
    context.SearchKeys = &m_form.FCustomerData->SearchKeys();
    context.AdditionalProductsDescription = &m_form.CustomerFiles().FAdditionalProductsDescription;
    return ProductListColumnText(row, column, context);
}

// Gathers the present colours and settings for one cell. It is built anew for each colour or text
// style asked for, so a change shows at the next repaint, and anything added here must stay cheap.
TCellStyleContext TResultListHandlers::CellStyleContext() const
{
    TCellStyleContext c;
    c.SearchKeyPanelShown = !m_form.PanelAddSearchKey->isHidden();
    c.SearchKeys = &m_form.FCustomerData->SearchKeyIndex();
    c.CustNoLegend = labelColour(m_form.LabelCustNoLegend);
    c.CustNoLegendSmall = labelColour(m_form.LabelCustNoLegendSmall);
    c.OutdatedRow = m_form.FOutdatedRowColor;
    c.OutdatedStripe = m_form.FOutdatedStripeColor;
    c.AdditionalProductsFontColor = m_form.CustomerFiles().FAdditionalProductsFontColor;
    c.AdditionalProductsBackColor = m_form.CustomerFiles().FAdditionalProductsBackColor;
    // Information columns are numbered from 1 to 9; entry 0 is not filled.
    for (size_t k = 1; k <= 9; ++k) {
        c.InfoColumnColor[k] = m_form.FCustomerData->FInfoColumns[k].Color;
        c.InfoColumnDefault[k] = m_form.FCustomerData->FInfoColumns[k].EmptyValue;
    }
    c.Info4ShowAlternatives = m_form.FCustomerData->FInfoColumns[4].ShowAlternatives;
    c.Info4Shown = m_form.FCustomerData->FInfoColumns[4].Shown;
    return c;
}

// Cell colour and text style are worked out from the same kind of context, so both follow the same
// settings.
QColor TResultListHandlers::ProductListBeforeCellPaint(const TProductData &row, int column) const
{
    return ProductListCellColor(row, column, CellStyleContext());
}

TCellTextStyle TResultListHandlers::ProductListPaintText(const TProductData &row, int column) const
{
    return ProductListTextStyle(row, column, CellStyleContext());
}

QString TResultListHandlers::GetAccessoryGroupText(const QString &groupId) const
{
    return AccessoryGroupText(groupId, m_form.FTables->FAccGroupIdTable,
                              m_form.FTables->FAccTextTable, m_form.Language().FNodeNameColumn);
}

// The caption "Seals" with a count of 3 becomes "Seals [3]". The number is the one passed in, not
// a count of the child rows added later. The other fields keep their defaults, so the row has no
// link ids of its own to expand.
TProductNode *TResultListHandlers::AddGroupRow(TProductNode *parent, const QString &caption,
                                               int count)
{
    TProductData d;
    d.TypeCode = caption + QStringLiteral(" [") + QString::number(count) + u']';
    d.IsGroupRow = true;
    return m_form.FProductListModel->AddRow(parent, std::move(d));
}

// A part number found in the result list gives the child a copy of that row's data, in which a
// non-empty type code or packing unit replaces the copied one. The description is used only when
// nothing was found. An unknown part number adds no row and returns null unless force is set.
TProductNode *TResultListHandlers::AddChildRow(TProductNode *group, const QString &typeCode,
                                               const QString &partNo, const QString &packingUnit,
                                               const QString &description, bool force)
{
    const TProductNode *found = m_form.Search().FindProductNodeByPartNo(partNo);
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
    // The copied row may itself be a child row or carry other flags, so both are set afresh for
    // the new place.
    d.IsGroupRow = false;
    d.IsChildRow = true;
    // Must be read before the data is moved into the model on the next line.
    const bool expandable = !d.AccLinkIds.isEmpty();
    TProductNode *child = m_form.FProductListModel->AddRow(group, std::move(d));
    // A row with link ids can be opened although its children do not exist yet; they are created
    // when ProductListExpanding runs for it.
    child->HasPlaceholder = expandable;
    return child;
}

// Fills a row with its spare parts and accessory groups at the moment it is opened. The request
// for the spare parts may let other events run, so the row is looked up again afterwards instead
// of trusting the old pointer.
void TResultListHandlers::ProductListExpanding(const QModelIndex &index)
{
    TProductNode *row = m_form.FProductListModel->NodeFromIndex(index);
    if (!row)
        return;
    // Opening a row that does not have the focus first makes it the only selected row and shows
    // its article, so the details belong to the row being opened.
    if (row != m_form.Search().FocusedProductNode()) {
        const QModelIndex first = index.siblingAtColumn(0);
        m_form.ProductList->selectionModel()->setCurrentIndex(
            first, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        ProductListClick();
    }
    // Kept as a copy because it is still needed after the request, when the node it came from may
    // no longer exist.
    const QString linkIds = row->Data.AccLinkIds;
    // Group rows received their children when they were created, and deleting those here would
    // leave the group empty.
    if (row->Data.IsGroupRow || linkIds.isEmpty())
        return;

    const TWaitCursor wait;
    // The spare parts are asked for before the rows change, so that the list stays whole
    // while it repaints during the request; a failed request leaves the row without
    // children, as the rebuild would have.
    std::optional<QStringList> spareParts;
    // A persistent index follows its row when rows are inserted or removed and becomes invalid
    // when the row is deleted, which a plain index or node pointer would not show.
    const QPersistentModelIndex expanded(index);
    try {
        spareParts = QuerySpareParts(*row);
    } catch (...) {
        // The old pointer may be stale here as well, so the row is looked up again before it is
        // changed. The exception is then passed on to the caller.
        if (TProductNode *still = m_form.FProductListModel->NodeFromIndex(expanded)) {
            m_form.FProductListModel->DeleteChildren(still);
            still->HasPlaceholder = false;
        }
        throw;
    }
    // The row may have gone while the request ran (a filter timer, a rebuild).
    row = m_form.FProductListModel->NodeFromIndex(expanded);
    if (!row)
        return;
    // Opened only after the request, so the list is not held in an unfinished update while
    // waiting. It closes when the method is left, after the last group has been added.
    const TListUpdate update(*m_form.FProductListModel);
    // Children are rebuilt at every expansion.
    m_form.FProductListModel->DeleteChildren(row);
    row->HasPlaceholder = false;
    // No value means that no spare-parts group is wanted. The group is added first and therefore
    // stands above the accessory groups.
    if (spareParts)
        AddSparePartRows(row, *spareParts);
    for (const TAccessoryGroup &group :
         AccessoryGroupsOf(linkIds, m_form.FTables->FAccGroupArticlesTable)) {
        TProductNode *groupRow =
            AddGroupRow(row, GetAccessoryGroupText(group.GroupId), group.Count);
        // Not forced, so part numbers missing from the result list are skipped. The empty texts
        // leave the found article's own type code and packing unit in place.
        for (const QString &partNo : group.PartNos)
            AddChildRow(groupRow, QString(), partNo, QString(), QString(), false);
    }
}

// The look-ups by part number that the rest of the program calls, and the rows they select.
#include "core/ProductListColumns.h"
#include "core/ProductListModel.h"
#include "core/forms/MainForm.h"
#include "core/forms/ProductListView.h"
#include "core/forms/ResultListHandlers.h"
#include "core/forms/SearchSection.h"
#include "productinfo/CustomerData.h"
#include "services/ConfiguratorActions.h"

#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>

TProductNode *TSearchSection::FindProductNodeByPartNo(const QString &partNo) const
{
    return m_form.FProductListModel->Rows().FindByPartNo(partNo);
}

// The result points into the row's own data, so it can be used just as long as that node exists; a
// part number without a row gives null.
PProductData TSearchSection::FindProductByPartNo(const QString &partNo) const
{
    TProductNode *node = FindProductNodeByPartNo(partNo);
    return node ? &node->Data : nullptr;
}

QString TSearchSection::GetPartNoColumnText(const TProductData &row) const
{
    return m_form.ResultList().ProductListGetText(row, ProductListColumns::kPartNo);
}

QString TSearchSection::ResolveCustomerPartNo(const QString &text) const
{
    // The leading :: picks the free function. Inside the class the bare name would find this
    // one-argument member instead.
    return ::ResolveCustomerPartNo(text, m_form.FCustomerData->FShowFastType,
                                   m_form.FCustomerData->SearchKeys());
}

QString TSearchSection::LookupAddInfo(const QString &partNo, int slot)
{
    // A message shown makes its link the message label's.
    if (slot == 0) {
        // Done for slot 0 alone, and an empty link leaves the label's earlier Link property as it
        // was.
        const QString link = m_form.FCustomerData->MessageLink(partNo);
        if (!link.isEmpty())
            m_form.Label_Add_Message->setProperty("Link", link);
    }
    return m_form.FCustomerData->LookupAddInfo(partNo, slot);
}

void TSearchSection::SelectRowsByPartNo(const QString &partNo)
{
    // Several rows can carry the same part number, so the matches are gathered first and selected
    // in one call. The comparison is exact, including case.
    QItemSelection selection;
    m_form.FProductListModel->Rows().ForEach([&](TProductNode *n) {
        if (n->Data.PartNo == partNo) {
            const QModelIndex index = m_form.FProductListModel->IndexFromNode(n);
            if (index.isValid())
                selection.select(index, index);
        }
        return true;
    });
    // Select without Clear adds to the rows already selected, and Rows widens each index to its
    // whole row. Without a match nothing changes; the current row is not moved either way.
    m_form.ProductList->selectionModel()->select(selection, QItemSelectionModel::Select |
                                                                QItemSelectionModel::Rows);
}

TProductNode *TSearchSection::FocusedProductNode() const
{
    return m_form.FProductListModel->NodeFromIndex(m_form.ProductList->currentIndex());
}

QString TSearchSection::GetEditID2IfVisible(const QString &Separator) const
{
    // isHidden is true just for a field hidden explicitly, so EditID2 still counts as shown while
    // its window is not on screen yet.
    return ConfiguratorActions::Id2IfVisible(Separator, !m_form.EditID2->isHidden(),
                                             m_form.EditID2->text());
}

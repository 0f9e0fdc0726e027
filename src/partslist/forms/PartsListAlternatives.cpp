/*
 * Walks through the selected rows of the current parts list and asks about each one whose article
 * has alternatives. The answer is turned into applications, and for each of them the main window
 * is made to search the alternative, so that the ordinary exchange and hand-over commands find it
 * as the selected article. Remark and quantity are written afterwards into the row that resulted.
 * A watch on the model's insert signal reports where a new row landed, and the visit is told of
 * rows inserted directly below so that it continues behind them.
 */
#include "partslist/forms/PartsListAlternatives.h"

#include "core/forms/FormRefs.h"
#include "core/forms/LanguageSwitch.h"
#include "core/forms/MainForm.h"
#include "core/forms/MessageDialogs.h"
#include "core/forms/SearchSection.h"
#include "partslist/Alternatives.h"
#include "partslist/PartsListModel.h"
#include "partslist/forms/PartsListCommands.h"
#include "partslist/forms/UnitAlternativeForm.h"
#include "partslist/forms/UnitEditableListView.h"
#include "partslist/forms/UnitPartsList.h"
#include "productinfo/CustomerData.h"
#include "productinfo/forms/ArticleDetailPanel.h"

#include <QItemSelectionModel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QToolButton>

namespace {

QString header(const TPartsListModel &model, int column)
{
    return model.headerData(column, Qt::Horizontal).toString();
}

} // namespace

// Only the reference is kept, so the form must outlive this object.
TPartsListAlternatives::TPartsListAlternatives(TPartListForm &form) : m_form(form) {}

void TPartsListAlternatives::Run()
{
    if (!MainForm || !OnFirstUse(FormAlternative))
        return;
    TMainForm &m = *MainForm;
    TFormAlternative &dialog = *FormAlternative;
    const int list = m_form.CurrentList();
    TEditableListView *view = m_form.ListView(list);
    TPartsListModel &model = *m_form.Model(list);
    const QString column4 = m.FCustomerData->InfoColumnCaption(4);

    // Cleared before the check of the selection, so no text of an earlier run stays behind even
    // when this one ends at once.
    for (const TFormAlternative::TAlternativeArea &a : dialog.Areas)
        a.Difference->clear();
    if (view->SelectedCount() == 0) {
        const Alternatives::TMessage message =
            Alternatives::NoSelectionMessage(m.Language().GetProgramString(275), column4);
        MessageDialogs::Show(&m_form, MessageDialogs::Kind::Warning, message.Title, message.Text);
        return;
    }

    Alternatives::TTexts texts;
    texts.PUCaption = header(model, PartsListColumn::PU);
    texts.RemarksCaption = header(model, PartsListColumn::Remarks);
    texts.Column4Description = column4;
    texts.Compare = m.Language().GetProgramString(47);
    texts.Replace = m.Language().GetProgramString(249);
    texts.With = m.Language().GetProgramString(250);
    texts.Insert = m.Language().GetProgramString(251);
    texts.After = m.Language().GetProgramString(252);
    texts.Skip = m.Language().GetProgramString(271);
    texts.SkipAll = m.Language().GetProgramString(272);
    // isHidden asks for the button's own state; isVisible would also be false while a parent is
    // hidden.
    texts.CadCompareVisible = !m.BtnCADCompare->isHidden();
    texts.CadCompareHint = m.BtnCADCompare->toolTip();
    const Alternatives::TArticleTexts articles{
        [&m](const QString &partNo) { return m.PartsListCommands().GetBNNForPartNo(partNo); },
        [&m](const QString &partNo) { return m.PartsListCommands().GetPUForPartNo(partNo); }};
    // Asked once for the whole run. Without the picture package each picture is a null image.
    const bool pictures = m.Language().FPackages.Pictures.available();
    const auto picture = [&m, pictures](const QString &partNo) {
        return pictures ? m.Language().FPackages.Pictures.LoadArchivePicture(
                              TPicturePackage::Kind::Picture, partNo)
                        : QImage();
    };

    // The row an application lands on: the replaced row, or the row inserted for it.
    int index = -1;
    int inserted = -1;
    const QMetaObject::Connection watch =
        QObject::connect(&model, &QAbstractItemModel::rowsInserted,
                         [&inserted](const QModelIndex &, int first, int) { inserted = first; });
    // The watch writes to a local variable through a reference, so it must be cut before that
    // variable goes. The guard does this on every way out, also when a conversion error leaves the
    // loop.
    const auto disconnect = qScopeGuard([&watch] { QObject::disconnect(watch); });

    Alternatives::TVisit visit;
    // A row takes part if it is selected, its article is found and the article's additional text 4
    // is not empty.
    const auto takesPart = [&](int i) {
        if (!view->selectionModel()->isRowSelected(i, QModelIndex()))
            return false;
        const TProductData *record =
            m.Search().FindProductByPartNo(model.Row(i).SubItems[SubItem::PartNo]);
        return record && !record->AddInfo[4].isEmpty();
    };
    // The count is asked again on each turn because insertions make the list longer.
    while ((index = visit.Next(model.Count(), takesPart)) >= 0) {
        // A copy, because the exchange below changes the row in the model while partNo still
        // refers to this one.
        const TPartsListRow row = model.Row(index);
        const QString &partNo = row.SubItems[SubItem::PartNo];
        texts.Difference = m.FCustomerData->FInfoColumns[5].ShowAlternatives
                               ? m.Search().LookupAddInfo(partNo, 5)
                               : QString();
        // The record is used without a check here, relying on takesPart having accepted this row.
        const Alternatives::TDialog filled = Alternatives::Fill(
            row, m.Search().FindProductByPartNo(partNo)->AddInfo[4], texts, articles);
        std::array<QImage, 3> alternativePictures;
        for (size_t k = 0; k < filled.Areas.size(); ++k) {
            if (filled.Areas[k].Shown)
                alternativePictures[k] = picture(filled.Areas[k].PartNo);
        }
        dialog.ShowRow(filled, picture(partNo), alternativePictures);
        const int result = dialog.Ask(&m);
        if (result == Alternatives::Result::SkipAll) {
            visit.End();
            break;
        }

        for (const Alternatives::TApplication &a :
             Alternatives::Applications(result, filled, dialog.Quantities(),
                                        dialog.EditAlternativeRemark->text(), column4)) {
            const Alternatives::TArea &area = filled.Areas[static_cast<size_t>(a.Alternative)];
            // The old selection has to go before the search, since the hand-over takes the
            // articles selected in the result list. The type text is set after the search, because
            // the hand-over reads it from the input field.
            m.ProductList->selectionModel()->clearSelection();
            m.ProductListClick();
            m.Search().SearchProduct(area.PartNo, true, false);
            m.EditID1->setText(area.TypeText);
            m.Detail().ShowArticleDetails(false);
            if (a.Replace) {
                // A replaced row keeps its place, so index stays valid for the texts below.
                m.PartsListCommands().ExchangeInPartsList(index);
            } else {
                // Reset before each hand-over, so that -1 afterwards means nothing was inserted.
                // Remark and quantity are then skipped, as they would otherwise land on the row
                // above.
                inserted = -1;
                m.PartsListCommands().Add2PartsListNew(list, index, true, false);
                if (inserted < 0)
                    continue;
                // The visit goes on after a row inserted right below; a row appended
                // elsewhere is not selected and is passed over anyway.
                if (inserted == index + 1)
                    visit.Inserted();
                // The next alternative goes below this one, which keeps their order: starting from
                // row 4, two insertions land on rows 5 and 6.
                index = inserted;
            }
            model.SetText(index, PartsListColumn::Remarks, a.Remark);
            model.SetText(index, PartsListColumn::Quantity, a.Quantity);
        }
    }

    if (!visit.FoundAlternatives()) {
        const Alternatives::TMessage message = Alternatives::NoneFoundMessage(
            view->SelectedCount(), m.Language().GetProgramString(274),
            m.Language().GetProgramString(273));
        MessageDialogs::Show(&m_form, MessageDialogs::Kind::Warning, message.Title, message.Text);
    }
}

/*
 * Exchanges the current list with another program through the clipboard. Export turns the rows
 * into lines, puts them on the clipboard and then opens the instruction dialog. Import runs the
 * dialog first, reads the clipboard once it is accepted and appends one row per line. To complete
 * a row it drives the main window as a user would: search the part, fill the edit fields, show the
 * article, then read back what the window displays. Importing therefore changes the article shown
 * there, and the order of these steps matters.
 */
#include "partslist/forms/PartsListWemtal.h"

#include "core/ClipboardPort.h"
#include "core/ProductRows.h"
#include "core/SearchText.h"
#include "core/forms/ClipboardActions.h"
#include "core/forms/FormRefs.h"
#include "core/forms/MainForm.h"
#include "core/forms/MessageDialogs.h"
#include "core/forms/SearchSection.h"
#include "partslist/PartsListModel.h"
#include "partslist/WemtalExchange.h"
#include "partslist/forms/ExportImportDialogForm.h"
#include "partslist/forms/PartsListCommands.h"
#include "partslist/forms/UnitPartsList.h"
#include "platform/Exceptions.h"
#include "platform/forms/WaitCursor.h"
#include "productinfo/forms/ArticleDetailPanel.h"
#include "services/forms/BasketTransfer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>

namespace {

// What the main window shows of the article it has just shown.
WemtalExchange::TShownArticle shownArticle(const TMainForm &main)
{
    WemtalExchange::TShownArticle shown;
    shown.StrokeText = main.Edit_X->text();
    shown.ID2Visible = !main.EditID2->isHidden();
    shown.ID2Text = main.EditID2->text();
    // The button may not exist; the delivery date then keeps its default.
    if (main.Detail().BtnDeliveryDate)
        shown.DeliveryDate = main.Detail().BtnDeliveryDate->text();
    const auto label = [&main](int k) {
        return main.Detail().Label_Add_Info[static_cast<size_t>(k)];
    };
    // Labels 1 and 2 only report whether they show some text, while 3 to 9 pass their text on.
    // Missing labels are skipped, and label numbers serve directly as array indexes.
    shown.AddInfo1Shown = label(1) && !label(1)->text().isEmpty();
    shown.AddInfo2Shown = label(2) && !label(2)->text().isEmpty();
    for (int k = 3; k <= 9; ++k) {
        if (label(k))
            shown.AddInfoCaptions[static_cast<size_t>(k)] = label(k)->text();
    }
    return shown;
}

} // namespace

void TPartsListWemtal::ExportToWemtalClick()
{
    TMainForm *main = m_form.MainWindow();
    const TPartsListModel *model = m_form.Model(m_form.CurrentList());
    if (!main || model->Count() == 0)
        return;
    const QStringList lines = WemtalExchange::ExportLines(model->Rows());
    main->Basket().HTMLMemo = lines;
    // The program's own copy: the clipboard monitor does not search it.
    main->Clipboard().CopyTextToClipboard(lines.join(QStringLiteral("\r\n")), true);
    // The lines are already on the clipboard, so they can be pasted while the instructions are
    // open. Without a dialog the export is still complete.
    if (TWemtalImportExport *dialog = main->PartsListCommands().WemtalDialog()) {
        dialog->PrepareExport();
        dialog->Run(&m_form);
    }
}

void TPartsListWemtal::ImportFromWemtalClick()
{
    TMainForm *main = m_form.MainWindow();
    // A missing main window gives a null dialog, so the single test below covers both before main
    // is used.
    TWemtalImportExport *dialog = main ? main->PartsListCommands().WemtalDialog() : nullptr;
    if (!dialog || !main->Clipboard().FClipboardPort)
        return;
    dialog->PrepareImport();
    if (!dialog->Run(&m_form))
        return;

    const TWaitCursor wait(&m_form);
    // Cleared before the clipboard is checked, so the memo is emptied even when there is no text
    // to import.
    main->Basket().HTMLMemo.clear();
    const IClipboardPort &clipboard = *main->Clipboard().FClipboardPort;
    if (!clipboard.HasText())
        return;
    // Read no further than the line count allows: a huge text inserts nothing.
    const std::vector<WemtalExchange::TImportLine> lines =
        WemtalExchange::ReadImport(clipboard.Text());
    TPartsListModel *model = m_form.Model(m_form.CurrentList());
    int inserted = 0;
    try {
        for (const WemtalExchange::TImportLine &line : lines) {
            // The search comes first because it decides the focused node; the line's own stroke
            // and IDs are entered afterwards, over whatever the fields held.
            main->Search().SearchProduct(line.PartNo, false, false);
            main->Edit_X->setText(SearchText::GetStrokeFromTypeCode(line.ID1));
            if (!main->EditID1->isHidden())
                main->EditID1->setText(line.ID1);
            main->EditID2->setText(line.ID2);
            // Counted anew for each row: a list of three rows gets positions 4, 5 and so on.
            const int position = model->Count() + 1;
            if (const TProductNode *node = main->Search().FocusedProductNode()) {
                // The record is copied before the article is displayed, so the row does not depend
                // on the node afterwards. ShowArticleDetails must precede shownArticle, which
                // reads the labels it fills.
                const TProductData record = node->Data;
                main->Detail().ShowArticleDetails(false);
                model->AppendRow(
                    WemtalExchange::CatalogueRow(line, record, shownArticle(*main), position));
            } else {
                model->AppendRow(WemtalExchange::PlainRow(line, position));
            }
            // Counted only after the append: if the third line fails, the message reports 2.
            ++inserted;
        }
    } catch (const std::exception &e) {
        // The rows inserted so far stay; the user learns where it stopped.
        const auto *own = dynamic_cast<const Exception *>(&e);
        MessageDialogs::Show(&m_form, MessageDialogs::Kind::Warning,
                             QApplication::applicationDisplayName(),
                             WemtalExchange::ImportStoppedMessage(
                                 inserted, own ? own->Message() : QString::fromUtf8(e.what())));
    }
}

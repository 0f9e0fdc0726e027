/*
 * Turns the current parts list into an HTML table and tab-separated text, places both on the
 * clipboard and can pass the HTML on to a document or a mail. Run drives the steps in a fixed
 * order: it sets up the dialog, waits for the user, reads the options back from the widgets,
 * gathers captions and link data from the main window and feeds them all to the exporter. The
 * button that closed the dialog decides only what happens after the clipboard has been filled. The
 * list's model is only read.
 */
#include "partslist/forms/PartsListFormattedCopy.h"

#include "app/PardexApplication.h"
#include "core/ClipboardBuffers.h"
#include "core/forms/ActionIcons.h"
#include "core/forms/ClipboardActions.h"
#include "core/forms/LanguageSwitch.h"
#include "core/forms/MainForm.h"
#include "core/forms/ResultFilters.h"
#include "core/forms/SearchSection.h"
#include "partslist/PartsListModel.h"
#include "partslist/forms/ExportDialogCaptions.h"
#include "partslist/forms/SmartTabs.h"
#include "partslist/forms/UnitEditableListView.h"
#include "partslist/forms/UnitExportForm.h"
#include "partslist/forms/UnitPartsList.h"
#include "platform/Exceptions.h"
#include "platform/forms/ComponentIndex.h"
#include "platform/forms/WaitCursor.h"
#include "productinfo/CustomerData.h"
#include "productinfo/OfficeHandOver.h"
#include "productinfo/forms/ArticleDetailPanel.h"
#include "productinfo/forms/WindowQuickData.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <optional>

namespace {

// Quick data is asked for only for lists shorter than this: one request per row.
constexpr int kMaxRowsWithQuickData = 100;
constexpr int kCopyDialogWidth = 375;

// Answers the exporter's questions about articles from the main window, so that the exporter needs
// no knowledge of the forms. It keeps a plain reference and must not outlive the main form; Run
// creates it on the stack for a single export.
class WindowLookup : public IListExportLookup
{
public:
    explicit WindowLookup(const TMainForm &mainForm) : m_form(mainForm) {}
    const TProductData *FindProductByPartNo(const QString &partNo) const override
    {
        return m_form.Search().FindProductByPartNo(partNo);
    }
    bool IsOutdatedProduct(const QString &partNo) const override
    {
        return m_form.Detail().IsOutdatedProduct(partNo);
    }

private:
    const TMainForm &m_form;
};

} // namespace

// Shown and hidden states are set explicitly, because the same dialog class also serves the
// workbook export, which offers other options.
void TPartsListFormattedCopy::PrepareDialog(const TMainForm &mainForm, TExportForm &x, int rows,
                                            int selected)
{
    const QString copy = mainForm.Language().GetProgramString(28);
    x.setWindowTitle(copy);
    x.ButtonExportOK->setText(copy);
    x.ButtonExportOK->setAccessibleName(copy);
    x.ButtonExportOK->setIcon(ActionIcons::Tile(QStringLiteral("\u29C9")));
    x.ButtonWord->show();
    x.ButtonOutlook->show();
    for (QWidget *w : std::initializer_list<QWidget *>{
             x.CBTypeLink, x.CB_QuickData_SingleCell, x.CBQRCodeTypeWanted, x.CBQRCodePartNoWanted,
             x.CBQRCodeLinksWanted, x.Image1, x.CBMultiLine, x.ImageQRCode})
        w->hide();
    // A list of 99 rows still offers quick data, one of 100 does not.
    const bool quickData = rows < kMaxRowsWithQuickData;
    x.CB_QuickData->setVisible(quickData);
    // Options reads this box whether it is visible or not, so a leftover tick would still start
    // one request per row of a long list.
    if (!quickData)
        x.CB_QuickData->setChecked(false);
    x.CBBasketLink->show();
    x.CBSelItemsOnly->show();
    // The caption ends with the number of selected rows in brackets; three selected rows add "
    // [3]".
    ExportDialogCaptions::Set(x.CBSelItemsOnly,
                              mainForm.Filters().NoOfItemsInProductList->toolTip() +
                                  QStringLiteral(" [") + QString::number(selected) + u']');
    x.CBWithTableHeader->show();
    // The parts-list group of the workbook export is not part of the copy.
    x.GroupBoxSelAll4Export->hide();
    x.SetClientWidth(kCopyDialogWidth);
    x.SetOkButtonCentred(false);

    ExportDialogCaptions::PictureBoxes(x, mainForm);
    const QString photo = ExportDialogCaptions::MainLabel(mainForm, "LabelPhoto");
    // Built from the dialog's current texts, so with boxes named "Small" and "Symbol" and the
    // label "Photo" it reads "Photo + Small + Symbol as Link".
    const QString asLinks = photo + QStringLiteral(" + ") + x.CB_Photo_SMALL->text() +
                            QStringLiteral(" + ") + x.CB_Symbol->text() +
                            QStringLiteral(" as Link");
    x.CB_AsLinks->setToolTip(asLinks);
    x.CB_AsLinks->setAccessibleName(asLinks);
    x.ImageAsLink->setToolTip(asLinks);
    x.ImageAsLink->setAccessibleName(asLinks);
}

// Takes a snapshot of the widgets, so it has to run after the user has closed the dialog and
// before the dialog is set up again.
TListExportOptions TPartsListFormattedCopy::Options(const TExportForm &x)
{
    TListExportOptions o;
    for (int i = 0; i < x.CBExport->count(); ++i) {
        const QListWidgetItem *item = x.CBExport->item(i);
        // The column number comes from the item's user data, not from its position, so the entries
        // may stand in another order than the model's columns. Unticked columns are passed on too,
        // marked false.
        o.Columns.append({item->data(Qt::UserRole).toInt(), item->checkState() == Qt::Checked});
    }
    // Ends at the smaller of the two counts; a link kind without an entry in the box keeps the
    // value the options start with.
    for (int k = 0; k < ListLinkKind::Count && k < x.CBExportLinks->count(); ++k)
        o.Links[static_cast<size_t>(k)] = x.CBExportLinks->item(k)->checkState() == Qt::Checked;
    // The widget arrays are read from index 1 to 4, the options are filled from 0 to 3: box 3 goes
    // into Languages[2].
    for (int j = 1; j <= 4; ++j) {
        TListExportLanguage &l = o.Languages[static_cast<size_t>(j - 1)];
        const QComboBox *list = x.AddLinkLanguage[static_cast<size_t>(j)];
        l.Checked = x.CBAddLinkLanguage[static_cast<size_t>(j)]->isChecked();
        l.ItemText = list->currentText();
        // The path list runs parallel to the combo box, entry by entry. With no language chosen
        // the index is -1, item() returns null and Path keeps its initial value.
        if (const QListWidgetItem *path = x.LB_LangQuobel->item(list->currentIndex()))
            l.Path = path->text();
    }
    o.PhotoBig = x.CB_Photo_BIG->isChecked();
    o.PhotoSmall = x.CB_Photo_SMALL->isChecked();
    o.Symbol = x.CB_Symbol->isChecked();
    o.AsLinks = x.CB_AsLinks->isChecked();
    o.QuickData = x.CB_QuickData->isChecked();
    o.WithTableHeader = x.CBWithTableHeader->isChecked();
    o.WithLineNumbers = x.CBWithLineNumbers->isChecked();
    o.ColourCodes = x.CB_ColourCodes->isChecked();
    o.BasketLink = x.CBBasketLink->isChecked();
    o.SelItemsOnly = x.CBSelItemsOnly->isChecked();
    return o;
}

// Relies on Run having left already when the current list has no model; the pointer is used here
// without another test.
TListExportCaptions TPartsListFormattedCopy::Captions(const TMainForm &mainForm) const
{
    TListExportCaptions c;
    c.Photo = ExportDialogCaptions::MainLabel(mainForm, "LabelPhoto");
    c.Drawing = ExportDialogCaptions::MainLabel(mainForm, "LabelDrawing");
    c.Symbol = ExportDialogCaptions::MainLabel(mainForm, "LabelSymbol");
    const TPartsListModel *model = m_window.Model(m_window.CurrentList());
    // The headings come from the model, so the copied table names its columns as the window does.
    for (int k = 0; k < static_cast<int>(c.Columns.size()); ++k)
        c.Columns[static_cast<size_t>(k)] = model->headerData(k, Qt::Horizontal).toString();
    c.Links = ExportDialogCaptions::MainLabel(mainForm, "LnkLabelAccessories");
    c.Add2Basket = mainForm.Language().GetProgramString(25);
    // Lists are counted from 1 and tabs from 0, so list 2 has the caption of tab 1.
    c.TabText = m_window.SmartTabs->TabCaption(m_window.CurrentList() - 1);
    return c;
}

void TPartsListFormattedCopy::Run(TMainForm &mainForm, TExportForm &x)
{
    // 1. Nothing to copy from an empty list.
    const int list = m_window.CurrentList();
    const TPartsListModel *model = m_window.Model(list);
    if (!model || model->Count() == 0)
        return;
    TEditableListView *view = m_window.ListView(list);
    // Fetched once before the dialog opens: the count goes into the dialog's caption, and the same
    // rows are marked for the exporter afterwards.
    const std::vector<int> selectedRows = view->SelectedRows();

    // 2.-3. The export dialog, set up for the list and placed over the main window.
    PrepareDialog(mainForm, x, model->Count(), static_cast<int>(selectedRows.size()));
    // Has to follow PrepareDialog, which sets the width that the centring is computed from.
    x.move(mainForm.frameGeometry().center() - QPoint(x.width() / 2, x.height() / 2));
    mainForm.MoveFormIntoWorkArea(&x);
    x.KeepAbove(&m_window);
    const int result = x.exec();
    // Closing the dialog in another way gives none of these results and leaves before the
    // clipboard is touched.
    if (result != TExportForm::kResultCopy && result != TExportForm::kResultWord &&
        result != TExportForm::kResultOutlook)
        return;
    // Kept in an optional so that the wait cursor can be ended early, ahead of an error message;
    // otherwise it ends with the method.
    std::optional<TWaitCursor> wait;
    wait.emplace();

    // 4.-10. The chosen options, the captions and what the rows' texts are made from.
    const TListExportOptions options = Options(x);
    const TListExportCaptions captions = Captions(mainForm);
    TListExportContext context;
    context.Links = mainForm.Detail().LinkContext();
    context.IconFolder = ClipboardBuffers::IconFolder();
    context.InfoLoaded = mainForm.FCustomerData->InfoColumnsShown();
    context.Info4ShowAlternatives = mainForm.FCustomerData->FInfoColumns[4].ShowAlternatives;
    context.Palette = QGuiApplication::palette();
    const WindowLookup lookup(mainForm);
    TRowsQuickData quickData(mainForm);
    // One flag for each row of the model: with five rows, of which 1 and 3 are selected, the flags
    // are false, true, false, true, false. The exporter receives all rows with these flags, and
    // the option SelItemsOnly separately.
    std::vector<bool> selected(static_cast<size_t>(model->Count()), false);
    for (const int row : selectedRows)
        selected[static_cast<size_t>(row)] = true;
    const TListExport exported =
        FormattedListExporter(options, captions, context, lookup, &quickData)
            .Export(model->Rows(), selected);

    // 11. The clipboard in every case.
    mainForm.Clipboard().FClipboardText = exported.TextBuffer;
    mainForm.Clipboard().FClipboardHtml = exported.HtmlBuffer;
    mainForm.Clipboard().CopyHTMLToClipboard(mainForm.Clipboard().FClipboardText,
                                             mainForm.Clipboard().FClipboardHtml);

    // 12. A document or a mail; a failure reaches the user with the clipboard already set.
    if (result == TExportForm::kResultCopy || !mainForm.Clipboard().FOfficeHandOver)
        return;
    // Only the Word and Outlook buttons get this far, so the comparison passed below is true for a
    // document and false for a mail.
    try {
        ExportToWordOrOutlook(*mainForm.Clipboard().FOfficeHandOver, exported.Subject, false,
                              result == TExportForm::kResultWord, {},
                              mainForm.Clipboard().FClipboardHtml);
    } catch (const Exception &e) {
        // The wait cursor must be gone before a message appears that the user has to answer.
        wait.reset();
        TPardexApplication::ShowException(e.Message());
    }
}

/*
 * Writes parts lists into an Excel workbook, with the choices made in the export dialog. Run sets
 * the dialog up, waits for it and stops unless it was left with the copy result. It then reads the
 * dialog into options and captions and hands them to XlsxExport::Run together with pointers to the
 * rows of all lists. During the export WindowLookups answers what only the windows know, such as
 * article records, links and pictures. Messages and the opening of the file come last, once the
 * wait cursor is gone.
 */
#include "partslist/forms/PartsListExcelExport.h"

#include "core/ProductListModel.h"
#include "core/ProgramGlobals.h"
#include "core/StartValues.h"
#include "core/forms/ActionIcons.h"
#include "core/forms/ClipboardActions.h"
#include "core/forms/LanguageSwitch.h"
#include "core/forms/MainForm.h"
#include "core/forms/MessageDialogs.h"
#include "core/forms/SearchSection.h"
#include "partslist/PartsListModel.h"
#include "partslist/XlsxExporter.h"
#include "partslist/forms/ExportDialogCaptions.h"
#include "partslist/forms/PartsListCommands.h"
#include "partslist/forms/SmartTabs.h"
#include "partslist/forms/UnitExportForm.h"
#include "partslist/forms/UnitPartsList.h"
#include "platform/forms/ComponentIndex.h"
#include "platform/forms/WaitCursor.h"
#include "productinfo/LinkBuilders.h"
#include "productinfo/QREncode.h"
#include "productinfo/forms/ArticleDetailPanel.h"
#include "productinfo/forms/WindowQuickData.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <functional>
#include <optional>

namespace {

constexpr int kExcelDialogWidth = 540;
constexpr int kDialogTopOffset = 80;

// What only the windows and the catalogue answer: the result list's records, the shop's
// article pages, the pictures as the main window's loaders make them, its quick datasheets.
class WindowLookups : public IXlsxExportLookups
{
public:
    // Keeps references to both windows and is meant to live for one export only; Run creates it on
    // the stack.
    WindowLookups(TMainForm &mainForm, const TPartListForm &window)
        : m_form(mainForm), m_window(window), m_quickData(mainForm)
    {
    }

    // Returns a pointer into the found node, not a copy, or null when the search does not know the
    // part number.
    const TProductData *FindArticle(const QString &partNo) override
    {
        const TProductNode *node = m_form.Search().FindProductNode(partNo);
        return node ? &node->Data : nullptr;
    }
    QString TypeLink(const QString &partNo, const QString &id1, const QString &id2,
                     const QString &stroke, bool configurable) override
    {
        return m_window.PrepareTypeSearch(partNo, id1, id2, stroke, configurable);
    }
    // The three picture methods differ only in the loader they call; the way through the temporary
    // file is shared.
    QImage SmallPicture(const TProductData &record) override
    {
        return through([&](const QString &file) { m_form.Detail().LoadPicture(&record, file); });
    }
    QImage LargePhoto(const TProductData &record) override
    {
        return through(
            [&](const QString &file) { m_form.Detail().LoadPictureHiRes(&record, file); });
    }
    QImage Symbol(const TProductData &record) override
    {
        return through([&](const QString &file) { m_form.Detail().LoadSymbol(&record, file); });
    }
    TQuickDataPairs QuickDatasheet(const QString &partNo) override
    {
        return m_quickData.Load(partNo);
    }
    // A notice only: nothing is returned, so it cannot stop the export, and the row count is not
    // used in the text.
    void TooManyRows(int) override
    {
        MessageDialogs::Show(&m_form, MessageDialogs::Kind::Warning, XlsxMessages::SlowCaption(),
                             XlsxMessages::SlowText());
    }

private:
    // The loaders write the picture into a file of the private temporary folder.
    QImage through(const std::function<void(const QString &)> &load)
    {
        // Without a temporary folder there is nowhere to write, and the picture is null.
        if (m_form.Start().FTempFolder.isEmpty())
            return QImage();
        const QString file = m_form.Start().FTempFolder + QStringLiteral("ExportPicture.png");
        // All pictures use the same file name. Removing the file first means that a loader which
        // writes nothing gives a null picture and not the one of the article before.
        QFile::remove(file);
        load(file);
        // The constructor reads the whole picture into memory, so the file can be deleted straight
        // afterwards.
        QImage picture(file);
        QFile::remove(file);
        return picture;
    }

    TMainForm &m_form;
    const TPartListForm &m_window;
    TWindowQuickData m_quickData;
};

} // namespace

TPartsListExcelExport::TPartsListExcelExport(TPartListForm &window)
    : m_window(window), m_qr(std::make_unique<TQRBarcode>())
{
}

// Defined here because the unique_ptr needs the complete type TQRBarcode to delete it.
TPartsListExcelExport::~TPartsListExcelExport() = default;

// Sets every choice that differs between copying and the workbook explicitly, since the dialog is
// shared and may still be as its last use left it. The width has to be set before the dialog is
// centred.
void TPartsListExcelExport::PrepareDialog(const TMainForm &mainForm, TExportForm &x) const
{
    // 1. The lists, the current one ticked.
    for (int n = 1; n <= TPartListForm::kListCount; ++n) {
        // The boxes count from 1 like the lists, the tabs from 0: box 1 takes the caption of tab
        // 0.
        QCheckBox *box = x.CBPartslist[static_cast<size_t>(n)];
        ExportDialogCaptions::Set(box, m_window.SmartTabs->TabCaption(n - 1));
        box->setChecked(n == m_window.CurrentList());
    }
    TExportForm::SetCheckBox(x.CheckBoxSelectAll, false);
    // 2.-3. The workbook's own options and its button.
    x.CBMultiLine->show();
    x.GroupBoxSelAll4Export->show();
    x.SetClientWidth(kExcelDialogWidth);
    const QString excel = QStringLiteral("Excel  \u2714");
    x.ButtonExportOK->setText(excel);
    x.ButtonExportOK->setAccessibleName(excel);
    x.ButtonExportOK->setIcon(ActionIcons::Tile(QStringLiteral("X")));
    x.SetOkButtonCentred(true);
    x.CBBasketLink->hide();
    x.CBSelItemsOnly->hide();
    x.setWindowTitle(m_window.ExcelRun->toolTip());
    // 4. The picture and symbol choices take the detail panel's captions.
    ExportDialogCaptions::PictureBoxes(x, mainForm);
    // 5. Over the parts-list window.
    const QPoint window = m_window.mapToGlobal(QPoint(0, 0));
    // Centred on the window's width: a window at 100 that is 800 wide and a dialog 540 wide give
    // 100 + 400 - 270 = 230. The top edge lies a fixed distance below that of the window.
    x.move(window.x() + m_window.width() / 2 - x.width() / 2, window.y() + kDialogTopOffset);
    x.KeepAbove(&m_window);
    // 6. "All in one" waits for a second list.
    TExportForm::SetCheckBox(x.CheckBoxAllInOneTab, false);
    // Only the current list is ticked at this point, so there is nothing to combine yet.
    x.CheckBoxAllInOneTab->setEnabled(false);
    x.ShowNamePositions();
    // 7. The copy's own choices give way to the workbook's. The data-sheet values that a
    // long list's copy took away are offered again.
    for (QWidget *w :
         std::initializer_list<QWidget *>{x.ButtonOutlook, x.ButtonWord, x.CBWithTableHeader})
        w->hide();
    for (QWidget *w : std::initializer_list<QWidget *>{
             x.CBTypeLink, x.ImageQRCode, x.CB_QuickData_SingleCell, x.CBQRCodeLinksWanted,
             x.CBQRCodeTypeWanted, x.CBQRCodePartNoWanted, x.Image1, x.CB_QuickData})
        w->show();
}

// Reads the dialog into plain values, so that the exporter needs no widgets. The dialog counts its
// lists and languages from 1, the options from 0.
TXlsxExportOptions TPartsListExcelExport::Options(const TExportForm &x, const QString &country)
{
    TXlsxExportOptions o;
    for (int n = 1; n <= TPartListForm::kListCount; ++n)
        o.Lists[static_cast<size_t>(n - 1)] = x.CBPartslist[static_cast<size_t>(n)]->isChecked();
    // A tick in a disabled box does not count, so both states are asked.
    o.AllInOne = x.CheckBoxAllInOneTab->isChecked() && x.CheckBoxAllInOneTab->isEnabled();
    o.InColumn = x.In_Column->isChecked();
    o.InRow = x.In_Row->isChecked();
    o.ColourCodes = x.CB_ColourCodes->isChecked();
    o.LineNumbers = x.CBWithLineNumbers->isChecked();
    o.PhotoBig = x.CB_Photo_BIG->isChecked();
    o.PhotoSmall = x.CB_Photo_SMALL->isChecked();
    o.Symbol = x.CB_Symbol->isChecked();
    o.AsLinks = x.CB_AsLinks->isChecked();
    // Emptied first, then filled from top to bottom, so the workbook's columns follow the dialog's
    // order. Ticked items with the ids 5 and 2 around an unticked 3 give 5, 2.
    o.Columns.clear();
    for (int i = 0; i < x.CBExport->count(); ++i) {
        const QListWidgetItem *item = x.CBExport->item(i);
        if (item->checkState() == Qt::Checked)
            o.Columns.append(item->data(Qt::UserRole).toInt());
    }
    o.MultiLine = x.CBMultiLine->isChecked();
    o.TypeLink = x.CBTypeLink->isChecked();
    o.QRCodeType = x.CBQRCodeTypeWanted->isChecked();
    o.QRCodePartNo = x.CBQRCodePartNoWanted->isChecked();
    o.QuickData = x.CB_QuickData->isChecked();
    o.QuickDataSingleCell = x.CB_QuickData_SingleCell->isChecked();
    // Bounded by both the array and the list: with fewer entries in the dialog, the remaining
    // kinds keep their default.
    for (int k = 0; k < static_cast<int>(o.LinkKinds.size()) && k < x.CBExportLinks->count(); ++k)
        o.LinkKinds[static_cast<size_t>(k)] = x.CBExportLinks->item(k)->checkState() == Qt::Checked;
    o.QRCodeLinks = x.CBQRCodeLinksWanted->isChecked();
    o.Country = country;
    for (int j = 1; j <= 4; ++j) {
        TXlsxLinkLanguage &l = o.LinkLanguages[static_cast<size_t>(j - 1)];
        const QComboBox *list = x.AddLinkLanguage[static_cast<size_t>(j)];
        l.Ticked = x.CBAddLinkLanguage[static_cast<size_t>(j)]->isChecked();
        l.Text = list->currentText();
        // The path comes from a second list that must have the same order as the language box.
        // With nothing chosen the index is -1, the item is null and the path keeps its default.
        if (const QListWidgetItem *path = x.LB_LangQuobel->item(list->currentIndex()))
            l.Path = path->text();
    }
    return o;
}

TXlsxExportCaptions TPartsListExcelExport::Captions(const TMainForm &m, const TExportForm &x) const
{
    TXlsxExportCaptions c;
    c.Photo = ExportDialogCaptions::MainLabel(m, "LabelPhoto");
    c.Drawing = ExportDialogCaptions::MainLabel(m, "LabelDrawing");
    c.Symbol = ExportDialogCaptions::MainLabel(m, "LabelSymbol");
    // The current list can stand for all of them, as the relabelling gives every list's model the
    // same titles.
    const TPartsListModel *model = m_window.Model(m_window.CurrentList());
    for (int k = 0; k < static_cast<int>(c.ListColumns.size()); ++k)
        c.ListColumns[static_cast<size_t>(k)] = model->headerData(k, Qt::Horizontal).toString();
    c.ResultType = m.FProductListModel->headerData(1, Qt::Horizontal).toString();
    c.ResultPartNo = m.FProductListModel->headerData(2, Qt::Horizontal).toString();
    c.QuickData = x.CB_QuickData->text();
    c.PartsList = m.PartsListCommands().Label_PartsList->text();
    c.Language = m.LanguageCB->currentText();
    for (int k = 0; k < static_cast<int>(c.LinkEntries.size()) && k < x.CBExportLinks->count(); ++k)
        c.LinkEntries[static_cast<size_t>(k)] = x.CBExportLinks->item(k)->text();
    const auto text = [&m](int n) { return m.Language().GetProgramString(n); };
    // The entries are told apart by position alone, so their order must be kept. Photo, symbol and
    // drawing are reused from above and therefore have to be filled before this.
    c.LinkTexts = {text(17),
                   text(29),
                   text(18),
                   text(19),
                   text(20),
                   c.Photo,
                   c.Symbol,
                   c.Drawing,
                   text(24),
                   text(25),
                   QStringLiteral("EPLAN"),
                   text(216)};
    return c;
}

void TPartsListExcelExport::Run(TMainForm &mainForm, TExportForm &x)
{
    PrepareDialog(mainForm, x);
    // Follows the placing over the parts-list window, so that a dialog which would stick out of
    // the work area is moved back in.
    mainForm.MoveFormIntoWorkArea(&x);
    // 8. Nothing more unless the dialog was left with its copy button.
    if (x.exec() != TExportForm::kResultCopy)
        return;

    // The input below only points to this object, so it has to stay alive until the export has
    // returned.
    const TLinkContext links = mainForm.Detail().LinkContext();
    TXlsxExportInput input;
    // All lists go in with their names and a pointer to their rows; which of them are exported is
    // decided by the options. The rows are not copied and must not change while the export runs.
    for (int n = 1; n <= TPartListForm::kListCount; ++n)
        input.Lists[static_cast<size_t>(n - 1)] = {m_window.ListName(n),
                                                   &m_window.Model(n)->Rows()};
    // Options and captions are read only after the dialog was closed, so they hold the user's
    // final choices.
    input.Options = Options(x, links.Country);
    input.Captions = Captions(mainForm, x);
    input.TempFolder = mainForm.Start().FTempFolder;
    input.CustomerFolder = CustomerFolder;
    input.Links = &links;
    input.QR = m_qr.get();
    input.Palette = QGuiApplication::palette();

    WindowLookups lookups(mainForm, m_window);
    TXlsxExportResult result;
    {
        // The inner block ends the wait cursor before any of the messages below is shown.
        const TWaitCursor wait;
        result = XlsxExport::Run(input, lookups);
    }
    const auto show = [&mainForm](MessageDialogs::Kind kind, const QString &title,
                                  const QString &text) {
        MessageDialogs::Show(&mainForm, kind, title, text);
    };
    // A write error ends the run with a general message; the error's own text is not shown.
    if (!result.WriteError.isEmpty()) {
        show(MessageDialogs::Kind::Information, QGuiApplication::applicationDisplayName(),
             XlsxMessages::CannotStart());
        return;
    }
    // A refusal is reported but does not end the run: if a file was named all the same, it is
    // still opened below.
    if (result.Refused)
        show(MessageDialogs::Kind::Warning, XlsxMessages::RefusedCaption(),
             XlsxMessages::RefusedText());
    // Without a file name or a link opener nothing is opened and nothing is reported; the message
    // appears only when opening was tried and failed.
    if (!result.File.isEmpty() && mainForm.Clipboard().FLinkOpener &&
        !XlsxExport::Open(result.File, *mainForm.Clipboard().FLinkOpener))
        show(MessageDialogs::Kind::Information, QGuiApplication::applicationDisplayName(),
             XlsxMessages::CannotStart());
}

// The parts lists in the settings and in list streams: writing and reading a list, the
// settings values of the names and the active tab, and the texts of the parts-list window
// and its dialogs in the current language.
#include "core/ProductListModel.h"
#include "core/SettingsStore.h"
#include "core/forms/FormRefs.h"
#include "core/forms/MainForm.h"
#include "core/forms/MessageDialogs.h"
#include "core/forms/SettingsDLG.h"
#include "partslist/ListStream.h"
#include "partslist/PartsListModel.h"
#include "partslist/forms/SmartTabs.h"
#include "partslist/forms/UnitEditableListView.h"
#include "partslist/forms/UnitExportForm.h"
#include "partslist/forms/UnitPartsList.h"
#include "productinfo/CustomerData.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <algorithm>

namespace {

// Qt keeps override cursors on a stack, so each push needs exactly one restore. The destructor
// gives it on every way out, including the return from the catch block when a stream cannot be
// decoded. Copying is deleted because a copy would restore a second time.
struct WaitCursor
{
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

// The list number comes first, so list 3 gives "3ColW20". Writing and reading both build the name
// here; a change makes widths already stored under the old name unreachable.
QString columnWidthName(int list)
{
    return QString::number(list) + QStringLiteral("ColW20");
}

constexpr int kDefaultRowNoWidth = 25;

} // namespace

// --- list streams ----------------------------------------------------------------------------

void TMainForm::StreamWriteListView(QIODevice &stream, int list)
{
    // Without the window, or for a number that has no model, the stream stays untouched and no
    // message appears.
    if (!PartListForm || !PartListForm->Model(list))
        return;
    const WaitCursor wait;
    const TEditableListView *view = PartListForm->ListView(list);
    // The list is encoded completely in memory first, so a single write and a single comparison of
    // lengths cover the whole list.
    const QByteArray bytes =
        ListStream::Encode(PartListForm->Model(list)->Rows(), view->StoredWidths());
    // QIODevice::write returns -1 on an error and a smaller count on a short write; both differ
    // from the size and lead to the message. The method then goes on and still stores the column
    // width.
    if (stream.write(bytes) != bytes.size())
        MessageDialogs::Show(this, MessageDialogs::Kind::Error,
                             QApplication::applicationDisplayName(),
                             QStringLiteral("Cannot write parts list ") + stream.errorString());
    // The width of the row number column goes to the settings under a name of its own for each
    // list, and StreamReadListView takes it from there.
    if (FSettingsValues)
        FSettingsValues->WriteInteger(columnWidthName(list),
                                      view->columnWidth(PartsListColumn::RowNo));
}

// Returns the error text, or an empty string when there is nothing to report. The empty string
// also comes back when the window or the list does not exist, and then the stream is not read.
QString TMainForm::StreamReadListView(QIODevice &stream, int list)
{
    if (!PartListForm || !PartListForm->Model(list))
        return QString();
    const WaitCursor wait;
    ListStream::Content content;
    try {
        // Decoding finishes before the model or the view is touched, so a stream that raises
        // EListStreamError leaves the list with its present rows and widths.
        content = ListStream::Decode(stream.readAll());
    } catch (const EListStreamError &e) {
        return e.Message();
    }
    // What the stream does not keep comes from the customer files loaded now.
    for (TPartsListRow &row : content.Rows) {
        const QString partNo = row.SubItems[SubItem::PartNo];
        // The nine additional texts are overwritten for every row, whatever the decoded row held
        // in them.
        for (int k = 1; k <= 9; ++k)
            row.SubItems[static_cast<size_t>(SubItem::AddInfo(k))] = LookupAddInfo(partNo, k);
    }
    // The rows are moved into the model, so content.Rows must not be used after this. The column
    // widths are a separate member and stay valid.
    PartListForm->Model(list)->ReplaceRows(std::move(content.Rows));
    // A stream without widths leaves the view's columns as they are, the row number column
    // included.
    if (content.ColumnWidths) {
        TEditableListView *view = PartListForm->ListView(list);
        view->SetStoredWidths(*content.ColumnWidths);
        const int rowNo = FSettingsValues ? FSettingsValues->ReadInteger(columnWidthName(list),
                                                                         kDefaultRowNoWidth)
                                          : kDefaultRowNoWidth;
        // This comes after SetStoredWidths so that the settings decide the width of this column.
        // The stored integer may have any value, so it is limited first: -5 becomes 0, and a value
        // above the maximum becomes the maximum.
        view->setColumnWidth(PartsListColumn::RowNo,
                             std::clamp(rowNo, 0, ListStream::kMaxColumnWidth));
    }
    return QString();
}

int TMainForm::PartsListRowCount(int list) const
{
    return PartListForm && PartListForm->Model(list) ? PartListForm->Model(list)->Count() : 0;
}

QString TMainForm::PartsListName(int list) const
{
    return PartListForm ? PartListForm->ListName(list) : QString();
}

// --- settings --------------------------------------------------------------------------------

SettingAccess TMainForm::PartsListSettingTarget(const SettingsCatalogue::Entry &e)
{
    // The window's own settings are asked first. An empty access means that the entry is not
    // handled there, and returning an empty one below tells the caller the same.
    if (SettingAccess window = PartsListWindowSettingTarget(e))
        return window;
    if (!PartListForm)
        return {};
    // The accessors capture this pointer by value, so they must not be called once the form is
    // gone.
    TPartListForm *f = PartListForm;
    // The setting counts tabs from 0 while the lists count from 1, so list 1 is stored as 0.
    if (e.name == QLatin1String("TabIndex"))
        return {[f] { return QVariant(f->CurrentList() - 1); },
                [f](const QVariant &v) {
                    // A value outside the tabs picks the nearest one, and text that is no number
                    // converts to 0 and so picks list 1.
                    f->SetCurrentList(std::clamp(v.toInt(), 0, TPartListForm::kListCount - 1) + 1);
                }};
    if (e.name.startsWith(QLatin1String("PartsList")) &&
        e.kind == SettingsCatalogue::Kind::String) {
        bool ok = false;
        // The prefix has nine characters, so "PartsList3" leaves "3". A rest that is no number, or
        // a number outside the lists, falls through to the empty access.
        const int n = e.name.mid(9).toInt(&ok);
        if (ok && n >= 1 && n <= TPartListForm::kListCount)
            return {[f, n] { return QVariant(f->ListName(n)); },
                    [f, n](const QVariant &v) { f->SetListName(n, v.toString()); }};
    }
    return {};
}

// --- texts of the language -------------------------------------------------------------------

void TMainForm::RewritePartsListDesignations()
{
    if (!PartListForm)
        return;
    for (int n = 1; n <= TPartListForm::kListCount; ++n) {
        TPartsListModel *model = PartListForm->Model(n);
        for (int i = 0; i < model->Count(); ++i) {
            const TPartsListRow &row = model->Row(i);
            // Rows with a nonzero NonCatalogue mark keep their designation in every language.
            if (row.Links.NonCatalogue != 0)
                continue;
            const QString designation = GetBNNForPartNo(row.SubItems[SubItem::PartNo]);
            // Comparing first spares the model a write for each row whose text is already right.
            if (designation != row.SubItems[SubItem::Designation])
                model->SetText(i, PartsListColumn::Designation, designation);
        }
    }
}

void TMainForm::RelabelPartsListWindows()
{
    if (!PartListForm)
        return;
    TPartListForm &f = *PartListForm;
    const auto text = [this](int n) { return GetProgramString(n); };
    // These titles are read from the headers of the result list, so those must already be in the
    // new language when this method runs.
    const auto resultTitle = [this](int c) {
        return FProductListModel->headerData(c, Qt::Horizontal).toString();
    };
    // The caption of the quantity is taken from the tool tip of its input box, which therefore has
    // to be translated before this point.
    const QString quantity = EditNo->toolTip();

    f.setWindowTitle(Label_PartsList->text());
    f.SmartTabs->RenameText = Label01->text();
    f.SmartTabs->RenamePrompt = Label02->text();

    // Column titles; ID1, ID2 and "#" keep theirs.
    const std::pair<int, QString> titles[] = {
        {PartsListColumn::Quantity, quantity},
        {PartsListColumn::PartNo, resultTitle(2)},
        {PartsListColumn::Type, resultTitle(1)},
        {PartsListColumn::Designation, resultTitle(3)},
        {PartsListColumn::Stroke, FTexts.FTextStrokeLength},
        {PartsListColumn::Remarks, text(206)},
        {PartsListColumn::DelTime, text(117)},
        {PartsListColumn::CustPartNo, FCustomerData->FSearchKeyDescription},
        {PartsListColumn::PU, resultTitle(4)},
    };
    // Each list has a model of its own, so the titles are set once per list.
    for (int n = 1; n <= TPartListForm::kListCount; ++n) {
        TPartsListModel *model = f.Model(n);
        for (const auto &[column, title] : titles)
            model->setHeaderData(column, Qt::Horizontal, title);
        for (int k = 1; k <= 9; ++k)
            model->setHeaderData(PartsListColumn::AddInfo(k), Qt::Horizontal, InfoColumnCaption(k));
    }

    // The button gets the text as its hint and the menu item as its caption; a null action is
    // allowed and skipped.
    const auto hintAndCaption = [](QToolButton *b, QAction *a, const QString &t) {
        b->setToolTip(t);
        if (a)
            a->setText(t);
    };
    hintAndCaption(f.Cut, f.PartsListCut, text(46));
    hintAndCaption(f.DelAll, f.PartsListDeleteAll, text(45));
    f.Copy_Image->setToolTip(FInternalUser ? FTexts.FTextCopy + FTexts.FHintSuffix
                                           : FTexts.FTextCopy);
    hintAndCaption(f.BtnPartslistCompare, f.PartsListCompare, FTexts.FTextCompare);
    f.ExcelRun->setToolTip(text(50));
    f.BtnAddPartslistToOnlineBasket->setToolTip(BtnAdd2BasketMulti->text());
    f.PartsListEdit->setText(text(207));
    hintAndCaption(f.ButtonAutoFit, f.MNUAutoFitColumnWidthPartsList,
                   MNUAutoFitColumnWidthProductList->text());
    f.PanelBottom->setToolTip(text(210));
    f.PanelQuickAddInProgress->setToolTip(text(211));
    hintAndCaption(
        f.BtnRoundPackagingUnits, f.AdjusttoPackagingUnits,
        quantity + QStringLiteral(" -> ") +
            FProductListModel->headerData(4, Qt::Horizontal, Qt::ToolTipRole).toString());
    f.QuickAddButton->setText(text(103));
    f.ButtonDeliveryDatePartsList->setToolTip(text(117));
    f.ButtonCancel->setText(text(119));
    hintAndCaption(f.BtnConsolidate, f.ConsolidateSameItems, text(171));
    f.BtnSPCCompare->setText(text(221));
    f.Add2Sorvane->setText(text(222));
    hintAndCaption(f.SortFirst, f.First, text(151));
    hintAndCaption(f.BtnSortUp, f.SortUp, text(152));
    hintAndCaption(f.BtnSortDown, f.SortDown, text(153));
    hintAndCaption(f.SortLast, f.Last, text(154));
    f.ButtonLoadPL->setToolTip(text(223));
    f.ButtonSavePL->setToolTip(text(224));
    // The placement entries borrow the captions of the settings dialog. While that dialog does not
    // exist they keep their present texts, and an entry not found by its object name is passed
    // over.
    if (Settings) {
        const std::pair<const char *, QRadioButton *> places[] = {
            {"MNU_Integrated", Settings->PL_INTEGRATED},
            {"MNU_Top", Settings->PL_TOP},
            {"MNU_Left", Settings->PL_LEFT},
            {"MNU_Right", Settings->PL_RIGHT},
            {"MNU_Bottom", Settings->PL_BOTTOM},
            {"MNU_None", Settings->PL_NONE}};
        for (const auto &[name, choice] : places) {
            if (auto *a =
                    f.PopupMenuPartListAlignment->findChild<QAction *>(QString::fromLatin1(name)))
                a->setText(choice->text());
        }
    }
    // Buttons whose text is a tool tip stay readable by their hint.
    for (QToolButton *b : f.findChildren<QToolButton *>())
        b->setAccessibleName(b->text().isEmpty() ? b->toolTip() : b->text());

    ApplyPartsListTexts();

    // The rows hold their designation as plain text, so a change of language has to rewrite them
    // row by row.
    RewritePartsListDesignations();
}

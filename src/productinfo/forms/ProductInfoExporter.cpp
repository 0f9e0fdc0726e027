/*
 * Collects what the main window shows into value structs, lets the export builders turn them into
 * text and HTML, and puts the result on the clipboard or also into Word or Outlook.
 * CopyProductInformation is the centre: it prepares the dialog, gets a plan from the layout, the
 * selection and the focus, and follows one branch of it. The builders work on the clipboard
 * object's two buffers, so these must be filled before the clipboard copy and the hand-over. The
 * settings, the export dialog and the hand-over object may be null; defaults are then used or the
 * step is skipped.
 */
#include "productinfo/forms/ProductInfoExporter.h"

#include "core/ClipboardBuffers.h"
#include "core/ProductListColumns.h"
#include "core/ProductListModel.h"
#include "core/forms/ClipboardActions.h"
#include "core/forms/FormRefs.h"
#include "core/forms/LanguageSwitch.h"
#include "core/forms/LnkLabel.h"
#include "core/forms/MainForm.h"
#include "core/forms/ResultListHandlers.h"
#include "core/forms/SearchSection.h"
#include "core/forms/SettingsDLG.h"
#include "partslist/forms/PartsListCommands.h"
#include "partslist/forms/UnitExportFormMulit.h"
#include "platform/forms/WaitCursor.h"
#include "productinfo/CustomerData.h"
#include "productinfo/OfficeHandOver.h"
#include "productinfo/forms/ArticleDetailPanel.h"
#include "productinfo/forms/CustomerFilesPanel.h"
#include "productinfo/forms/DetailCopyMenus.h"
#include "productinfo/forms/QuickDatasheetPanel.h"
#include "productinfo/forms/WindowQuickData.h"
#include "services/PdhDatasheetTypes.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>

namespace {

// Sets the accessible name together with the visible text, so that a caption in another language
// also reaches screen readers.
void caption(QAbstractButton *box, const QString &text)
{
    box->setText(text);
    box->setAccessibleName(text);
}

// Reads the link as a dynamic property, so the component's exact class does not matter. A missing
// component or an unset property gives an empty string.
QString linkOf(const TMainForm &f, const char *label)
{
    const QObject *o = f.Detail().PanelComponent(QString::fromLatin1(label));
    return o ? o->property("Link").toString() : QString();
}

// The cast gives null for a missing component as well as for one that is not a label, and both end
// as an empty text.
QString textOf(const TMainForm &f, const char *label)
{
    const auto *l =
        qobject_cast<const QLabel *>(f.Detail().PanelComponent(QString::fromLatin1(label)));
    return l ? l->text() : QString();
}

// Takes the caption from the result list's model, so dialog and exports name a column as the list
// does; without a model the caption is empty.
QString columnHeader(const TMainForm &f, int column)
{
    return f.FProductListModel
               ? f.FProductListModel->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString()
               : QString();
}

QAction *copyMenuItem(QMenu *menu, const char *name, const QString &caption)
{
    QAction *a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    return a;
}

} // namespace

void TProductInfoExporter::CreateComponents()
{
    TMainForm &f = m_form;
    PopupMenuCopyAll = new QMenu(&f);
    PopupMenuCopyAll->setObjectName(QStringLiteral("PopupMenuCopyAll"));
    OutlookCopyAll =
        copyMenuItem(PopupMenuCopyAll, "OutlookCopyAll", QStringLiteral("Copy -> Outlook"));
    CopyTableLine =
        copyMenuItem(PopupMenuCopyAll, "CopyTableLine", QStringLiteral("Copy [Table line]"));
    CopyOutlookTableLine = copyMenuItem(PopupMenuCopyAll, "CopyOutlookTableLine",
                                        QStringLiteral("Copy -> Outlook [Table line]"));
    // The exporter is no QObject, so the form is the context of these connections. The handlers
    // that capture this need the exporter alive for as long as the menu can be used.
    QObject::connect(OutlookCopyAll, &QAction::triggered, &f,
                     [&f] { f.DetailMenus().OutlookCopyAllClick(); });
    QObject::connect(CopyTableLine, &QAction::triggered, &f, [this] { CopyTableLineClick(); });
    QObject::connect(CopyOutlookTableLine, &QAction::triggered, &f,
                     [this] { CopyOutlookTableLineClick(); });

    // A click copies; the arrow offers the other forms of the copy.
    const auto copyButton = [&](QToolButton *b) {
        b->setMenu(PopupMenuCopyAll);
        b->setPopupMode(QToolButton::MenuButtonPopup);
        QObject::connect(b, &QToolButton::clicked, &f,
                         [&f] { f.DetailMenus().CopyAllClick(true); });
    };
    copyButton(f.Detail().BtnCopyAll);
    BtnCopyAllMulti = new QToolButton(f.ToolBarMulitSelect);
    BtnCopyAllMulti->setObjectName(QStringLiteral("BtnCopyAllMulti"));
    caption(BtnCopyAllMulti, QStringLiteral("Copy"));
    copyButton(BtnCopyAllMulti);
    // On an empty bar value(0) is null, and insertWidget then appends the button instead of
    // putting it first.
    const QList<QAction *> bar = f.ToolBarMulitSelect->actions();
    f.ToolBarMulitSelect->insertWidget(bar.value(0), BtnCopyAllMulti);

    // The result list's copy item answers Ctrl+C there, as its pop-up shows.
    if (auto *copy = f.findChild<QAction *>(QStringLiteral("DMCopy"))) {
        // A widget shortcut answers only while a widget that holds the action has the focus. That
        // is why the action is added to the list itself; the text fields keep their own Ctrl+C.
        copy->setShortcut(QKeySequence::Copy);
        copy->setShortcutContext(Qt::WidgetShortcut);
        f.ProductList->addAction(copy);
    }
    // The table copies also from the result list's pop-up, after its copy item.
    if (QMenu *details = f.PopupMenuDetails) {
        const QList<QAction *> items = details->actions();
        for (qsizetype i = 0; i < items.size(); ++i) {
            if (items[i]->objectName() == QLatin1String("DMCopy")) {
                // The new items go before the one that follows DMCopy: with DMCopy at index 2 they
                // come before the old index 3. When DMCopy is last, value(i + 1) is null and they
                // are appended.
                details->insertActions(items.value(i + 1),
                                       {OutlookCopyAll, CopyTableLine, CopyOutlookTableLine});
                break;
            }
        }
    }
}

// --- what the exports read --------------------------------------------------------------------

TProductExportContext TProductInfoExporter::ExportContext() const
{
    const TMainForm &f = m_form;
    TProductExportContext c;
    c.Links = f.Detail().LinkContext();
    c.IconFolder = ClipboardBuffers::IconFolder();
    f.Detail().IsOutdatedProduct(QString()); // brings the set up to date with its table
    // A pointer to the panel's own set, not a copy, so the context is meant for one export and
    // must not outlive the panel.
    c.Outdated = &f.Detail().FOutdatedProductSet;
    c.Condensed = Settings && Settings->CheckBox_ZAR_Copy->isChecked();
    TProductExportCaptions &k = c.Captions;
    k.Documentation = f.Language().GetProgramString(17);
    k.Manual = f.Language().GetProgramString(29);
    k.DataSheet = f.Language().GetProgramString(18);
    k.RelDataSheet = f.Language().GetProgramString(216);
    k.Accessories = f.Language().GetProgramString(19);
    k.CAD = f.Language().GetProgramString(20);
    k.SpareParts = f.Language().GetProgramString(24);
    k.Add2Basket = f.Language().GetProgramString(25);
    k.Links = f.Language().GetProgramString(177);
    k.Photo = textOf(f, "LabelPhoto");
    k.Symbol = textOf(f, "LabelSymbol");
    k.TypeHeader = columnHeader(f, ProductListColumns::kType);
    k.PartNoHeader = columnHeader(f, ProductListColumns::kPartNo);
    k.DescriptionHeader = columnHeader(f, ProductListColumns::kDescription);
    k.PackagingUnitHeader = columnHeader(f, ProductListColumns::kPackingUnit);
    // The information columns count from 1 to 9 on both sides; index 0 is left unfilled.
    for (size_t i = 1; i <= 9; ++i)
        c.Info[i] = {f.FCustomerData->FInfoColumns[i].Shown,
                     f.FCustomerData->FInfoColumns[i].Description};
    return c;
}

TProductInfoPanel TProductInfoExporter::Panel() const
{
    const TMainForm &f = m_form;
    TProductInfoPanel p;
    p.PartNo = f.LabelPartNo->text();
    p.TypeCode = f.LabelTypeCode->text();
    p.Description = f.LabelDESCRIPTION->text();
    p.EditID1 = f.EditID1->text();
    p.EditID2 = f.EditID2->text();
    // isHidden asks whether the field itself was hidden. isVisible would also be false when a
    // parent or the whole window is not on screen, and the field's text would then be lost to the
    // export.
    p.EditID2Shown = !f.EditID2->isHidden();
    p.EditX = f.Edit_X->text();
    p.EditNo = f.PartsListCommands().EditNo ? f.PartsListCommands().EditNo->text() : QString();
    p.SearchLink = f.Detail().LabelSearch ? f.Detail().LabelSearch->Link() : QString();
    p.Documentation = linkOf(f, "LnkLabelDocumentation");
    p.Manual = linkOf(f, "LnkLabelManual");
    p.RelDataSheet = linkOf(f, "LnkLabelRelDatasheet");
    p.Eplan = linkOf(f, "LnkLabelEPLAN");
    p.Accessories = linkOf(f, "LnkLabelAccessories");
    p.Cad = linkOf(f, "LnkLabelCAD");
    p.SpareParts = linkOf(f, "LnkLabelSpareParts");
    p.StarShown = f.Detail().LabelStar && !f.Detail().LabelStar->isHidden();
    p.RelDataSheetShown =
        f.Detail().ToolBarRelDataSheet && !f.Detail().ToolBarRelDataSheet->isHidden();
    p.Add2BasketShown = f.Detail().BtnAdd2Basket && !f.Detail().BtnAdd2Basket->isHidden();
    // Without a focused row both fields keep their defaults, so HasFocusedRow has to be tested
    // before FocusedKind is used.
    if (const TProductNode *node = f.Search().FocusedProductNode()) {
        p.HasFocusedRow = true;
        p.FocusedKind = node->Data.ButtonCode;
    }
    for (size_t k = 1; k <= 9; ++k)
        p.InfoValues[k] = f.Detail().Label_Add_Info_Helper[k]->text();
    const TCustomerData &data = *f.FCustomerData;
    // An index of -1 stands for a missing box as well as for one with nothing chosen. The box's
    // index is used directly as the index of the search key, hence the test against the size of
    // the key list before the access.
    const int key = f.CustomerFiles().CustNoCB ? f.CustomerFiles().CustNoCB->currentIndex() : -1;
    if (!f.PanelAddSearchKey->isHidden() && key >= 0 && key < data.SearchKeys().size()) {
        p.SearchKeySelected = true;
        p.SearchKeyDescription = data.FSearchKeyDescription;
        p.CustomerPartNo = data.SearchKeys()[key].Text(SearchKeyField::CustomerPartNo);
    }
    // The label pairs show the datasheet held last.
    p.QuickData = QuickDataPairs(f.QuickDatasheetPanel().CurrentPdhDatasheet.get());
    return p;
}

TProductTableInput TProductInfoExporter::TableInput() const
{
    const TMainForm &f = m_form;
    TProductTableInput in;
    for (size_t g = 1; g <= 8; ++g)
        in.Groups[g] = {f.CustomerFiles().FAdditionalProductsFile.ColorBack[g],
                        f.CustomerFiles().FAdditionalProductsFile.Description[g]};
    in.OutdatedCaption = Settings ? Settings->CheckBoxOutdatedProducts->text() : QString();
    in.ConfigurableCaption = f.LabelKonfigurierbar->text();
    in.XStrokeCaption = f.LabelXStroke->text();
    in.StandardCaption = f.LabelStandard->text();
    in.Columns.ShowFastType = f.FCustomerData->FShowFastType;
    // The search keys and the description are lent by address. The customer data must not be
    // replaced while an export still works with this struct.
    in.Columns.SearchKeys = &f.FCustomerData->SearchKeys();
    in.Columns.AdditionalProductsDescription = &f.CustomerFiles().FAdditionalProductsDescription;
    in.Palette = QGuiApplication::palette();
    return in;
}

// --- the dialog -----------------------------------------------------------------------------

void TProductInfoExporter::PrepareDialog(TExportFormMulit &x, int selectedRows)
{
    const TMainForm &f = m_form;
    // Each of these costs a picture reference or a service call per row.
    const bool few = selectedRows <= kMaxRowsWithPicturesAndQuickData;
    // A selection of exactly the limit still counts as few. Above it the ticks are removed before
    // the boxes are disabled, so Options cannot read a tick the user is unable to change. A later
    // small selection enables the boxes again but does not bring the ticks back.
    for (QCheckBox *box : {x.CB_Drawing, x.CB_Symbol, x.CB_QuickData}) {
        if (!few)
            box->setChecked(false);
        box->setEnabled(few);
    }
    // Undoes what the copy of the complete information hides and locks, since the same dialog
    // serves both kinds of copy. Without this, a table copy after a complete one would lack these
    // boxes.
    for (QWidget *w :
         std::initializer_list<QWidget *>{x.CB_ColourCodes, x.LabelGreen, x.LabelOrange, x.LabelRed,
                                          x.LabelStar, x.CB_Star, x.CBWithLineNumbers})
        w->show();
    x.CB_Type->setEnabled(true);
    x.CB_Description->setEnabled(true);

    x.GroupBoxLinks->setTitle(f.Language().GetProgramString(177));
    x.GroupBoxLinks->setAccessibleName(x.GroupBoxLinks->title());
    const QString copy = f.Language().GetProgramString(28);
    caption(x.ButtonOK, copy);
    x.setWindowTitle(copy);
    caption(x.CB_Drawing, f.Language().GetProgramString(21));
    caption(x.CB_Symbol, f.Language().GetProgramString(23));
    caption(x.CB_Type, columnHeader(f, ProductListColumns::kType));
    caption(x.CB_PartNo, columnHeader(f, ProductListColumns::kPartNo));
    caption(x.CB_Description, columnHeader(f, ProductListColumns::kDescription));
    caption(x.CB_PackagingUnit, columnHeader(f, ProductListColumns::kPackingUnit));
    for (size_t k = 1; k <= 9; ++k) {
        const TCustomerInfoColumn &column = f.FCustomerData->FInfoColumns[k];
        // The boxes count from 0 and the columns from 1: column 1 belongs to box 0, column 9 to
        // box 8. Options later reads the visibility set here.
        QCheckBox *box = x.CB_AddInfoMulit[k - 1];
        caption(box, column.Description);
        box->setVisible(column.Shown);
    }
    caption(x.CB_Doku, f.Language().GetProgramString(17));
    caption(x.CB_Manual, f.Language().GetProgramString(29));
    caption(x.CB_DataSheet, f.Language().GetProgramString(18));
    caption(x.CB_RelDataSheet, f.Language().GetProgramString(216));
    caption(x.CB_Acc, f.Language().GetProgramString(19));
    caption(x.CB_CAD, f.Language().GetProgramString(20) + QStringLiteral("/Eplan"));
    caption(x.CB_Spare, f.Language().GetProgramString(24));
    caption(x.CB_Add2Basket, f.Language().GetProgramString(25));
    caption(x.CB_QuickData, f.Language().GetProgramString(184));

    // At the main window's top edge, centred on it; longer captions widen it.
    x.resize(x.size().expandedTo(x.sizeHint()));
    const QRect main = f.frameGeometry();
    // A main window at 100 with a width of 1200 puts a dialog of width 600 at 100 + 300 = 400. A
    // dialog wider than the window gets a negative offset and sticks out evenly on both sides; the
    // call after this one deals with the screen's edges.
    x.move(main.left() + (main.width() - x.frameGeometry().width()) / 2, main.top());
    m_form.MoveFormIntoWorkArea(&x);
}

int TProductInfoExporter::ShowDialog(TExportFormMulit &x) const
{
    // A window that stays on top would hide a dialog that does not.
    const bool onTop = m_form.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    // Changed only when it differs, because Qt hides a window whose flags change. This must come
    // before exec, which shows it again.
    if (x.windowFlags().testFlag(Qt::WindowStaysOnTopHint) != onTop)
        x.setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    return x.exec();
}

TMultiExportOptions TProductInfoExporter::Options(const TExportFormMulit &x)
{
    TMultiExportOptions o;
    o.CB_PartNo = x.CB_PartNo->isChecked();
    o.CB_Type = x.CB_Type->isChecked();
    o.CB_Description = x.CB_Description->isChecked();
    o.CB_PackagingUnit = x.CB_PackagingUnit->isChecked();
    // A tick set while a column was offered stays in its box after the column is hidden, so the
    // box's visibility has to be tested too. isHidden also works with the dialog closed, when
    // isVisible would be false for each box.
    for (size_t k = 1; k <= 9; ++k)
        o.CB_AddInfoMulit[k] =
            !x.CB_AddInfoMulit[k - 1]->isHidden() && x.CB_AddInfoMulit[k - 1]->isChecked();
    o.CB_QuickData = x.CB_QuickData->isChecked();
    o.CB_Drawing = x.CB_Drawing->isChecked();
    o.CB_Symbol = x.CB_Symbol->isChecked();
    o.CB_Doku = x.CB_Doku->isChecked();
    o.CB_Manual = x.CB_Manual->isChecked();
    o.CB_DataSheet = x.CB_DataSheet->isChecked();
    o.CB_RelDataSheet = x.CB_RelDataSheet->isChecked();
    o.CB_EPLAN = x.CB_EPLAN->isChecked();
    o.CB_Acc = x.CB_Acc->isChecked();
    o.CB_CAD = x.CB_CAD->isChecked();
    o.CB_Spare = x.CB_Spare->isChecked();
    o.CB_Add2Basket = x.CB_Add2Basket->isChecked();
    o.CB_ColourCodes = x.CB_ColourCodes->isChecked();
    o.CB_Star = x.CB_Star->isChecked();
    o.CBWithLineNumbers = x.CBWithLineNumbers->isChecked();
    return o;
}

// --- the copies -------------------------------------------------------------------------------

void TProductInfoExporter::CopyProductInformation(int layout, bool silent)
{
    TMainForm &f = m_form;
    TExportFormMulit *x = ExportFormMulit;
    const std::vector<const TProductData *> selected = f.ResultList().SelectedProducts();
    const int count = static_cast<int>(selected.size());
    // Prepared even when the dialog will not be shown, because the silent copies read its ticks as
    // well and need the limits for this number of rows applied to them.
    if (x)
        PrepareDialog(*x, count);
    // A selection in the second field counts only while that field is not hidden, the same
    // condition under which its text is copied below.
    const bool idTextSelected =
        f.EditID1->hasSelectedText() || (!f.EditID2->isHidden() && f.EditID2->hasSelectedText());
    const TProductInfoCopyPlan plan = PlanProductInformationCopy(
        layout, silent, count, f.Search().FocusedProductNode() != nullptr, idTextSelected);
    using Kind = TProductInfoCopyPlan::Kind;
    switch (plan.What) {
    case Kind::Nothing:
        return;
    case Kind::SelectedIdText:
        // The two selections are joined without a separator: "AB" in the first field and "12" in
        // the second give "AB12".
        f.Clipboard().CopyTextToClipboard(
            f.EditID1->selectedText() +
                (f.EditID2->isHidden() ? QString() : f.EditID2->selectedText()),
            true);
        return;
    case Kind::Complete: {
        // The complete information has no use for the table's options, so they are hidden, and
        // type and description are ticked and locked. PrepareDialog shows and unlocks them for the
        // next copy, but the two ticks remain.
        if (x) {
            for (QWidget *w : std::initializer_list<QWidget *>{
                     x->CB_ColourCodes, x->LabelGreen, x->LabelOrange, x->LabelRed, x->LabelStar,
                     x->CB_Star, x->CBWithLineNumbers})
                w->hide();
            for (QCheckBox *box : {x->CB_Type, x->CB_Description}) {
                box->setChecked(true);
                box->setEnabled(false);
            }
        }
        // A dialog result that names no target falls back to the clipboard, so this branch still
        // copies. The table branch below differs: there a missing target ends the copy.
        TCopyTarget target = TCopyTarget::Clipboard;
        if (plan.ShowDialog && x)
            target = CopyTargetAfterDialog(Kind::Complete, ShowDialog(*x))
                         .value_or(TCopyTarget::Clipboard);
        // The focus is read again here, since the modal dialog ran its own event loop and the row
        // may have changed after the plan was made.
        const TProductNode *node = f.Search().FocusedProductNode();
        if (!node || !CompleteInformationFor(node->Data))
            return;
        // Held by value, so the steps below do not depend on the tree's node staying in place.
        const TProductData row = node->Data;
        const TWaitCursor wait(&f);
        // Has to come before the texts are prepared: Panel takes the quick data from the datasheet
        // held by the quick datasheet panel, and this call replaces it.
        if (x && x->CB_QuickData->isChecked())
            f.LoadQuickDatasheet(row.PartNo);
        PrepareHTML_and_TXTStrings(row.PictureName, row.SymbolName);
        f.Clipboard().CopyHTMLToClipboard(f.Clipboard().FClipboardText,
                                          f.Clipboard().FClipboardHtml);
        // The clipboard has been filled by now whatever the target is; Word or Outlook receives
        // the same HTML from the shared buffer in addition.
        if (target != TCopyTarget::Clipboard)
            ExportToWordOrOutlook(QString(), true, target == TCopyTarget::Word);
        return;
    }
    case Kind::Table: {
        // Starts with the plan's target, which the dialog's answer replaces when it is shown. An
        // empty target leaves buffers and clipboard as they were.
        std::optional<TCopyTarget> target = plan.Target;
        if (plan.ShowDialog && x)
            target = CopyTargetAfterDialog(Kind::Table, ShowDialog(*x));
        if (!target)
            return;
        // The selection is fetched again instead of using the list from the top, whose pointers
        // may no longer fit the rows after the dialog's event loop.
        CopyTable(f.ResultList().SelectedProducts(), *target,
                  x ? Options(*x) : TMultiExportOptions{});
        return;
    }
    }
}

void TProductInfoExporter::CopyTableLineClick()
{
    CopyProductInformation(0, true);
}

void TProductInfoExporter::CopyOutlookTableLineClick()
{
    CopyProductInformation(3, false);
}

void TProductInfoExporter::CopyTable(const std::vector<const TProductData *> &rows,
                                     TCopyTarget target, const TMultiExportOptions &options)
{
    TMainForm &f = m_form;
    const TWaitCursor wait(&f);
    // The context, the input and the panel are gathered once for the whole table, not per row.
    // They stay in named variables because they lend pointers that must be valid until the export
    // returns.
    const TProductExportContext context = ExportContext();
    const TProductTableInput input = TableInput();
    const TProductInfoPanel panel = Panel();
    TRowsQuickData quickData(f);
    ExportProductTable(TExportBuffers(f.Clipboard().FClipboardText, f.Clipboard().FClipboardHtml),
                       rows, options, context, input, panel, &quickData);
    f.Clipboard().CopyHTMLToClipboard(f.Clipboard().FClipboardText, f.Clipboard().FClipboardHtml);
    if (target != TCopyTarget::Clipboard)
        ExportToWordOrOutlook(QString(), false, target == TCopyTarget::Word);
}

void TProductInfoExporter::PrepareHTML_and_TXTStrings(const QString &picture, const QString &symbol)
{
    TMainForm &f = m_form;
    // Must run before Panel is called below, which reads the link of the search label.
    f.Detail().UpdateSearchLink();
    const TProductExportContext context = ExportContext();
    const TMultiExportOptions options =
        ExportFormMulit ? Options(*ExportFormMulit) : TMultiExportOptions{};
    TProductInfoBuilder builder(
        TExportBuffers(f.Clipboard().FClipboardText, f.Clipboard().FClipboardHtml), context);
    const QString dataSheet = builder.PrepareHTML_and_TXTStrings(Panel(), options, picture, symbol);
    // The link the builder worked out goes back to the datasheet label only when the datasheet was
    // asked for; otherwise the label keeps its former link.
    if (options.CB_DataSheet) {
        if (QObject *label = f.Detail().PanelComponent(QStringLiteral("LnkLabelDatasheet")))
            label->setProperty("Link", dataSheet);
    }
}

void TProductInfoExporter::PrepareHeaderForClipboard()
{
    TMainForm &f = m_form;
    const TProductExportContext context = ExportContext();
    TProductInfoBuilder(TExportBuffers(f.Clipboard().FClipboardText, f.Clipboard().FClipboardHtml),
                        context)
        .PrepareHeaderForClipboard(Panel());
}

void TProductInfoExporter::ExportToWordOrOutlook(const QString &subject, bool addDetails,
                                                 bool isWord)
{
    TMainForm &f = m_form;
    // Without a hand-over object nothing happens here, and what the caller already put on the
    // clipboard stays.
    if (!f.Clipboard().FOfficeHandOver)
        return;
    // The global function of the same name does the work; the leading :: in the call keeps it from
    // finding this method instead.
    THandOverDetails d;
    d.Description = f.LabelDESCRIPTION->text();
    d.TypeCode = f.LabelTypeCode->text();
    d.PartNo = f.LabelPartNo->text();
    d.Condensed = Settings && Settings->CheckBox_ZAR_Copy->isChecked();
    // Of the nine information columns only 1 to 4 are handed over, with the captions as the
    // article panel shows them.
    for (size_t k = 1; k <= 4; ++k) {
        d.InfoLoaded[k] = f.FCustomerData->FInfoColumns[k].Shown;
        d.InfoCaptions[k] = f.Detail().Label_Add_Info[k]->text();
    }
    ::ExportToWordOrOutlook(*f.Clipboard().FOfficeHandOver, subject, addDetails, isWord, d,
                            f.Clipboard().FClipboardHtml);
}

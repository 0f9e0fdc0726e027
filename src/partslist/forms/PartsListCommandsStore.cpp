// The settings values of the lists' names and the active tab, and the texts of the
// parts-list window and its dialogs in the current language.
#include "core/ProductListModel.h"
#include "core/StartValues.h"
#include "core/forms/FormRefs.h"
#include "core/forms/LanguageSwitch.h"
#include "core/forms/MainForm.h"
#include "core/forms/SettingsDLG.h"
#include "partslist/PartsListModel.h"
#include "partslist/PartsLists.h"
#include "partslist/forms/PartsListCommands.h"
#include "partslist/forms/SmartTabs.h"
#include "partslist/forms/UnitExportForm.h"
#include "partslist/forms/UnitPartsList.h"
#include "platform/forms/AccessibleNames.h"
#include "productinfo/CustomerData.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <algorithm>

// --- settings --------------------------------------------------------------------------------

SettingAccess TPartsListCommands::PartsListSettingTarget(const SettingsCatalogue::Entry &e)
{
    // The window's own settings are asked first, so a name they claim never reaches the rules for
    // the lists below. An empty accessor only means that the name is not one of theirs.
    if (SettingAccess window = PartsListWindowSettingTarget(e))
        return window;
    // The names and the active tab are kept with the window that shows them.
    if (!PartListForm)
        return {};
    // Both accessors below capture this plain pointer, not the lists themselves, so they may be
    // used only while the lists exist.
    TPartsLists *lists = &m_form.PartsLists();
    if (e.name == QLatin1String("TabIndex"))
        return {[lists] { return QVariant(lists->Current() - 1); },
                [lists](const QVariant &v) {
                    // The setting counts tabs from 0, the lists count from 1. A stored 2 therefore
                    // selects list 3, provided there are that many. Values outside the range go to
                    // the nearest end, and a value that is not a number converts to 0 and selects
                    // list 1.
                    lists->SetCurrent(std::clamp(v.toInt(), 0, TPartsLists::kCount - 1) + 1);
                }};
    if (e.name.startsWith(QLatin1String("PartsList")) &&
        e.kind == SettingsCatalogue::Kind::String) {
        // The prefix "PartsList" has nine characters, so mid(9) leaves the number: "PartsList2"
        // gives list 2. A rest that is not a number, or a number outside 1 to kCount, falls
        // through to the empty accessor.
        bool ok = false;
        const int n = e.name.mid(9).toInt(&ok);
        if (ok && n >= 1 && n <= TPartsLists::kCount)
            return {[lists, n] { return QVariant(lists->Name(n)); },
                    [lists, n](const QVariant &v) { lists->SetName(n, v.toString()); }};
    }
    return {};
}

// --- texts of the language -------------------------------------------------------------------

void TPartsListCommands::RewritePartsListDesignations()
{
    // Goes through every list, not just the one on show, because a tab change does not look the
    // designations up again here.
    for (int n = 1; n <= TPartsLists::kCount; ++n) {
        TPartsListModel *model = m_form.PartsLists().Model(n);
        for (int i = 0; i < model->Count(); ++i) {
            const TPartsListRow &row = model->Row(i);
            // A row marked as non-catalogue keeps the designation it has; it is never looked up by
            // part number.
            if (row.Links.NonCatalogue != 0)
                continue;
            const QString designation = GetBNNForPartNo(row.SubItems[SubItem::PartNo]);
            // Only a text that differs is written, so unchanged rows cause no model update. The
            // row is a reference into the model and is not used after the write.
            if (designation != row.SubItems[SubItem::Designation])
                model->SetText(i, PartsListColumn::Designation, designation);
        }
    }
}

// Puts the current language on the window. Many texts are not looked up but taken from controls
// and headers already labelled, such as Label_PartsList, EditNo's hint, the result list's titles
// and the main window's menu items. Those must carry the new language before this runs, or the old
// texts are copied.
void TPartsListCommands::RelabelPartsListWindows()
{
    // Without the window the whole relabel is left out, including the dialog texts and the
    // designations handled by the last two calls.
    if (!PartListForm)
        return;
    TPartListForm &f = *PartListForm;
    const auto text = [this](int n) { return m_form.Language().GetProgramString(n); };
    const auto resultTitle = [this](int c) {
        return m_form.FProductListModel->headerData(c, Qt::Horizontal).toString();
    };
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
        {PartsListColumn::Stroke, m_form.Language().FTexts.FTextStrokeLength},
        {PartsListColumn::Remarks, text(206)},
        {PartsListColumn::DelTime, text(117)},
        {PartsListColumn::CustPartNo, m_form.FCustomerData->FSearchKeyDescription},
        {PartsListColumn::PU, resultTitle(4)},
    };
    // Each list has its own model with its own headers, so all of them are titled here and a
    // change of tab needs no relabelling.
    for (int n = 1; n <= TPartsLists::kCount; ++n) {
        TPartsListModel *model = m_form.PartsLists().Model(n);
        for (const auto &[column, title] : titles)
            model->setHeaderData(column, Qt::Horizontal, title);
        // The nine additional columns are named by the customer data, not by program texts.
        for (int k = 1; k <= 9; ++k)
            model->setHeaderData(PartsListColumn::AddInfo(k), Qt::Horizontal,
                                 m_form.FCustomerData->InfoColumnCaption(k));
    }

    // Keeps a button's hint and the text of its menu action the same. The action may be null; then
    // only the hint is set.
    const auto hintAndCaption = [](QToolButton *b, QAction *a, const QString &t) {
        b->setToolTip(t);
        if (a)
            a->setText(t);
    };
    hintAndCaption(f.Cut, f.PartsListCut, text(46));
    hintAndCaption(f.DelAll, f.PartsListDeleteAll, text(45));
    f.Copy_Image->setToolTip(m_form.User().FInternalUser ? m_form.Language().FTexts.FTextCopy +
                                                               m_form.Language().FTexts.FHintSuffix
                                                         : m_form.Language().FTexts.FTextCopy);
    hintAndCaption(f.BtnPartslistCompare, f.PartsListCompare,
                   m_form.Language().FTexts.FTextCompare);
    f.ExcelRun->setToolTip(text(50));
    f.BtnAddPartslistToOnlineBasket->setToolTip(m_form.BtnAdd2BasketMulti->text());
    f.PartsListEdit->setText(text(207));
    hintAndCaption(f.ButtonAutoFit, f.MNUAutoFitColumnWidthPartsList,
                   m_form.MNUAutoFitColumnWidthProductList->text());
    f.PanelBottom->setToolTip(text(210));
    f.PanelQuickAddInProgress->setToolTip(text(211));
    // Joins two existing texts: a quantity hint "Quantity" and a column hint "Pack" would give
    // "Quantity -> Pack".
    hintAndCaption(
        f.BtnRoundPackagingUnits, f.AdjusttoPackagingUnits,
        quantity + QStringLiteral(" -> ") +
            m_form.FProductListModel->headerData(4, Qt::Horizontal, Qt::ToolTipRole).toString());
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
    // The settings dialog may not exist yet; the alignment menu then keeps its captions. Otherwise
    // each item takes the text of the matching radio button, so that menu and dialog name a place
    // alike. An item the menu lacks is passed over.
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
    // Buttons without text, or with signs only, are read out by their hint.
    for (QToolButton *b : f.findChildren<QToolButton *>()) {
        // This has to follow the hints set above, because it reads them. An empty result leaves
        // the button's accessible name as it was.
        if (const QString name = AccessibleNames::Readable(b->text(), b->toolTip());
            !name.isEmpty())
            b->setAccessibleName(name);
    }

    // Runs after the direct assignments, so where both set the same control, the text applied by
    // name is the one that stays.
    ApplyPartsListTexts();

    RewritePartsListDesignations();
}

/*
 * Carries out one quick-action step at a time on the main window, with a single switch over the
 * step's operation. A case either calls a handler on the main window, one of its helpers or the
 * parts-list form, or finds a component by its name at run time and clicks it. Some operations
 * only change state that outlasts the step, such as the chosen executable, the language, the
 * browser or the basket target. Steps return no result, so a missing form or component simply
 * leaves the step without effect. Where an operation takes a parameter, it arrives as the step's
 * integer argument, whose meaning differs from case to case.
 */
#include "core/forms/MainFormActionTargets.h"

#include "core/forms/ClipboardActions.h"
#include "core/forms/FormRefs.h"
#include "core/forms/LanguageSwitch.h"
#include "core/forms/MainForm.h"
#include "core/forms/MainWindowTools.h"
#include "core/forms/SettingTargets.h"
#include "core/forms/SettingsDLG.h"
#include "partslist/forms/PartsListCommands.h"
#include "partslist/forms/QuickAdd.h"
#include "partslist/forms/UnitPartsList.h"
#include "productinfo/forms/ArticleCadActions.h"
#include "productinfo/forms/ArticleDetailPanel.h"
#include "productinfo/forms/DetailCopyMenus.h"
#include "productinfo/forms/ProductInfoExporter.h"
#include "services/forms/ConfiguratorCalls.h"
#include "services/forms/LocalCadStarter.h"
#include "services/forms/WebLinkActions.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

using QuickActions::Op;

namespace {

// Clicks the button or triggers the menu item of that name (any case) in the window;
// false when there is none.
bool clickComponent(QObject *window, const char *name)
{
    // The lookup goes by text, so renaming a component still compiles but turns its quick action
    // into a no-op. When nothing is found, both casts below give null and the function falls
    // through to false.
    QObject *c = SettingTargets::FindComponent(window, QString::fromLatin1(name));
    if (auto *button = qobject_cast<QAbstractButton *>(c)) {
        // A disabled button ignores click(), as a disabled action ignores trigger(), yet the
        // result is still true: it tells that the component was found, not that its handler ran.
        button->click();
        return true;
    }
    if (auto *action = qobject_cast<QAction *>(c)) {
        action->trigger();
        return true;
    }
    return false;
}

// Sets the state instead of clicking, so Qt emits toggled on a change but not clicked. A name that
// is not found, or is not a button, is skipped silently.
void setCheck(QObject *window, const char *name, bool checked)
{
    if (auto *box = qobject_cast<QAbstractButton *>(
            SettingTargets::FindComponent(window, QString::fromLatin1(name))))
        box->setChecked(checked);
}

} // namespace

void TMainFormActionTargets::Run(const QuickActions::Step &step)
{
    TMainForm &f = m_form;
    // There is no default case, so an operation not listed here does nothing.
    switch (step.op) {
    case Op::Add2PartsListNew:
        // The parts-list window is reached through a global pointer that can be null; each case
        // that uses it tests it first, because a step may run while that window does not exist.
        if (PartListForm)
            f.PartsListCommands().Add2PartsListNew(PartListForm->CurrentList(), -1, false, false);
        break;
    case Op::BtnAdd2BasketClick:
        clickComponent(&f, "BtnAdd2Basket");
        break;
    case Op::ChooseSorvanePro:
        // Only selects the executable and starts nothing. The choice stays in place after this
        // step, for whatever reads it next.
        f.LocalTools().FSorvaneChosenExe = f.LocalTools().FSorvaneProExe;
        break;
    case Op::ButtonAdd2SorvaneClick:
        // The export itself, also when both editions would offer their menu.
        f.ButtonAdd2SorvaneClick();
        break;
    case Op::DelAllClick:
        if (PartListForm)
            PartListForm->DelAllClick();
        break;
    case Op::PartsListCopyAllClick:
        if (PartListForm)
            PartListForm->PartsListCopyAllClick();
        break;
    case Op::CADBasketClick:
        if (PartListForm)
            PartListForm->CADBasketClick();
        break;
    case Op::ButtonDeliveryDatePartsListClick:
        if (PartListForm)
            PartListForm->ButtonDeliveryDatePartsListClick();
        break;
    case Op::MassDownloadClick:
        if (PartListForm)
            PartListForm->MassDownloadClick();
        break;
    case Op::QuickAdd: {
        // The argument is a set of flags, so both can be on at once. With only QuickAddPartNo set,
        // the two QA_PartNo boxes are checked and the QA_Type and QA_No pairs are cleared; with
        // both flags, four boxes are checked.
        const bool partNo = step.arg & QuickActions::QuickAddPartNo;
        const bool type = step.arg & QuickActions::QuickAddType;
        // The choices must be set before QuickAddButtonClick below, so that the add runs with this
        // step's choices and not with those left in the dialog.
        TQuickAddForm *quickAdd = f.PartsListCommands().QuickAddDialog();
        for (const char *name : {"QA_PartNo", "QA_PartNo2"})
            setCheck(quickAdd, name, partNo);
        for (const char *name : {"QA_Type", "QA_Type2"})
            setCheck(quickAdd, name, type);
        for (const char *name : {"QA_No", "QA_No2"})
            setCheck(quickAdd, name, false);
        if (PartListForm)
            PartListForm->QuickAddButtonClick();
        break;
    }
    case Op::ExcelRunClick:
        if (PartListForm)
            PartListForm->ExcelRunClick();
        break;
    case Op::BtnAddPartslistToOnlineBasketClick:
        if (PartListForm)
            PartListForm->BtnAddPartslistToOnlineBasketClick();
        break;
    case Op::PopupMenuSorvaneClick:
        if (PartListForm)
            PartListForm->PopupMenuSorvaneClick();
        break;
    case Op::BtnDeliveryDateClick:
        clickComponent(&f, "BtnDeliveryDate");
        break;
    case Op::BtnDocumentationClick:
        clickComponent(&f, "BtnDocumentation");
        break;
    case Op::BtnAccessoriesClick:
        clickComponent(&f, "BtnAccessories");
        break;
    case Op::BtnDataSheetClick:
        clickComponent(&f, "BtnDataSheet");
        break;
    case Op::BtnSparePartsClick:
        clickComponent(&f, "BtnSpareParts");
        break;
    case Op::BtnLocalCADClick:
        // Started by a key or the clipboard: the strict mode.
        f.LocalCad().BtnLocalCADClick(f.CadActions().TimerBringToFrontAfterLocalCAD);
        break;
    case Op::EnableBringToFrontTimer:
        // Calling start() on a timer that is already running restarts its interval, so repeating
        // this step postpones the timeout.
        if (QTimer *timer = f.CadActions().TimerBringToFrontAfterLocalCAD)
            timer->start();
        break;
    case Op::CopyPartNoToClipboardClick:
        f.Clipboard().CopyPartNoToClipboardClick();
        break;
    case Op::CopyPartNoandTypeToClipboardClick:
        f.Clipboard().CopyPartNoandTypeToClipboardClick();
        break;
    case Op::CopyPartNoAndTypeAndRestToClipboardClick:
        f.Clipboard().CopyPartNoAndTypeAndRestToClipboardClick();
        break;
    case Op::CopyPartNoAndTypeAndRestAndPUToClipboardClick:
        f.Clipboard().CopyPartNoAndTypeAndRestAndPUToClipboardClick();
        break;
    case Op::CopyROZToClipboardClick:
        f.Clipboard().CopyROZToClipboardClick();
        break;
    case Op::CopyTypeCodeToClipboardClick:
        f.Clipboard().CopyTypeCodeToClipboardClick();
        break;
    case Op::CopyTypeAndPartNoToClipboardClick:
        f.Clipboard().CopyTypeAndPartNoToClipboardClick();
        break;
    case Op::CopyTypeAndPartNoAndRestToClipboardClick:
        f.Clipboard().CopyTypeAndPartNoAndRestToClipboardClick();
        break;
    // The component names here differ from the operations' names, so they cannot be derived from
    // each other: Copy_Drawing clicks CopyItemDrawing, and Copy_Sym clicks Copy_Symbol.
    case Op::Copy_Drawing:
        clickComponent(&f, "CopyItemDrawing");
        break;
    case Op::Copy_PhotoClick:
        clickComponent(&f, "Copy_Photo");
        break;
    case Op::Copy_Sym:
        clickComponent(&f, "Copy_Symbol");
        break;
    case Op::ShowPhotoHiRes:
        // The large photo's load comes with the picture copies; until then the copy that
        // follows takes the picture as it stands.
        break;
    case Op::CopyProductInformation:
        f.ProductInfoExport().CopyProductInformation(step.arg, true);
        break;
    case Op::OutlookCopyAllClick:
        f.DetailMenus().OutlookCopyAllClick();
        break;
    case Op::CopyIDforSAPClick:
        clickComponent(&f, "CopyIDforSAP");
        break;
    case Op::CheckConfigurationConsistency:
        f.Configurator().CheckConfigurationConsistency();
        break;
    case Op::BtnUserClick:
        // The one place where the result of clickComponent matters: BtnUserManual is tried only
        // when BtnUser does not exist. A BtnUser that is present but disabled still counts as
        // found, so there is no fallback then.
        if (!clickComponent(&f, "BtnUser"))
            clickComponent(&f, "BtnUserManual");
        break;
    case Op::SelectLanguage:
        // The argument is an index into the language box. With three entries and index 1 current,
        // 1 changes nothing, 3 is past the end and is ignored, and 2 switches.
        if (step.arg != f.LanguageCB->currentIndex() && step.arg < f.LanguageCB->count()) {
            {
                // Keeps the box silent while its index changes, so that the switch runs once,
                // through the explicit call below. The inner braces end the block before that
                // call, which therefore runs with the box's signals working again.
                const QSignalBlocker block(f.LanguageCB);
                f.LanguageCB->setCurrentIndex(step.arg);
            }
            f.Language().LanguageCB_Change(f.LanguageCB);
            // Comes after the language change so that the article details are shown again under
            // the new language.
            f.Detail().ShowArticleDetails(false);
        }
        break;
    case Op::ClickQuickStart:
        // Valid slots are 1 to 20. The range is tested before the array is read, so 0 or 21 never
        // reaches it, and a slot without a button is passed over.
        if (step.arg >= 1 && step.arg <= 20 && f.LocalTools().SpeedButtonAdd[step.arg])
            f.LocalTools().SpeedButtonAdd[step.arg]->click();
        break;
    case Op::SetBrowser:
        if (Settings)
            Settings->CBBrowser->setCurrentIndex(step.arg);
        break;
    case Op::SetBasketTarget:
        // Zero selects RB_OLS and every other value RB_CPQ, so 1 and 2 have the same effect.
        if (Settings)
            (step.arg == 0 ? Settings->RB_OLS : Settings->RB_CPQ)->setChecked(true);
        break;
    case Op::ButtonSearchClick:
        f.WebLinks().ButtonSearchClick();
        break;
    case Op::BtnCADClick:
        // The online CAD page; the button itself offers the local CAD start too.
        clickComponent(&f, "MenuItemCADOnline");
        break;
    }
}

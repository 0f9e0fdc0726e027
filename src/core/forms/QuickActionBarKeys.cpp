// The function keys of the main window: the twelve action menus under ToolButton7, the
// key captions that show the chosen action, running a key's action, and storing the
// choices as F1L .. F12L.
#include "core/QuickActions.h"
#include "core/SettingsStore.h"
#include "core/forms/CaptionBinding.h"
#include "core/forms/FormRefs.h"
#include "core/forms/LanguageSwitch.h"
#include "core/forms/MainForm.h"
#include "core/forms/MainFormActionTargets.h"
#include "core/forms/MainFormSettings.h"
#include "core/forms/MainWindowTools.h"
#include "core/forms/QuickActionBar.h"
#include "core/forms/SettingTargets.h"
#include "core/forms/SettingsDLG.h"
#include "partslist/forms/UnitPartsList.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QRadioButton>
#include <QToolButton>
#include <functional>

namespace {

// Each function key is held as one number, the action code in Checked, and a shared table of
// groups and items gives that code its captions. BuildFunctionKeyMenus reads the codes, has the
// table filled and titles the keys; menu items are added when the popup is about to show. A click
// reaches SetFMenuCaptions, which updates Checked. Running and saving read Checked and look it up
// in the table, not in the menus, so they work before a menu was ever opened. Until the table is
// filled, a key's code counts as no action.
constexpr int kSeparator = -1;

// A text of a named component ("caption" or "hint"); the fallback while it has none.
QString textOf(QObject *window, const char *name, const char *property,
               const QString &fallback = QString())
{
    // A missing component and an empty text both end in the fallback, so callers need no check of
    // their own. Without a fallback the result is an empty caption.
    const QObject *c = SettingTargets::FindComponent(window, QString::fromLatin1(name));
    const QString text = c ? TCaptionBinding::Text(c, QString::fromLatin1(property)) : QString();
    return text.isEmpty() ? fallback : text;
}

QString settingName(int key)
{
    // Key 3 gives "F3L" and key 12 gives "F12L". Loading and saving both take the name from here,
    // so they cannot drift apart.
    return QStringLiteral("F%1L").arg(key);
}

// The action item of the code and its group (not a separator, not the no-action item).
struct TFoundAction
{
    // Both pointers are set or both are null. They point into the table that was searched and
    // become invalid once that table is reassigned.
    const TFunctionKeyGroup *group = nullptr;
    const TFunctionKeyItem *item = nullptr;
};
// Separators carry code -1, the same value as an unset Checked, so -1 is refused before the
// search; otherwise it would match the first separator. Only item codes are compared, not group
// codes, and the first match wins: 14 yields group 10 with its "CAD basket" item.
TFoundAction findAction(const QList<TFunctionKeyGroup> &groups, int code)
{
    if (code != kSeparator) {
        for (const TFunctionKeyGroup &g : groups) {
            for (const TFunctionKeyItem &i : g.Items) {
                if (i.Code == code)
                    return {&g, &i};
            }
        }
    }
    return {};
}

} // namespace

void TQuickActionBar::BuildFunctionKeyMenus()
{
    // A second pass would read the stored codes again over choices not yet saved, and would
    // connect the popup twice.
    if (!FFunctionKeyGroups.isEmpty())
        return; // named once, at the first activation
    for (int n = 1; n <= 12; ++n) {
        // The stored number is taken as it is. A code that no item has stays in Checked, and the
        // lookups later treat it as no action.
        FFunctionKeyMenus[n].Checked =
            m_form.Persistence().FSettingsValues
                ? m_form.Persistence().FSettingsValues->ReadInteger(settingName(n))
                : QuickActions::kNoActionSetting;
    }
    // This must precede SetFMenuCaptions, which takes the key titles from the table filled here.
    NameFunctionKeyActions();
    // Some 1,600 items: made when the menu is first opened, not at the start.
    connect(PopupMenuActionOnF, &QMenu::aboutToShow, this, [this] { MakeFunctionKeyMenus(); });
    SetFMenuCaptions(nullptr);
}

// The groups and items offered for every key, with the captions they have now.
void TQuickActionBar::NameFunctionKeyActions()
{
    // The texts are copied at the moment of the call. A caption that changes afterwards reaches
    // the table only when this method runs again.
    const auto caption = [this](const char *name, const char *property = "caption",
                                const QString &fallback = QString()) {
        return textOf(&m_form, name, property, fallback);
    };
    const auto partsList = [](const char *name, const char *property, const QString &fallback) {
        return textOf(PartListForm, name, property, fallback);
    };
    const QString quickAdd = partsList("QuickAddButton", "caption", QStringLiteral("QuickAdd"));

    // All twenty entries are added, even for a missing button or one without a hint. Those are
    // marked as not shown, so the item stays invisible in the menu while its code can still be
    // looked up.
    QList<TFunctionKeyItem> quickStart;
    for (int i = 1; i <= 20; ++i) {
        const QString hint = m_form.LocalTools().SpeedButtonAdd[i]
                                 ? m_form.LocalTools().SpeedButtonAdd[i]->toolTip()
                                 : QString();
        // A button without a command has nothing to offer.
        quickStart.append(
            TFunctionKeyItem{QuickActions::kQuickStartBase + i, hint, !hint.isEmpty()});
    }
    QList<TFunctionKeyItem> settings = {{501, QStringLiteral("Browser: Firefox")},
                                        {502, QStringLiteral("Browser: Chrome")},
                                        {503, QStringLiteral("Browser: Internet Explorer")},
                                        {504, QStringLiteral("Browser: Edge")},
                                        {kSeparator, {}}};
    // isHidden tells whether the radio button itself was hidden, so a closed settings window does
    // not drop the entry. An entry left out here has no table row: a key stored with 512 then
    // counts as no action.
    if (Settings) {
        const QString shop = textOf(Settings, "GroupBox_ShopLink", "caption");
        if (!Settings->RB_OLS->isHidden())
            settings.append(
                TFunctionKeyItem{512, shop + QStringLiteral(": ") + Settings->RB_OLS->text()});
        if (!Settings->RB_CPQ->isHidden())
            settings.append(
                TFunctionKeyItem{513, shop + QStringLiteral(": ") + Settings->RB_CPQ->text()});
    }
    // When neither shop entry was added, this separator follows the one above directly; QMenu
    // draws such neighbours as one by default.
    settings.append(TFunctionKeyItem{kSeparator, {}});
    // The code is the position in the language list: the third entry gets kLanguageBase + 2. A
    // stored choice therefore depends on the order of LanguageCB.
    for (int i = 0; i < m_form.LanguageCB->count(); ++i)
        settings.append(
            TFunctionKeyItem{QuickActions::kLanguageBase + i, m_form.LanguageCB->itemText(i)});

    // The numbers are what the settings keep, so an item must retain its code when it is moved or
    // renamed, and a code must be unique across all groups. The menu follows the order of the
    // list, not of the codes: 99 stands between 83 and 84. The assignment replaces the whole
    // table, which invalidates earlier findAction results.
    FFunctionKeyGroups = {
        {0,
         caption("NoOfItemsInProductList", "hint", m_form.Language().GetProgramString(198)),
         {{1, caption("RET_PL")},
          {2, caption("RET_Add2Basket")},
          {3, caption("RET_Sorvane")},
          {95, QStringLiteral("Check ID Code")}}},
        {10,
         caption("Label_PartsList", "caption", m_form.Language().GetProgramString(53)) +
             QStringLiteral(".."),
         {{11, partsList("DelAll", "hint", m_form.Language().GetProgramString(45))},
          {kSeparator, {}},
          {13, m_form.Language().FTexts.FTextCopy},
          {14, partsList("BtnCADBasket", "hint", QStringLiteral("CAD basket"))},
          {15, partsList("ButtonDeliveryDatePartsList", "hint",
                         m_form.Language().GetProgramString(117))},
          {16,
           partsList("DownloadAllDatasheets", "hint", QStringLiteral("Download all data sheets"))},
          {kSeparator, {}},
          {18, quickAdd + u' ' + caption("CB_PartNo")},
          {19, quickAdd + u' ' + caption("RET_Type")},
          {20,
           quickAdd + u' ' + caption("CB_PartNo") + QStringLiteral(" + ") + caption("RET_Type")},
          {kSeparator, {}},
          {22, partsList("ExcelRun", "hint", m_form.Language().GetProgramString(50))},
          {23, partsList("BtnAddPartslistToOnlineBasket", "hint",
                         m_form.Language().GetProgramString(25))},
          {24, caption("RET_Sorvane")}}},
        {50,
         caption("DO_DirectlyOpen"),
         {{51, caption("AT_ShippingDate")},
          {52, caption("DO_Documentation")},
          {53, caption("DO_Accessories")},
          {54, caption("DO_Datasheet")},
          {55, caption("DO_Spareparts")},
          {56, caption("DO_LocalCAD")},
          {96, m_form.Language().FTexts.FTextOperatingInstructions}}},
        {80,
         caption("CB_Copybacktoclipboard"),
         {{81, caption("CB_PartNo")},
          {82, caption("CB_PartNoType")},
          {83, caption("CB_PartNotypeDesignation")},
          {99, caption("CB_PartNoTypeDesignationPU")},
          {84, caption("CB_Designation")},
          {85, caption("CB_Type")},
          {97, caption("CB_TypePartNo")},
          {98, caption("CB_TypePartNoDesignation")},
          {86, caption("CB_LineDrawing")},
          {87, caption("CB_Photo")},
          {88, caption("CB_Symbol")},
          {94, QStringLiteral("IC -> SAP =*")},
          {kSeparator, {}},
          {89, caption("CB_FullProductinformation")},
          {90, caption("CB_FullProductinformationTableLine")},
          {kSeparator, {}},
          {91, caption("PR_Worddocument")},
          {92, caption("PR_Outlookmailtableline")},
          {93, caption("PR_Outlookfullinfo")}}},
        {300, QStringLiteral("Quick Start Buttons"), quickStart},
        {500, (Settings ? Settings->windowTitle() : QString()) + QStringLiteral(".."), settings},
    };

    FFunctionKeyNoAction = caption("CB_DoNothing");
}

void TQuickActionBar::MakeFunctionKeyMenus()
{
    for (int n = 1; n <= 12; ++n) {
        TFunctionKeyMenu &menu = FFunctionKeyMenus[n];
        // NoAction is created last, so it marks a finished key. The popup asks for the menus at
        // each opening, and this test keeps the items from being added again.
        if (menu.NoAction)
            continue; // made already
        for (const TFunctionKeyGroup &g : FFunctionKeyGroups) {
            auto *group = new QMenu(g.Caption, menu.Key);
            group->menuAction()->setProperty("tag", g.Code);
            menu.Key->addMenu(group);
            QList<QAction *> items;
            for (const TFunctionKeyItem &i : g.Items) {
                // Separators do not enter the item list, so its positions differ from those of
                // g.Items: group 10 has 14 entries but 11 actions.
                if (i.Code == kSeparator) {
                    group->addSeparator();
                    continue;
                }
                QAction *a = group->addAction(i.Caption);
                a->setProperty("tag", i.Code);
                a->setCheckable(true);
                // setChecked does not emit triggered, so restoring the mark does not run the click
                // handler.
                a->setChecked(i.Code == menu.Checked);
                a->setVisible(i.Shown);
                connect(a, &QAction::triggered, this, [this, a] { SetFMenuCaptions(a); });
                items.append(a);
            }
            menu.Groups.append(group);
            menu.Items.append(items);
        }
        menu.NoAction = menu.Key->addAction(FFunctionKeyNoAction);
        menu.NoAction->setProperty("tag", QuickActions::kNoActionItem);
        menu.NoAction->setCheckable(true);
        menu.NoAction->setChecked(menu.Checked == QuickActions::kNoActionItem);
        connect(menu.NoAction, &QAction::triggered, this,
                [this, a = menu.NoAction] { SetFMenuCaptions(a); });
    }
}

// The same code exists in all twelve menus, so the key is found by the identity of the clicked
// action, not by its tag. A null sender skips that part and only refreshes titles.
void TQuickActionBar::SetFMenuCaptions(QObject *sender)
{
    if (auto *chosen = qobject_cast<QAction *>(sender)) {
        for (int n = 1; n <= 12; ++n) {
            TFunctionKeyMenu &menu = FFunctionKeyMenus[n];
            bool ofThisKey = chosen == menu.NoAction;
            for (const QList<QAction *> &items : menu.Items)
                ofThisKey = ofThisKey || items.contains(chosen);
            if (!ofThisKey)
                continue;
            // The items belong to no QActionGroup, so the single check mark of a key is kept by
            // hand.
            for (const QList<QAction *> &items : menu.Items) {
                for (QAction *a : items)
                    a->setChecked(false);
            }
            if (menu.NoAction)
                menu.NoAction->setChecked(false);
            // Qt toggles a checkable action before it emits triggered. A click on the item already
            // chosen has just unchecked it, and this sets the mark again.
            chosen->setChecked(true);
            menu.Checked = chosen->property("tag").toInt();
            // The no-action item is not in the table, so the loop below would leave the key with
            // its previous title.
            if (chosen == menu.NoAction)
                menu.Key->setTitle(chosen->text());
            break;
        }
    }
    for (int n = 1; n <= 12; ++n) {
        TFunctionKeyMenu &menu = FFunctionKeyMenus[n];
        // With a settings window titled "Options", code 502 gives "Options.. > Browser: Chrome". A
        // code without an item leaves the title untouched.
        if (const TFoundAction found = findAction(FFunctionKeyGroups, menu.Checked); found.item)
            menu.Key->setTitle(found.group->Caption + QStringLiteral(" > ") + found.item->Caption);
    }
}

void TQuickActionBar::RunFunctionKeyAction(int key)
{
    // Slot 0 of the array is unused; other numbers would index outside it or reach that empty
    // slot.
    if (key < 1 || key > 12)
        return;
    const int checked = FFunctionKeyMenus[key].Checked;
    // Codes without a table row, the no-action item included, run as -1.
    const int code = findAction(FFunctionKeyGroups, checked).item ? checked : -1;
    // A failing action has no visible effect.
    try {
        // The targets are built inside the try block, so an exception from their construction is
        // swallowed too.
        TMainFormActionTargets targets(m_form);
        QuickActions::Run(code, targets);
    } catch (...) {
    }
}

void TQuickActionBar::SaveFunctionKeyActions()
{
    // Before the stored values are restored, Checked may still be its initial -1, and the loop
    // would overwrite saved choices with no action.
    if (!m_form.Persistence().FSettingsValues ||
        !m_form.Persistence().FSettingsValues->Restored(SettingsCatalogue::ReadAt::FunctionKeys))
        return;
    for (int n = 1; n <= 12; ++n) {
        const int checked = FFunctionKeyMenus[n].Checked;
        // The no-action item and unknown codes are both stored as kNoActionSetting, so a code
        // whose item is absent at this moment is not kept.
        m_form.Persistence().FSettingsValues->WriteInteger(
            settingName(n), findAction(FFunctionKeyGroups, checked).item
                                ? checked
                                : QuickActions::kNoActionSetting);
    }
}

// The detail panel's copy menus: their captions are set just before they open, from the
// shown article; the result list's pop-up mirrors the tool bar.
#include "productinfo/forms/DetailCopyMenus.h"

#include "core/KV_Str.h"
#include "core/ProductRows.h"
#include "core/StartValues.h"
#include "core/forms/ClipboardMonitor.h"
#include "core/forms/FirstActivation.h"
#include "core/forms/LanguageSwitch.h"
#include "core/forms/MainForm.h"
#include "core/forms/SearchSection.h"
#include "platform/forms/NamedWidget.h"
#include "productinfo/CopyMenus.h"
#include "productinfo/CustomerData.h"
#include "productinfo/QuickDatasheetModel.h"
#include "productinfo/forms/ArticleCadActions.h"
#include "productinfo/forms/ArticleCopyActions.h"
#include "productinfo/forms/ArticleDetailPanel.h"
#include "productinfo/forms/ButtonMenus.h"
#include "productinfo/forms/ProductInfoExporter.h"
#include "productinfo/forms/QuickDatasheetPanel.h"
#include "productinfo/forms/QuickDatasheetView.h"
#include "services/forms/LocalCadStarter.h"
#include "services/forms/WebLinkActions.h"

#include <QAbstractButton>
#include <QAction>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

namespace {

// The object name is the item's identity: copy handlers pass it on to choose what to copy, while
// the caption may change at any time. The menu owns the action, so callers may drop the returned
// pointer.
QAction *item(QMenu *menu, const QString &name, const QString &caption)
{
    QAction *a = menu->addAction(caption);
    a->setObjectName(name);
    return a;
}

// A null widget counts as disabled, so the menu state can be read from buttons that may not exist.
// isEnabled is also false while a parent widget is disabled.
bool enabled(const QWidget *w)
{
    return w && w->isEnabled();
}

} // namespace

// Only stores the reference, so the form must outlive this object. No menu exists until
// CreateCopyMenuComponents has run.
TDetailCopyMenus::TDetailCopyMenus(TMainForm &form) : m_form(form) {}

// Builds each menu once, with fixed items and fixed object names; the aboutToShow handlers later
// adapt them to the shown article. The form's labels, buttons and PopupMenuDetails must exist
// before this runs, because their pointers are read here and partly captured in the handlers.
// Connections use this object as context, so they end when it is destroyed.
void TDetailCopyMenus::CreateCopyMenuComponents()
{
    // Items whose text the copy actions know by the item's name.
    const auto copyItem = [this](QMenu *menu, const QString &name) {
        // The name serves as a first caption until the menu's popup handler has supplied the real
        // one.
        QAction *a = item(menu, name, name);
        // The name is read from the action at click time and handed to CopyItem, so one handler
        // serves all these items and no per-item code is needed.
        connect(a, &QAction::triggered, this,
                [this, a] { m_form.CopyActions().CopyItem(a->objectName()); });
        return a;
    };
    // The copy of the whole article and its Outlook form, in every copy menu.
    const auto allItems = [this](QMenu *menu, const QString &copy, const QString &outlook) {
        // Copy and Outlook items need different object names in each menu, which is why the caller
        // passes both names while the captions are fixed.
        menu->addSeparator();
        // Passing true skips the check for a focused input field, so this item copies the
        // article's information even while the cursor stands in EditID1 or EditID2.
        connect(item(menu, copy, QStringLiteral("Copy")), &QAction::triggered, this,
                [this] { CopyAllClick(true); });
        connect(item(menu, outlook, QStringLiteral("Copy -> Outlook")), &QAction::triggered, this,
                [this] { OutlookCopyAllClick(); });
    };

    PopupMenuCopyDescription = NewNamed<QMenu>(&m_form, "PopupMenuCopyDescription");
    // The description whole, or one of its "|" fields.
    copyItem(PopupMenuCopyDescription, QStringLiteral("CopyDescriptionToClipboard"));
    // Creates CopyROZ2 to CopyROZ5; the item above, which takes the description whole, stands in
    // front of them.
    for (int k = 2; k <= 5; ++k)
        copyItem(PopupMenuCopyDescription, QStringLiteral("CopyROZ%1").arg(k));
    copyItem(PopupMenuCopyDescription, QStringLiteral("CopyDescrAndPartNoAndTypeToClipboard"));
    copyItem(PopupMenuCopyDescription, QStringLiteral("CopyDescrAndTypeAndPartNoToClipboard"));
    allItems(PopupMenuCopyDescription, QStringLiteral("CopyD1"), QStringLiteral("CopyD2"));
    connect(PopupMenuCopyDescription, &QMenu::aboutToShow, this,
            [this] { PopupMenuCopyDescriptionPopup(); });
    PopupOnRightClick(m_form.LabelDESCRIPTION, PopupMenuCopyDescription);

    PopupMenuCopyTypeCode = NewNamed<QMenu>(&m_form, "PopupMenuCopyTypeCode");
    copyItem(PopupMenuCopyTypeCode, QStringLiteral("CopyTypeCodeToClipboard"));
    // The short form is also on the window's copy menu; one item in both.
    connect(m_form.CopyTypeCodeShortToClipboard, &QAction::triggered, this,
            [this] { m_form.CopyActions().CopyItem(u"CopyTypeCodeShortToClipboard"); });
    // addAction with an existing action does not take ownership; the form's action just appears
    // here too. It is connected once, above: a second connection for this menu would copy twice
    // per click.
    PopupMenuCopyTypeCode->addAction(m_form.CopyTypeCodeShortToClipboard);
    copyItem(PopupMenuCopyTypeCode, QStringLiteral("CopyTypeAndPartNoToClipboard"));
    copyItem(PopupMenuCopyTypeCode, QStringLiteral("CopyTypeAndPartNoAndRestToClipboard"));
    allItems(PopupMenuCopyTypeCode, QStringLiteral("CopyT1"), QStringLiteral("CopyT2"));
    connect(PopupMenuCopyTypeCode, &QMenu::aboutToShow, this,
            [this] { PopupMenuCopyTypeCodePopup(); });
    PopupOnRightClick(m_form.LabelTypeCode, PopupMenuCopyTypeCode);

    PopupMenuCopyPartNo = NewNamed<QMenu>(&m_form, "PopupMenuCopyPartNo");
    copyItem(PopupMenuCopyPartNo, QStringLiteral("CopyPartNoToClipboard"));
    copyItem(PopupMenuCopyPartNo, QStringLiteral("CopyPartNoandTypeToClipboard"));
    copyItem(PopupMenuCopyPartNo, QStringLiteral("CopyPartNoandTypeAndRestToClipboard"));
    allItems(PopupMenuCopyPartNo, QStringLiteral("CopyP1"), QStringLiteral("CopyP2"));
    connect(PopupMenuCopyPartNo, &QMenu::aboutToShow, this, [this] { PopupMenuCopyPartNoPopup(); });
    PopupOnRightClick(m_form.LabelPartNo, PopupMenuCopyPartNo);

    // Columns count from 1, and k also indexes PopupMenuCopyAddInfo and Label_Add_Info directly,
    // so slot 0 stays out of use here.
    for (int k = 1; k <= 9; ++k) {
        // Column 1 carries no digit: k = 1 gives PopupMenuCopyAddInfo and MenuItemCopyAddInfo, k =
        // 2 gives PopupMenuCopyAddInfo2 and MenuItemCopyAddInfo2. The CopyA names below do keep
        // the 1.
        const QString suffix = k == 1 ? QString() : QString::number(k);
        QMenu *menu = new QMenu(&m_form);
        menu->setObjectName(QStringLiteral("PopupMenuCopyAddInfo") + suffix);
        PopupMenuCopyAddInfo[static_cast<size_t>(k)] = menu;
        QAction *a = item(menu, QStringLiteral("MenuItemCopyAddInfo") + suffix, {});
        // Column 4 can list alternatives, so its copy item passes a tooltip along and its plain
        // Copy item, CopyA4, moves into a submenu. The other columns get CopyA1, CopyA2 and so on
        // directly in the menu.
        if (k == 4) {
            MenuItemCopyAddInfo4 = a;
            connect(a, &QAction::triggered, this, [this, a] { MenuItemCopyAddInfo4Click(a); });
            CreateAlternativesItems(menu, a);
        } else {
            connect(a, &QAction::triggered, this,
                    [this, a] { m_form.CopyActions().CopyItem(a->objectName()); });
            menu->addSeparator();
            connect(item(menu, QStringLiteral("CopyA%1").arg(k), QStringLiteral("Copy")),
                    &QAction::triggered, this, [this] { CopyAllClick(true); });
        }
        // Added after the branch, so in column 4 the Outlook item follows all the alternatives
        // items and the submenu.
        connect(item(menu, QStringLiteral("CopyA%1O").arg(k), QStringLiteral("Copy -> Outlook")),
                &QAction::triggered, this, [this] { OutlookCopyAllClick(); });
        // k is captured by value; a reference would be dangling by the time the menu opens.
        connect(menu, &QMenu::aboutToShow, this, [this, k] { PopupMenuCopyAddInfoPopup(k); });
        PopupOnRightClick(m_form.Detail().Label_Add_Info[static_cast<size_t>(k)], menu);
    }

    PopupMenuCopyQuickDataSheet = NewNamed<QMenu>(&m_form, "PopupMenuCopyQuickDataSheet");
    for (int k = 1; k <= 5; ++k)
        copyItem(PopupMenuCopyQuickDataSheet, QStringLiteral("CopyQuickDataSheet%1").arg(k));
    copyItem(PopupMenuCopyQuickDataSheet, QStringLiteral("CopyQuickDataSheetAll"));
    allItems(PopupMenuCopyQuickDataSheet, QStringLiteral("CopyQ1"), QStringLiteral("CopyQ2"));
    connect(PopupMenuCopyQuickDataSheet, &QMenu::aboutToShow, this,
            [this] { PopupMenuCopyQuickDataSheetPopup(); });
    PopupOnRightClick(m_form.QuickDatasheetPanel().QuickDatasheet, PopupMenuCopyQuickDataSheet);

    // The result list's pop-up offers the tool bar's commands; each item runs its button.
    QAction *first = m_form.PopupMenuDetails->actions().value(0);
    // Each new item goes in front of the same action, the one that was first before any insertion.
    // The items therefore appear in the order of the calls below, above the old entries. If the
    // menu was empty, first is null and insertAction appends instead, which keeps the same order.
    const auto mirror = [this, first](const char *name, const QString &caption, auto run) {
        auto *a = new QAction(caption, m_form.PopupMenuDetails);
        a->setObjectName(QString::fromLatin1(name));
        m_form.PopupMenuDetails->insertAction(first, a);
        connect(a, &QAction::triggered, this, run);
    };
    // The button pointer is captured now, but its state is tested at click time, so an item chosen
    // while its button is disabled does nothing. A null button makes the item a no-op. Going
    // through click() runs whatever is connected to the button, so no command is written twice.
    const auto click = [](QAbstractButton *b) {
        return [b] {
            if (b && b->isEnabled())
                b->click();
        };
    };
    mirror("DMCopy", QStringLiteral("Copy"), [this] { CopyAllClick(true); });
    mirror("DMDocumenation", QStringLiteral("Documentation"),
           click(m_form.Detail().BtnDocumentation));
    mirror("DMDatasheet", QStringLiteral("Data sheet"), click(m_form.Detail().BtnDataSheet));
    mirror("DMManual", QStringLiteral("Operating instructions"),
           click(m_form.Detail().BtnUserManual));
    mirror("DMSpareparts", QStringLiteral("Spare parts"), click(m_form.Detail().BtnSpareParts));
    mirror("DMAccessories", QStringLiteral("Accessories"), click(m_form.Detail().BtnAccessories));
    // DMCAD, DMPDM and MnuCADBasket share the caption CAD but start different actions; only their
    // object names tell them apart.
    mirror("DMCAD", QStringLiteral("CAD"),
           [this] { m_form.LocalCad().MenuItemCADOnline->trigger(); });
    mirror("DMPDM", QStringLiteral("CAD"), click(m_form.Detail().BtnCAD));
    mirror("DMAdd2Basket", QStringLiteral("Add to basket"), click(m_form.Detail().BtnAdd2Basket));
    mirror("DMSorvane", QStringLiteral("Sorvane"), click(m_form.Detail().ButtonAdd2Sorvane));
    mirror("DMCompare", QStringLiteral("Compare"), click(m_form.BtnCompareMulti));
    mirror("MNU_EPlan", QStringLiteral("EPLAN Data Portal"), [this] { EPLANDataPortal1Click(); });
    mirror("MnuCADBasket", QStringLiteral("CAD"), [this] { BtnCADMultiClick(); });
    // Inserted last and again before first, so it divides the mirrored commands from the menu's
    // earlier entries.
    m_form.PopupMenuDetails->insertSeparator(first);
    connect(m_form.PopupMenuDetails, &QMenu::aboutToShow, this,
            [this] { PopupMenuDetailsPopup(); });

    CreatePictureMenuComponents();
}

// Extends the menu of column 4; first is its already created copy item, which acts as alternative
// 1, so the numbered items start at 2. Items and separators made through the two helpers start
// hidden, and their names are the handle by which they can be found and shown.
void TDetailCopyMenus::CreateAlternativesItems(QMenu *menu, QAction *first)
{
    // Shown by the article panel while column 4 lists alternatives.
    const auto hidden = [this](QMenu *m, const QString &name, auto run) {
        QAction *a = item(m, name, name);
        a->setVisible(false);
        connect(a, &QAction::triggered, this, [this, a, run] { run(a); });
        return a;
    };
    const auto separator = [](QMenu *m, const char *name) {
        QAction *a = m->addSeparator();
        a->setObjectName(QString::fromLatin1(name));
        a->setVisible(false);
    };
    // The column's copy item stands for the first alternative.
    first->setIcon(m_form.style()->standardIcon(QStyle::SP_ArrowRight));
    for (int n = 2; n <= 4; ++n)
        hidden(menu, QStringLiteral("MenuItemCopyAlternative%1").arg(n),
               [this](QAction *a) { MenuItemCopyAddInfo4Click(a); });
    separator(menu, "Trenner1");
    for (int n = 1; n <= 4; ++n)
        hidden(menu, QStringLiteral("MNUAlternativesCAD%1").arg(n), [this](QAction *a) {
            // The tag is the field number in the column's semicolon-separated helper text, where
            // part numbers stand in the odd fields: alternatives 1, 2, 3 and 4 give 1, 3, 5 and 7.
            // CopyA4Click reads the same fields, so a change of that layout must be made in both
            // places.
            AlternativeCADCompareClick(a);
        })->setProperty("Tag", 2 * n - 1);
    hidden(menu, QStringLiteral("MNUAlternativesCompare"),
           [this](QAction *) { MNUAlternativesCompareClick(); });
    hidden(menu, QStringLiteral("MNUAlternativesCompareCOPY"),
           [this](QAction *) { MNUAlternativesCompareCOPYClick(); });
    separator(menu, "Trenner2");

    // addMenu does not take ownership, so the submenu gets the menu as its parent. The name is set
    // on menuAction, the entry seen in the parent menu, since that is what has to be hidden or
    // shown.
    auto *sub = new QMenu(QStringLiteral("Copy..."), menu);
    sub->menuAction()->setObjectName(QStringLiteral("CopySub"));
    menu->addSeparator();
    menu->addMenu(sub);
    connect(item(sub, QStringLiteral("CopyA4"), QStringLiteral("Copy")), &QAction::triggered, this,
            [this] { CopyA4Click(); });
    // The part number stays text in the tag: a number would drop leading zeros.
    for (int n = 1; n <= 4; ++n)
        hidden(sub, QStringLiteral("MenuItemCopyPNAlternative%1").arg(n), [this](QAction *a) {
            // Here Tag holds a part number as text, unlike the CAD items, whose Tag is a field
            // number. Without a tag the text passed on is empty.
            m_form.CopyActions().CopyItem(a->objectName(), a->property("Tag").toString());
        });
    for (int n = 1; n <= 4; ++n)
        hidden(sub, QStringLiteral("MenuItemCopyAllAlternative%1").arg(n), [this](QAction *a) {
            // The tooltip carries the text to copy, leaving the caption free for display.
            m_form.CopyActions().CopyItem(a->objectName(), a->toolTip());
        });
}

// Serves the column's own copy item as well as alternatives 2 to 4. QAction derives a tooltip from
// the caption when none is set, so the second argument follows the caption in that case.
void TDetailCopyMenus::MenuItemCopyAddInfo4Click(const QAction *item)
{
    // While the column lists alternatives each item copies its alternative.
    m_form.CopyActions().CopyItem(item->objectName(), item->toolTip());
}

// Compares the chosen alternative with the shown article. The part number is looked up at click
// time from the helper text, so the item needs no update when another article is shown; only its
// field number is fixed.
void TDetailCopyMenus::AlternativeCADCompareClick(const QAction *item)
{
    const auto n = static_cast<std::uint8_t>(item->property("Tag").toInt());
    m_form.CadActions().RunCADCompare(
        KV_Str::GetField(m_form.Detail().Label_Add_Info_Helper[4]->text(), u';', n),
        m_form.LabelPartNo->text());
}

// Takes a snapshot of what the panel shows, so the menu functions in CopyMenus work on plain
// values and need no widgets. The description, type code and part number menus all start from it.
CopyMenus::TShownTexts TDetailCopyMenus::CopyMenuTexts() const
{
    CopyMenus::TShownTexts s;
    s.Copy = m_form.Language().FTexts.FTextCopy;
    s.PartNo = m_form.LabelPartNo->text();
    s.TypeCode = m_form.LabelTypeCode->text();
    s.Description = m_form.LabelDESCRIPTION->text();
    s.EditID1 = m_form.EditID1->text();
    s.EditID2 = m_form.EditID2->text();
    // isHidden tells whether the field itself was hidden; isVisible would also be false whenever a
    // parent is not on screen.
    s.EditID2Visible = !m_form.EditID2->isHidden();
    s.QuenlotVisible = !m_form.BtnQuenlot->isHidden();
    s.QuenlotCaption = m_form.BtnQuenlot->text();
    return s;
}

// Runs on aboutToShow, so the captions follow the current article and language without any update
// when either changes. The other popup handlers work in the same way: compute the changes, then
// let the detail panel apply them.
void TDetailCopyMenus::PopupMenuCopyDescriptionPopup()
{
    m_form.Detail().ApplyPanelChanges(CopyMenus::DescriptionMenu(CopyMenuTexts()));
}

void TDetailCopyMenus::PopupMenuCopyTypeCodePopup()
{
    m_form.Detail().ApplyPanelChanges(CopyMenus::TypeCodeMenu(CopyMenuTexts()));
}

void TDetailCopyMenus::PopupMenuCopyPartNoPopup()
{
    m_form.Detail().ApplyPanelChanges(CopyMenus::PartNoMenu(CopyMenuTexts()));
}

// The alternatives flag is that of column 4 for every k, so AddInfoMenu gets k as well to tell the
// columns apart.
void TDetailCopyMenus::PopupMenuCopyAddInfoPopup(int k)
{
    const TPanelChanges c =
        CopyMenus::AddInfoMenu(m_form.Language().FTexts.FTextCopy, k,
                               m_form.Detail().Label_Add_Info[static_cast<size_t>(k)]->text(),
                               m_form.FCustomerData->FInfoColumns[4].ShowAlternatives);
    m_form.Detail().ApplyPanelChanges(c);
    // The arrow set in CreateAlternativesItems is removed only for column 4, and only when the
    // computed changes contain texts.
    if (k == 4 && !c.Text.isEmpty())
        MenuItemCopyAddInfo4->setIcon({}); // no image without alternatives
}

void TDetailCopyMenus::PopupMenuCopyQuickDataSheetPopup()
{
    QList<QPair<QString, QString>> rows;
    // Rows are passed on in the model's order, as name and value pairs, including those beyond the
    // five numbered items.
    for (const TQuickDatasheetRow &r : m_form.QuickDatasheetPanel().FQuickDatasheetModel->Rows())
        rows.append({r.Name, r.Value});
    m_form.Detail().ApplyPanelChanges(
        CopyMenus::QuickDataSheetMenu(m_form.Language().FTexts.FTextCopy, rows));
}

void TDetailCopyMenus::PopupMenuDetailsPopup()
{
    // Without a current row nothing is recomputed; the menu still opens, with its items as they
    // were last set.
    if (!m_form.ProductList->currentIndex().isValid())
        return;
    CopyMenus::TDetailsMenuState s;
    // selectedRows counts only rows selected across all columns, so this can be 0 although a
    // current row exists.
    s.SelectedRows = static_cast<int>(m_form.ProductList->selectionModel()->selectedRows().size());
    s.Add2SorvaneEnabled = enabled(m_form.Detail().ButtonAdd2Sorvane);
    s.Add2BasketEnabled = enabled(m_form.Detail().BtnAdd2Basket);
    s.DealerImageVisible =
        m_form.FirstActivation().ImageDealer && !m_form.FirstActivation().ImageDealer->isHidden();
    s.CopyAllEnabled = enabled(m_form.Detail().BtnCopyAll);
    s.DocumentationEnabled = enabled(m_form.Detail().BtnDocumentation);
    s.CadEnabled = enabled(m_form.Detail().BtnCAD);
    s.DataSheetEnabled = enabled(m_form.Detail().BtnDataSheet);
    s.UserManualEnabled = enabled(m_form.Detail().BtnUserManual);
    s.SparePartsEnabled = enabled(m_form.Detail().BtnSpareParts);
    s.AccessoriesEnabled = enabled(m_form.Detail().BtnAccessories);
    s.ToolBarMainVisible = !m_form.ToolBarMain->isHidden();
    const QAction *cadMulti = m_form.CadActions().MenuItemCADMulti;
    // The action may be missing, which counts as not visible. Being an action and not a widget, it
    // is asked with isVisible.
    s.CadMultiItemVisible = cadMulti && cadMulti->isVisible();
    m_form.Detail().ApplyPanelChanges(CopyMenus::DetailsMenu(s));
}

// Opening and copying the comparison both use this, so they yield the same link for the same
// article. It is built anew on each call from the shown part number and the alternatives in the
// helper text.
QString TDetailCopyMenus::BuildAlternativesCompareLink() const
{
    return CopyMenus::AlternativesCompareLink(
        m_form.Language().FWebBase, m_form.Language().FLocaleSegment, m_form.LabelPartNo->text(),
        m_form.Detail().Label_Add_Info_Helper[4]->text(), m_form.User().FAnalyticsParam);
}

void TDetailCopyMenus::MNUAlternativesCompareClick()
{
    const QString link = BuildAlternativesCompareLink();
    // The label may be absent; the link is then opened without being stored. When present, it
    // keeps the link in its Link property before the browser is started.
    if (QObject *label = m_form.WebLinks().LnkLabelCompareMulti)
        label->setProperty("Link", link);
    m_form.Clipboard().OpenLinkInBrowser(link);
}

void TDetailCopyMenus::MNUAlternativesCompareCOPYClick()
{
    m_form.Clipboard().CopyTextToClipboard(BuildAlternativesCompareLink(), true);
}

// With withSender false, a focused EditID1 or EditID2 takes precedence and only its selected text
// is copied; with no selection that text is empty and the article is still not exported. In all
// other cases the product information is copied.
void TDetailCopyMenus::CopyAllClick(bool withSender)
{
    if (!withSender) {
        QLineEdit *field = m_form.EditID1->hasFocus()   ? m_form.EditID1
                           : m_form.EditID2->hasFocus() ? m_form.EditID2
                                                        : nullptr;
        if (field) {
            // Raised before the copy, so the flag is already set when the clipboard changes.
            m_form.ClipboardMonitor().FIgnoreClipboardUpdate = true;
            m_form.Clipboard().CopyTextToClipboard(field->selectedText(), true);
            return;
        }
    }
    m_form.ProductInfoExport().CopyProductInformation(1, false);
}

// Selects the rows of the listed alternatives first, so that they are part of the selection when
// the copy runs. Empty fields are skipped, so fewer than four alternatives are fine. If the column
// is hidden or lists none, the selection stays as it is.
void TDetailCopyMenus::CopyA4Click()
{
    if (m_form.FCustomerData->FInfoColumns[4].Shown &&
        m_form.FCustomerData->FInfoColumns[4].ShowAlternatives) {
        const QString helper = m_form.Detail().Label_Add_Info_Helper[4]->text();
        for (std::uint8_t n : {1, 3, 5, 7})
            if (const QString partNo = KV_Str::GetField(helper, u';', n); !partNo.isEmpty())
                m_form.Search().SelectRowsByPartNo(partNo);
    }
    // False lets a focused input field win here, unlike the Copy items of the other columns.
    CopyAllClick(false);
}

// Does nothing when no row is focused, on a group row, or when the row's button code is A or O.
// The steps after that depend on their order: data sheet, prepared strings, clipboard, then the
// Outlook export.
void TDetailCopyMenus::OutlookCopyAllClick()
{
    const TProductNode *node = m_form.Search().FocusedProductNode();
    if (!node || node->Data.IsGroupRow || node->Data.ButtonCode == QLatin1String("A") ||
        node->Data.ButtonCode == QLatin1String("O"))
        return;
    // A copy of the row, so the following calls do not rely on the node staying in place while the
    // data sheet is loaded.
    const TProductData row = node->Data;
    m_form.LoadQuickDatasheet(row.PartNo);
    m_form.ProductInfoExport().PrepareHTML_and_TXTStrings(row.PictureName, row.SymbolName);
    // Both strings are read only after PrepareHTML_and_TXTStrings has run for this row; read
    // earlier, they could belong to a previous article.
    m_form.Clipboard().CopyHTMLToClipboard(m_form.Clipboard().FClipboardText,
                                           m_form.Clipboard().FClipboardHtml);
    // The mail's subject names the article.
    m_form.ProductInfoExport().ExportToWordOrOutlook(QString(), true, false);
}

// The detail panel's copy menus: their captions are set just before they open, from the
// shown article; the result list's pop-up mirrors the tool bar.
#include "core/KV_Str.h"
#include "core/forms/MainForm.h"
#include "platform/forms/NamedWidget.h"
#include "productinfo/CopyMenus.h"
#include "productinfo/CustomerData.h"
#include "productinfo/QuickDatasheetModel.h"
#include "productinfo/forms/QuickDatasheetView.h"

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

// The name matters beyond the caption: PopupMenuCopyAddInfoPopup, for one, finds its item again by
// object name. Some items start with an empty caption, which is filled in when their menu opens.
QAction *item(QMenu *menu, const QString &name, const QString &caption)
{
    QAction *a = menu->addAction(caption);
    a->setObjectName(name);
    return a;
}

// The menu is the context object of the connection, so the connection ends with the menu and a
// right click cannot reach a deleted one.
void popupOn(QWidget *w, QMenu *menu)
{
    w->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(w, &QWidget::customContextMenuRequested, menu,
                     [w, menu](const QPoint &p) { menu->popup(w->mapToGlobal(p)); });
}

// A button that was never created counts as disabled, so callers need no null check of their own.
bool enabled(const QWidget *w)
{
    return w && w->isEnabled();
}

} // namespace

// Builds the menus and their wiring only; the Popup handlers supply the article's texts at each
// opening. The labels, the buttons, PopupMenuDetails and CopyTypeCodeShortToClipboard must exist
// already, and it must run once, as a second run would connect the shared action twice.
void TMainForm::CreateCopyMenuComponents()
{
    // Items whose Tag holds the text they copy.
    const auto copyItem = [this](QMenu *menu, const char *name) {
        // The object name doubles as a provisional caption. The Tag is read at the click, not
        // here, so the item copies whatever was stored in it last.
        QAction *a = item(menu, QString::fromLatin1(name), QString::fromLatin1(name));
        connect(a, &QAction::triggered, this,
                [this, a] { CopyTextToClipboard(a->property("Tag").toString(), true); });
        return a;
    };
    // Items that show a product the description names.
    const auto showItem = [this](QMenu *menu, const QString &name) {
        QAction *a = item(menu, name, name);
        connect(a, &QAction::triggered, this, [this, a] {
            const QString text = a->property("Tag").toString();
            EditID1->setText(text);
            SearchProduct(text, true, true);
        });
        return a;
    };
    // The copy of the whole article and its Outlook form, in every copy menu.
    const auto allItems = [this](QMenu *menu, const QString &copy, const QString &outlook) {
        menu->addSeparator();
        // Passing true makes the item copy the whole article even while an ID field has the focus;
        // with false the field's selection would be copied instead.
        connect(item(menu, copy, QStringLiteral("Copy")), &QAction::triggered, this,
                [this] { CopyAllClick(true); });
        connect(item(menu, outlook, QStringLiteral("Copy -> Outlook")), &QAction::triggered, this,
                [this] { OutlookCopyAllClick(); });
    };

    PopupMenuCopyDescription = NewNamed<QMenu>(this, "PopupMenuCopyDescription");
    QAction *description =
        item(PopupMenuCopyDescription, QStringLiteral("CopyDescriptionToClipboard"), {});
    connect(description, &QAction::triggered, this, [this, description] {
        // One product: its description is copied; several: the first is shown.
        const QString tag = description->property("Tag").toString();
        // The '|' in the label separates several products: with "X|Y" the tag is put into EditID1
        // and searched, with "X" it is copied.
        if (LabelDESCRIPTION->text().contains(u'|')) {
            EditID1->setText(tag);
            SearchProduct(tag, true, true);
        } else {
            CopyTextToClipboard(tag, true);
        }
    });
    // Numbering starts at 2 because the description item itself serves the first product.
    for (int k = 2; k <= 5; ++k)
        showItem(PopupMenuCopyDescription, QStringLiteral("CopyROZ%1").arg(k));
    copyItem(PopupMenuCopyDescription, "CopyDescrAndPartNoAndTypeToClipboard");
    copyItem(PopupMenuCopyDescription, "CopyDescrAndTypeAndPartNoToClipboard");
    allItems(PopupMenuCopyDescription, QStringLiteral("CopyD1"), QStringLiteral("CopyD2"));
    connect(PopupMenuCopyDescription, &QMenu::aboutToShow, this,
            [this] { PopupMenuCopyDescriptionPopup(); });
    popupOn(LabelDESCRIPTION, PopupMenuCopyDescription);

    PopupMenuCopyTypeCode = NewNamed<QMenu>(this, "PopupMenuCopyTypeCode");
    copyItem(PopupMenuCopyTypeCode, "CopyTypeCodeToClipboard");
    // The short form is also on the window's copy menu; one item in both.
    CopyTypeCodeShortToClipboard->setProperty("Tag", QString());
    connect(CopyTypeCodeShortToClipboard, &QAction::triggered, this, [this] {
        CopyTextToClipboard(CopyTypeCodeShortToClipboard->property("Tag").toString(), true);
    });
    // addAction with an existing action only shows it in a second menu and does not take
    // ownership. Both menus thus share one caption, one Tag and one connection, which is why the
    // item is not made by copyItem.
    PopupMenuCopyTypeCode->addAction(CopyTypeCodeShortToClipboard);
    copyItem(PopupMenuCopyTypeCode, "CopyTypeAndPartNoToClipboard");
    copyItem(PopupMenuCopyTypeCode, "CopyTypeAndPartNoAndRestToClipboard");
    allItems(PopupMenuCopyTypeCode, QStringLiteral("CopyT1"), QStringLiteral("CopyT2"));
    connect(PopupMenuCopyTypeCode, &QMenu::aboutToShow, this,
            [this] { PopupMenuCopyTypeCodePopup(); });
    popupOn(LabelTypeCode, PopupMenuCopyTypeCode);

    PopupMenuCopyPartNo = NewNamed<QMenu>(this, "PopupMenuCopyPartNo");
    copyItem(PopupMenuCopyPartNo, "CopyPartNoToClipboard");
    copyItem(PopupMenuCopyPartNo, "CopyPartNoandTypeToClipboard");
    copyItem(PopupMenuCopyPartNo, "CopyPartNoandTypeAndRestToClipboard");
    allItems(PopupMenuCopyPartNo, QStringLiteral("CopyP1"), QStringLiteral("CopyP2"));
    connect(PopupMenuCopyPartNo, &QMenu::aboutToShow, this, [this] { PopupMenuCopyPartNoPopup(); });
    popupOn(LabelPartNo, PopupMenuCopyPartNo);

    // k is the column number and also the index into the arrays, so element 0 stays unused. Column
    // 1 has no suffix in its names: k = 1 gives MenuItemCopyAddInfo, k = 4 gives
    // MenuItemCopyAddInfo4.
    for (int k = 1; k <= 9; ++k) {
        const QString suffix = k == 1 ? QString() : QString::number(k);
        QMenu *menu = new QMenu(this);
        menu->setObjectName(QStringLiteral("PopupMenuCopyAddInfo") + suffix);
        PopupMenuCopyAddInfo[static_cast<size_t>(k)] = menu;
        QAction *a = item(menu, QStringLiteral("MenuItemCopyAddInfo") + suffix, {});
        // Column 4 can list alternatives, so its handler decides at the click what to copy. Its
        // "Copy" item, CopyA4, sits in the submenu made by CreateAlternativesItems and is
        // therefore not added here.
        if (k == 4) {
            connect(a, &QAction::triggered, this, [this, a] { MenuItemCopyAddInfo4Click(a); });
            CreateAlternativesItems(menu, a);
        } else {
            connect(a, &QAction::triggered, this, [this, k] {
                CopyTextToClipboard(Label_Add_Info[static_cast<size_t>(k)]->text(), true);
            });
            menu->addSeparator();
            connect(item(menu, QStringLiteral("CopyA%1").arg(k), QStringLiteral("Copy")),
                    &QAction::triggered, this, [this] { CopyAllClick(true); });
        }
        connect(item(menu, QStringLiteral("CopyA%1O").arg(k), QStringLiteral("Copy -> Outlook")),
                &QAction::triggered, this, [this] { OutlookCopyAllClick(); });
        connect(menu, &QMenu::aboutToShow, this, [this, k] { PopupMenuCopyAddInfoPopup(k); });
        popupOn(Label_Add_Info[static_cast<size_t>(k)], menu);
    }

    PopupMenuCopyQuickDataSheet = NewNamed<QMenu>(this, "PopupMenuCopyQuickDataSheet");
    // The temporary byte array lives until the call ends, and copyItem has turned the name into a
    // QString by then.
    for (int k = 1; k <= 5; ++k)
        copyItem(PopupMenuCopyQuickDataSheet,
                 QStringLiteral("CopyQuickDataSheet%1").arg(k).toLatin1().constData());
    copyItem(PopupMenuCopyQuickDataSheet, "CopyQuickDataSheetAll");
    allItems(PopupMenuCopyQuickDataSheet, QStringLiteral("CopyQ1"), QStringLiteral("CopyQ2"));
    connect(PopupMenuCopyQuickDataSheet, &QMenu::aboutToShow, this,
            [this] { PopupMenuCopyQuickDataSheetPopup(); });
    popupOn(QuickDatasheet, PopupMenuCopyQuickDataSheet);

    // The result list's pop-up offers the tool bar's commands; each item runs its button.
    QAction *first = PopupMenuDetails->actions().value(0);
    // Each item is inserted before the menu's original first action, so the items appear in the
    // order of the calls below, above the older entries. If the menu was empty, first is null and
    // insertAction appends. The menu is made the parent because insertAction does not take
    // ownership.
    const auto mirror = [this, first](const char *name, const QString &caption, auto run) {
        auto *a = new QAction(caption, PopupMenuDetails);
        a->setObjectName(QString::fromLatin1(name));
        PopupMenuDetails->insertAction(first, a);
        connect(a, &QAction::triggered, this, run);
    };
    // The button pointer is taken now, so the buttons must be created before this point. Whether
    // it is enabled is checked again at the click, since that can change after the menu was built.
    const auto click = [](QAbstractButton *b) {
        return [b] {
            if (b && b->isEnabled())
                b->click();
        };
    };
    mirror("DMCopy", QStringLiteral("Copy"), [this] { CopyAllClick(true); });
    mirror("DMDocumenation", QStringLiteral("Documentation"), click(BtnDocumentation));
    mirror("DMDatasheet", QStringLiteral("Data sheet"), click(BtnDataSheet));
    mirror("DMManual", QStringLiteral("Operating instructions"), click(BtnUserManual));
    mirror("DMSpareparts", QStringLiteral("Spare parts"), click(BtnSpareParts));
    mirror("DMAccessories", QStringLiteral("Accessories"), click(BtnAccessories));
    // The action is looked up by name at the click, so it may be created later; if there is none,
    // nothing happens. Three items here carry the caption "CAD" (DMCAD, DMPDM and MnuCADBasket)
    // and differ only by object name and command.
    mirror("DMCAD", QStringLiteral("CAD"), [this] {
        if (auto *a = findChild<QAction *>(QStringLiteral("MenuItemCADOnline")))
            a->trigger();
    });
    mirror("DMPDM", QStringLiteral("CAD"), click(BtnCAD));
    mirror("DMAdd2Basket", QStringLiteral("Add to basket"), click(BtnAdd2Basket));
    mirror("DMSorvane", QStringLiteral("Sorvane"), click(ButtonAdd2Sorvane));
    mirror("DMCompare", QStringLiteral("Compare"), click(BtnCompareMulti));
    mirror("MNU_EPlan", QStringLiteral("EPLAN Data Portal"), [this] { EPLANDataPortal1Click(); });
    mirror("MnuCADBasket", QStringLiteral("CAD"), [this] { BtnCADMultiClick(); });
    PopupMenuDetails->insertSeparator(first);
    connect(PopupMenuDetails, &QMenu::aboutToShow, this, [this] { PopupMenuDetailsPopup(); });

    CreatePictureMenuComponents();
}

// Fills column 4's menu with entries for up to four alternatives. They start invisible, so without
// alternatives only the column's copy item, the "Copy..." submenu with CopyA4 and the Outlook item
// added by the caller are offered.
void TMainForm::CreateAlternativesItems(QMenu *menu, QAction *first)
{
    // Shown by the article panel while column 4 lists alternatives.
    const auto hidden = [this](QMenu *m, const QString &name, auto run) {
        // The action is handed to its own command, so one handler can serve several items and read
        // the Tag or tool tip of the one clicked. It is also returned, which lets the caller set
        // the Tag.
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
    first->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    for (int n = 2; n <= 4; ++n)
        hidden(menu, QStringLiteral("MenuItemCopyAlternative%1").arg(n),
               [this](QAction *a) { MenuItemCopyAddInfo4Click(a); });
    separator(menu, "Trenner1");
    // The Tag is the number of the field holding the part number in the alternatives text, where
    // part numbers take every second field: n = 1, 2, 3, 4 gives 1, 3, 5, 7. CopyA4Click reads the
    // same four fields, so both must change together.
    for (int n = 1; n <= 4; ++n)
        hidden(menu, QStringLiteral("MNUAlternativesCAD%1").arg(n), [this](QAction *a) {
            AlternativeCADCompareClick(a);
        })->setProperty("Tag", 2 * n - 1);
    hidden(menu, QStringLiteral("MNUAlternativesCompare"),
           [this](QAction *) { MNUAlternativesCompareClick(); });
    hidden(menu, QStringLiteral("MNUAlternativesCompareCOPY"),
           [this](QAction *) { MNUAlternativesCompareCOPYClick(); });
    separator(menu, "Trenner2");

    auto *sub = new QMenu(QStringLiteral("Copy..."), menu);
    sub->menuAction()->setObjectName(QStringLiteral("CopySub"));
    // Unlike Trenner1 and Trenner2 this separator is not hidden, so it divides the submenu from
    // the copy item even when no alternatives are listed.
    menu->addSeparator();
    menu->addMenu(sub);
    connect(item(sub, QStringLiteral("CopyA4"), QStringLiteral("Copy")), &QAction::triggered, this,
            [this] { CopyA4Click(); });
    // The part number stays text in the tag: a number would drop leading zeros.
    for (int n = 1; n <= 4; ++n)
        hidden(sub, QStringLiteral("MenuItemCopyPNAlternative%1").arg(n),
               [this](QAction *a) { CopyTextToClipboard(a->property("Tag").toString(), true); });
    // These items copy their tool tip, whereas the part number items above copy their Tag;
    // whatever fills the menu has to set the right one for each.
    for (int n = 1; n <= 4; ++n)
        hidden(sub, QStringLiteral("MenuItemCopyAllAlternative%1").arg(n),
               [this](QAction *a) { CopyTextToClipboard(a->toolTip(), true); });
}

// Shared by the column's own copy item and alternatives 2 to 4. The column's state is read at the
// click: with alternatives the clicked item's tool tip is copied, otherwise the label's text,
// whichever item was clicked.
void TMainForm::MenuItemCopyAddInfo4Click(const QAction *item)
{
    // While the column lists alternatives each item copies its alternative, not as our own.
    if (FCustomerData->FInfoColumns[4].ShowAlternatives)
        CopyTextToClipboard(item->toolTip(), false);
    else
        CopyTextToClipboard(Label_Add_Info[4]->text(), true);
}

void TMainForm::AlternativeCADCompareClick(const QAction *item)
{
    // The field number was stored as the Tag when the item was made, so the third item asks for
    // field 5. The text comes from the helper label, not from the visible column, and the
    // alternative is passed first, the shown article second.
    const auto n = static_cast<std::uint8_t>(item->property("Tag").toInt());
    RunCADCompare(KV_Str::GetField(Label_Add_Info_Helper[4]->text(), u';', n), LabelPartNo->text());
}

// Takes a snapshot of the shown texts, so that the menu rules in CopyMenus work on plain values
// and need no widgets.
CopyMenus::TShownTexts TMainForm::CopyMenuTexts() const
{
    CopyMenus::TShownTexts s;
    s.Copy = FTexts.FTextCopy;
    s.PartNo = LabelPartNo->text();
    s.TypeCode = LabelTypeCode->text();
    s.Description = LabelDESCRIPTION->text();
    s.EditID1 = EditID1->text();
    s.EditID2 = EditID2->text();
    // isHidden() tells whether the field itself was hidden; isVisible() would also be false
    // whenever the window around it is not shown.
    s.EditID2Visible = !EditID2->isHidden();
    s.QuenlotVisible = !BtnQuenlot->isHidden();
    s.QuenlotCaption = BtnQuenlot->text();
    return s;
}

// The three handlers from here on work alike: CopyMenus derives the changes from a fresh snapshot,
// and ApplyPanelChanges puts them on the items before the menu appears.
void TMainForm::PopupMenuCopyDescriptionPopup()
{
    ApplyPanelChanges(CopyMenus::DescriptionMenu(CopyMenuTexts()));
}

void TMainForm::PopupMenuCopyTypeCodePopup()
{
    ApplyPanelChanges(CopyMenus::TypeCodeMenu(CopyMenuTexts()));
}

void TMainForm::PopupMenuCopyPartNoPopup()
{
    ApplyPanelChanges(CopyMenus::PartNoMenu(CopyMenuTexts()));
}

void TMainForm::PopupMenuCopyAddInfoPopup(int k)
{
    // k must be 1 to 9, as it indexes the column labels directly. The alternatives flag of column
    // 4 is passed for every column, so it is up to AddInfoMenu to decide by k whether it matters.
    const TPanelChanges c =
        CopyMenus::AddInfoMenu(FTexts.FTextCopy, k, Label_Add_Info[static_cast<size_t>(k)]->text(),
                               FCustomerData->FInfoColumns[4].ShowAlternatives);
    ApplyPanelChanges(c);
    if (k == 4 && !c.Text.isEmpty())
        if (auto *a = findChild<QAction *>(QStringLiteral("MenuItemCopyAddInfo4")))
            a->setIcon({}); // no image without alternatives
}

void TMainForm::PopupMenuCopyQuickDataSheetPopup()
{
    // The rows are copied into plain name and value pairs in the model's order, so CopyMenus does
    // not depend on the model's row type.
    QList<QPair<QString, QString>> rows;
    for (const TQuickDatasheetRow &r : FQuickDatasheetModel->Rows())
        rows.append({r.Name, r.Value});
    ApplyPanelChanges(CopyMenus::QuickDataSheetMenu(FTexts.FTextCopy, rows));
}

void TMainForm::PopupMenuDetailsPopup()
{
    // Without a current row the items keep the state of the last opening.
    if (!ProductList->currentIndex().isValid())
        return;
    CopyMenus::TDetailsMenuState s;
    s.SelectedRows = static_cast<int>(ProductList->selectionModel()->selectedRows().size());
    s.Add2SorvaneEnabled = enabled(ButtonAdd2Sorvane);
    s.Add2BasketEnabled = enabled(BtnAdd2Basket);
    // A missing dealer image counts as not visible.
    s.DealerImageVisible = ImageDealer && !ImageDealer->isHidden();
    s.CopyAllEnabled = enabled(BtnCopyAll);
    s.DocumentationEnabled = enabled(BtnDocumentation);
    s.CadEnabled = enabled(BtnCAD);
    s.DataSheetEnabled = enabled(BtnDataSheet);
    s.UserManualEnabled = enabled(BtnUserManual);
    s.SparePartsEnabled = enabled(BtnSpareParts);
    s.AccessoriesEnabled = enabled(BtnAccessories);
    s.ToolBarMainVisible = !ToolBarMain->isHidden();
    // Looked up by name because the action may not exist; in that case it is reported as not
    // visible.
    const auto *cadMulti = findChild<QAction *>(QStringLiteral("MenuItemCADMulti"));
    s.CadMultiItemVisible = cadMulti && cadMulti->isVisible();
    ApplyPanelChanges(CopyMenus::DetailsMenu(s));
}

// Both the browser command and the copy command take their link from here, so the two cannot
// differ for the same article.
QString TMainForm::BuildAlternativesCompareLink() const
{
    return CopyMenus::AlternativesCompareLink(FWebBase, FLocaleSegment, LabelPartNo->text(),
                                              Label_Add_Info_Helper[4]->text(), FAnalyticsParam);
}

void TMainForm::MNUAlternativesCompareClick()
{
    const QString link = BuildAlternativesCompareLink();
    // The label is given the link before the browser opens, so it holds the same address; without
    // such a label the link is still opened.
    if (auto *label = findChild<QObject *>(QStringLiteral("LnkLabelCompareMulti")))
        label->setProperty("Link", link);
    OpenLinkInBrowser(link);
}

void TMainForm::MNUAlternativesCompareCOPYClick()
{
    CopyTextToClipboard(BuildAlternativesCompareLink(), true);
}

void TMainForm::CopyAllClick(bool withSender)
{
    // EditID1 is asked first, then EditID2. If neither has the focus, the call falls through to
    // the whole article, just as with a sender. A focused field without a selection passes on an
    // empty text.
    if (!withSender) {
        QLineEdit *field = EditID1->hasFocus() ? EditID1 : EditID2->hasFocus() ? EditID2 : nullptr;
        if (field) {
            // Set before the copy, because a change notice sent while the text goes to the
            // clipboard would otherwise find the flag still unset.
            FIgnoreClipboardUpdate = true;
            CopyTextToClipboard(field->selectedText(), true);
            return;
        }
    }
    CopyProductInformation(1, false);
}

void TMainForm::CopyA4Click()
{
    // Both flags must hold; otherwise no rows are selected and the call is a plain copy.
    if (FCustomerData->FInfoColumns[4].Shown && FCustomerData->FInfoColumns[4].ShowAlternatives) {
        // The text is held in a local, so all four part numbers come from one state of the label
        // even if selecting rows changes it. Empty fields are skipped, which covers lists of fewer
        // than four alternatives.
        const QString helper = Label_Add_Info_Helper[4]->text();
        for (std::uint8_t n : {1, 3, 5, 7})
            if (const QString partNo = KV_Str::GetField(helper, u';', n); !partNo.isEmpty())
                SelectRowsByPartNo(partNo);
    }
    // With false, a focused ID field still takes precedence over the rows selected above.
    CopyAllClick(false);
}

void TMainForm::OutlookCopyAllClick()
{
    const TProductNode *node = FocusedProductNode();
    // Nothing is copied or exported without a focused product, for a group row, or for the button
    // codes A and O.
    if (!node || node->Data.IsGroupRow || node->Data.ButtonCode == QLatin1String("A") ||
        node->Data.ButtonCode == QLatin1String("O"))
        return;
    // A copy rather than a reference, so the values stay the same if the calls below change the
    // node.
    const TProductData row = node->Data;
    LoadQuickDatasheet(row.PartNo);
    // Has to come before the copy: the next line hands over FClipboardText and FClipboardHtml as
    // they stand at that moment.
    PrepareHTML_and_TXTStrings(row.PictureName, row.SymbolName);
    CopyHTMLToClipboard(FClipboardText, FClipboardHtml);
    // The mail's subject names the article.
    ExportToWordOrOutlook(QString(), true, false);
}

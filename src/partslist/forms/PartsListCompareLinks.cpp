/*
 * Turns the rows of the current parts list into web links and passes them to the main window's
 * clipboard object, which opens, copies or forwards them. The constructor fills two popup menus
 * whose items each hand an image index to a handler. A comparison handler first calls its build
 * method, which puts the link into a label, and reads the link back from there only if the method
 * returned true. Rows and selection are read anew at every click, so nothing has to be updated
 * when the list changes.
 */
#include "partslist/forms/PartsListCompareLinks.h"

#include "core/StartValues.h"
#include "core/forms/ClipboardActions.h"
#include "core/forms/LanguageSwitch.h"
#include "core/forms/LnkLabel.h"
#include "core/forms/MainForm.h"
#include "core/forms/MessageDialogs.h"
#include "partslist/CompareLinks.h"
#include "partslist/PartsListModel.h"
#include "partslist/ProjectsLink.h"
#include "partslist/forms/UnitEditableListView.h"
#include "partslist/forms/UnitPartsList.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

namespace {

// Collected anew for each link, so a change of language or user data shows in the next link built.
CompareLinks::TShop shopOf(const TMainForm &main)
{
    return {main.Language().FWebBase, main.Language().FLocaleSegment, main.User().FAnalyticsParam};
}

} // namespace

// Both menus get the same set of actions, placed above an item that copies the bare link. The
// product menu already has that item; were it not found, Qt would append the actions at the end.
TPartsListCompareLinks::TPartsListCompareLinks(TPartListForm &form) : m_form(form)
{
    QMenu *product = form.PopupMenu_ProductCompare;
    QAction *link = product->findChild<QAction *>(QStringLiteral("CopyProductCompareLink"));
    AddLinkActions(product, "ProductCompare", link,
                   &TPartsListCompareLinks::MenuItemProductCompareClick);

    QMenu *spareParts = form.PopupMenu_SPCCompare;
    // Created before AddLinkActions is called, because it is the item the others are inserted in
    // front of. The menu owns it.
    CopyLinkSPCCompare = spareParts->addAction(QStringLiteral("Link"));
    CopyLinkSPCCompare->setObjectName(QStringLiteral("CopyLinkSPCCompare"));
    // The form is the context of the connection, so it ends with the form; this object must live
    // as long as the item can be triggered.
    QObject::connect(CopyLinkSPCCompare, &QAction::triggered, &form,
                     [this] { CopyLinkSPCCompareClick(); });
    AddLinkActions(spareParts, "SPCCompare", CopyLinkSPCCompare,
                   &TPartsListCompareLinks::SPCCompareClick);
}

// Inserts the actions in the order of the table and names each by prefix and kind: "FF" with
// "SPCCompare" gives "FFSPCCompare". The language texts find the items by these names.
void TPartsListCompareLinks::AddLinkActions(QMenu *menu, const char *kind, QAction *before,
                                            void (TPartsListCompareLinks::*handler)(int))
{
    // The last number is handed to the handler and is not the position in the table: ED stands
    // sixth but passes 7.
    const struct
    {
        const char *prefix;
        const char *caption;
        int imageIndex;
    } items[] = {{"MenuItem", "&Copy", 0}, {"Outlook", "Outlook", 1}, {"FF", "FF", 2},
                 {"CH", "CH", 3},          {"IE", "IE", 4},           {"ED", "ED", 7}};
    for (const auto &item : items) {
        auto *a = new QAction(QString::fromLatin1(item.caption), menu);
        a->setObjectName(QString::fromLatin1(item.prefix) + QString::fromLatin1(kind));
        a->setData(item.imageIndex);
        // Inserting each one in front of the same item keeps the table's order.
        menu->insertAction(before, a);
        // The index is captured by value, since the table is gone by the time an item is clicked.
        QObject::connect(a, &QAction::triggered, &m_form,
                         [this, handler, index = item.imageIndex] { (this->*handler)(index); });
    }
}

// A reference into the model of the current list; it should not be held across a change of the
// rows.
const std::vector<TPartsListRow> &TPartsListCompareLinks::CurrentRows() const
{
    return m_form.Model(m_form.CurrentList())->Rows();
}

std::vector<bool> TPartsListCompareLinks::SelectedFlags() const
{
    // One flag per row, in row order: with three rows and only the second selected the result is
    // false, true, false. The index is not checked, so the view and the model must have the same
    // rows.
    std::vector<bool> flags(CurrentRows().size(), false);
    for (const int row : m_form.ListView(m_form.CurrentList())->SelectedRows())
        flags[static_cast<size_t>(row)] = true;
    return flags;
}

// --- the article comparison ------------------------------------------------------------------

bool TPartsListCompareLinks::BuildListCompareLink()
{
    // Without a main window there is no shop address to build on; the action ends without a
    // message.
    TMainForm *main = m_form.MainWindow();
    if (!main)
        return false;
    const QString ids = CompareLinks::CompareIds(CurrentRows(), SelectedFlags());
    if (ids.isEmpty()) {
        MessageDialogs::Show(&m_form, MessageDialogs::Kind::Warning, QStringLiteral("Hint"),
                             CompareLinks::kSelectRowsHint);
        return false;
    }
    m_form.LabelProductCompare->SetLink(CompareLinks::ProductCompareLink(shopOf(*main), ids));
    return true;
}

void TPartsListCompareLinks::BtnPartslistCompareClick()
{
    if (BuildListCompareLink())
        m_form.MainWindow()->Clipboard().OpenLinkInBrowser(m_form.LabelProductCompare->Link());
}

void TPartsListCompareLinks::CopyProductCompareLinkClick()
{
    if (BuildListCompareLink())
        m_form.MainWindow()->Clipboard().CopyTextToClipboard(m_form.LabelProductCompare->Link(),
                                                             true);
}

void TPartsListCompareLinks::MenuItemProductCompareClick(int imageIndex)
{
    if (!BuildListCompareLink())
        return;
    // The ids are worked out a second time for the caption, because the build method leaves only
    // the finished link behind.
    const QString ids = CompareLinks::CompareIds(CurrentRows(), SelectedFlags());
    m_form.MainWindow()->Clipboard().ExecuteLinkAction(
        CompareLinks::ProductCompareCaption(m_form.PartsListCompare->text(), ids),
        m_form.LabelProductCompare->Link(), QString(), imageIndex, false);
}

// --- the spare-parts comparison ----------------------------------------------------------------

bool TPartsListCompareLinks::BuildSparePartsCompareLink()
{
    TMainForm *main = m_form.MainWindow();
    TLnkLabel *label = m_form.LabelSPCCompare;
    // Emptied before anything can fail, so that a false result never leaves the link of an earlier
    // selection in the label.
    label->clear();
    label->SetLink(QString());
    if (!main)
        return false;
    // Unlike the article comparison, this shows no hint about the selection; caption and link are
    // taken over as they are returned.
    const CompareLinks::TSparePartsCompare compare =
        CompareLinks::SparePartsCompare(CurrentRows(), SelectedFlags(), shopOf(*main),
                                        m_form.BtnSPCCompare->text(), m_form.Add2Sorvane->text());
    label->setText(compare.Caption);
    label->SetLink(compare.Link);
    return true;
}

void TPartsListCompareLinks::BtnSPCCompareClick()
{
    if (BuildSparePartsCompareLink())
        m_form.MainWindow()->Clipboard().OpenLinkInBrowser(m_form.LabelSPCCompare->Link());
}

void TPartsListCompareLinks::CopyLinkSPCCompareClick()
{
    if (BuildSparePartsCompareLink())
        m_form.MainWindow()->Clipboard().CopyTextToClipboard(m_form.LabelSPCCompare->Link(), true);
}

void TPartsListCompareLinks::SPCCompareClick(int imageIndex)
{
    // The caption built for the label goes along as a text of its own, whereas the article
    // comparison passes an empty string there.
    if (BuildSparePartsCompareLink())
        m_form.MainWindow()->Clipboard().ExecuteLinkAction(
            m_form.BtnSPCCompare->toolTip(), m_form.LabelSPCCompare->Link(),
            m_form.LabelSPCCompare->text(), imageIndex, false);
}

// --- the projects link ------------------------------------------------------------------------

void TPartsListCompareLinks::BtnAdd2MyProjectsClick()
{
    // An empty list opens the import address all the same, with an empty payload.
    if (TMainForm *main = m_form.MainWindow())
        main->Clipboard().OpenLinkInBrowser(
            ProjectsLink::Link(main->Language().FWebBase, CurrentRows()));
}

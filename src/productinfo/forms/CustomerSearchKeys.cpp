// The customer's search keys in the main window: the customer-number box with its three
// columns, the documentation button, and the search-key dialog with what it writes back.
#include "core/ProductListColumns.h"
#include "core/ProductListModel.h"
#include "core/ProgramGlobals.h"
#include "core/SearchText.h"
#include "core/forms/ClipboardActions.h"
#include "core/forms/FormRefs.h"
#include "core/forms/LanguageSwitch.h"
#include "core/forms/LnkLabel.h"
#include "core/forms/MainForm.h"
#include "core/forms/ResultFilters.h"
#include "core/forms/ResultListHandlers.h"
#include "core/forms/SearchSection.h"
#include "core/forms/SettingsDLG.h"
#include "core/forms/UnitAdd2AddSearchKeyForm.h"
#include "core/forms/UpperCaseInput.h"
#include "partslist/forms/PartsListCommands.h"
#include "platform/Exceptions.h"
#include "platform/forms/EventHook.h"
#include "productinfo/CustomerData.h"
#include "productinfo/CustomerFileEdits.h"
#include "productinfo/CustomerFiles.h"
#include "productinfo/SearchKeyFile.h"
#include "productinfo/forms/ArticleDetailPanel.h"
#include "productinfo/forms/CustomerFilesPanel.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QToolButton>

namespace {

// Draws an item of the customer-number box in three columns, upper-cased as the box shows
// its texts.
class TCustNoItemDelegate : public QStyledItemDelegate
{
public:
    // The widths come by reference and are read at each paint, so a later change of the panel's
    // column widths shows without a new delegate. The two integers must therefore outlive this
    // object.
    TCustNoItemDelegate(QObject *parent, const int &width1, const int &width12)
        : QStyledItemDelegate(parent), m_width1(width1), m_width12(width12)
    {
    }
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        const bool selected = option.state & QStyle::State_Selected;
        // The base class's painting is not called, so the background, selected or not, has to be
        // filled here before the texts go on it.
        painter->fillRect(option.rect,
                          option.palette.brush(selected ? QPalette::Highlight : QPalette::Base));
        // One display text holds the three columns and is split for drawing. The upper-casing
        // works on a copy; the item keeps its own spelling, which is why the comparison in
        // CustNoCBKeyDown ignores case.
        const TSearchKeyItemLayout layout = SearchKeyItemLayout(
            option.rect, index.data().toString().toUpper(), m_width1, m_width12);
        painter->setPen(
            option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        for (size_t j = 0; j < 3; ++j) {
            // The clip keeps a long text from running into the next column. Restoring the painter
            // takes the clip away again, so that the separator lines below can be drawn over the
            // whole item height.
            painter->save();
            painter->setClipRect(layout.Columns[j]);
            painter->drawText(layout.Columns[j], Qt::AlignLeft | Qt::AlignTop, layout.Texts[j]);
            painter->restore();
        }
        for (int x : layout.Lines)
            painter->drawLine(x, option.rect.top(), x, option.rect.bottom());
    }

private:
    const int &m_width1;
    // The width of the first two columns together, not of the second alone: with the panel's
    // initial 150 and 400 the second column is 250 wide.
    const int &m_width12;
};

void setBoxColour(QComboBox *box, const QColor &colour)
{
    QPalette p = box->palette();
    p.setColor(QPalette::Base, colour);
    box->setPalette(p);
    // The field of an editable box is a widget of its own, so it is given the palette too. A box
    // that is not editable has no such field and returns null here.
    if (QLineEdit *edit = box->lineEdit())
        edit->setPalette(p);
}

// Asks for the widget's own hidden state, not for isVisible(): a widget that is itself not hidden
// still counts as shown while its parent is hidden. A null pointer counts as not shown.
bool shown(const QWidget *w)
{
    return w && !w->isHidden();
}

} // namespace

void TCustomerFilesPanel::SetUpCustNoBox()
{
    // Must come first: the line edit used further down exists only once the box is editable.
    CustNoCB->setEditable(true);
    // Typed text must not become an item, because an item's index is used directly as the index
    // into SearchKeys().
    CustNoCB->setInsertPolicy(QComboBox::NoInsert);
    CustNoCB->setMinimumContentsLength(24);
    CustNoCB->lineEdit()->setValidator(new TUpperCaseInput(CustNoCB));
    CustNoCB->setItemDelegate(
        new TCustNoItemDelegate(CustNoCB, FSearchKeyColumnWidth1, FSearchKeyColumnWidth2));
    CustNoCB->view()->setMinimumWidth(600);
    // The signal also comes when code changes the index. Code that sets the index without wanting
    // an article search has to block the box's signals, as the methods below do.
    connect(CustNoCB, &QComboBox::currentIndexChanged, this,
            [this](int index) { CustNoCBChange(index); });
    // Return in the box's field goes to the window before the box sees it.
    new TEventHook(CustNoCB->lineEdit(), [this](QEvent *event) {
        return event->type() == QEvent::KeyPress &&
               CustNoCBKeyDown(static_cast<QKeyEvent *>(event));
    });
}

void TCustomerFilesPanel::ResetCustNoBox()
{
    // The order matters: setting the index to -1 empties the field, so the description is written
    // afterwards. The blocker keeps the reset from being reported as a choice.
    const QSignalBlocker block(CustNoCB);
    CustNoCB->setCurrentIndex(-1);
    CustNoCB->setEditText(m_form.FCustomerData->FSearchKeyDescription);
    setBoxColour(CustNoCB, Qt::white);
}

void TCustomerFilesPanel::CustNoCBChange(int index)
{
    // Index -1 means that no key is chosen. The upper bound covers a box holding more items than
    // there are keys.
    if (index < 0 || index >= m_form.FCustomerData->SearchKeys().size())
        return;
    // 1. Out of the multi-selection.
    m_form.ResultList().HideMultiSelectPanel();
    for (const char *name : {"ToolBar10", "PanelEditNo", "ToolBar02", "ToolBar03"}) {
        // The widgets are looked up by object name, so renaming one of them elsewhere would
        // silently leave it out here.
        if (auto *w = m_form.findChild<QWidget *>(QString::fromLatin1(name)))
            w->show();
    }
    m_form.Image_SI0->setEnabled(true);

    // 2.-4. The key's article found and its ident codes written to the fields.
    const TSearchKey key = m_form.FCustomerData->SearchKeys()[index];
    const QString &id1 = key.Text(SearchKeyField::ID1);
    const QString &id2 = key.Text(SearchKeyField::ID2);
    const bool found = m_form.Search().SearchProduct(key.Text(SearchKeyField::PartNo), false, true);
    m_form.Filters().ResetTreeFilter(false);
    if (found) {
        m_form.EditID1->setText(id1);
        m_form.EditID2->setText(id2);
        m_form.Edit_X->setText(SearchText::GetStrokeFromTypeCode(id1));
        const TProductNode *focused = m_form.Search().FocusedProductNode();
        // On a focused row with this button code the part number is not enough, and a second
        // search goes by the ident codes. With ID1 "A12" and ID2 "B7" it looks for "A12|B7"; with
        // an empty ID2 it passes "A12" to the ordinary product search.
        if (focused && focused->Data.ButtonCode == u"F") {
            m_form.ProductList->selectionModel()->clearSelection();
            if (id2.isEmpty())
                m_form.Search().SearchProduct(id1, false, true);
            else
                m_form.Search().SearchByIDCode(id1 + u'|' + id2);
        }
        m_form.Detail().ShowArticleDetails(true);
    } else {
        // Without an article the details are still shown, for the key's ID1 or, if that is empty,
        // for the type code in the label. Setting the index again keeps the key chosen in the box
        // whatever the calls above did to it; the blocker stops that from starting this method
        // anew.
        m_form.EditID1->setText(id1.isEmpty() ? m_form.LabelTypeCode->text() : id1);
        m_form.Detail().ShowArticleDetails(true);
        const QSignalBlocker block(CustNoCB);
        CustNoCB->setCurrentIndex(index);
    }
}

// Returns true when the key press is dealt with, which includes Return on a text that leads to no
// item. Other keys give false and stay with the field.
bool TCustomerFilesPanel::CustNoCBKeyDown(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    // The chosen item is the one the typed text leads to.
    const QString typed = CustNoCB->currentText();
    int chosen = CustNoCB->currentIndex();
    // Typing does not move the current index, so it counts only while its text is still the one in
    // the field. Keeping it then matters with equal texts, where a search from the top would stop
    // at the first of them.
    if (chosen < 0 || CustNoCB->itemText(chosen) != typed) {
        chosen = -1;
        // The first item that begins with the typed text wins: for "AB-2" and the items "AB-100"
        // and "ab-200" that is index 1. An empty text is kept out of the loop because it is a
        // prefix of every item and would choose the first.
        for (int i = 0; !typed.isEmpty() && i < CustNoCB->count(); ++i) {
            if (CustNoCB->itemText(i).startsWith(typed, Qt::CaseInsensitive)) {
                chosen = i;
                break;
            }
        }
    }
    if (chosen < 0) {
        CustNoCB->setEditText(QString());
        return true;
    }
    {
        // The box signals only a changed index, so the change is made silently and CustNoCBChange
        // called directly below. The search thus runs exactly once, also when Return is pressed on
        // the key already chosen.
        const QSignalBlocker block(CustNoCB);
        CustNoCB->setCurrentIndex(chosen);
    }
    CustNoCB->setEditText(CustNoCB->itemText(chosen));
    CustNoCBChange(chosen);
    return true;
}

void TCustomerFilesPanel::BtnAdditionalSearchDocumentationClick()
{
    const int i = CustNoCB->currentIndex();
    if (i < 0 || i >= m_form.FCustomerData->SearchKeys().size())
        return;
    const QString link = m_form.FCustomerData->SearchKeys()[i].Text(SearchKeyField::DocLink);
    // Set even when empty, so that the label does not keep the link of a key looked at before.
    LnkLabelAddSearchKeyDocu->SetLink(link);
    if (!link.isEmpty())
        m_form.Clipboard().OpenLinkInBrowser(link);
}

// Fills the dialog from the focused row and the chosen key, runs it, then writes to up to three
// kinds of customer files. The key line needs an accepted dialog; filter memberships and
// information texts are written on either result. Failures are collected and shown together at the
// end.
void TCustomerFilesPanel::BtnAddToAddSearchKeyClick()
{
    TProductNode *node = m_form.Search().FocusedProductNode();
    if (!node)
        return;
    // Made at its first use, with the texts the window's others have.
    const bool made = Add2AdditionalSearchKeyForm != nullptr;
    // The dialog is kept between clicks and its fields still hold the last use's contents, so what
    // depends on the row or key has to be set or cleared below.
    TAdd2AdditionalSearchKeyForm *dialog =
        m_form.Language().MadeOnFirstUse(Add2AdditionalSearchKeyForm);
    if (!made)
        m_form.PartsListCommands().ApplySearchKeyDialogTexts();
    // The dialog runs its own event loop, in which the result list may be rebuilt and the node go
    // away. The revision tells that afterwards, and the copied row keeps the part number and the
    // starting memberships usable.
    const std::uint64_t revision = m_form.FProductListModel->Rows().Revision();
    const TProductData row = node->Data;
    const int chosen = CustNoCB->currentIndex();
    const bool keyChosen = chosen >= 0 && chosen < m_form.FCustomerData->SearchKeys().size();
    const bool configureShown = shown(m_form.Detail().BtnConfigure);
    const bool xLengthShown = shown(m_form.Panel_XLength);

    // 1. From the chosen key, or from the row.
    if (keyChosen) {
        const TSearchKey key = m_form.FCustomerData->SearchKeys()[chosen];
        dialog->EditCustDocURL->setText(key.Text(SearchKeyField::DocLink));
        dialog->EditCustPartNo->setText(key.Text(SearchKeyField::CustomerPartNo));
        // The four texts are consecutive fields of the key: k = 1 reads FirstAddText itself, k = 4
        // the field three after it.
        for (size_t k = 1; k <= 4; ++k)
            dialog->EditAddInfo[k]->setText(
                key.Text(SearchKeyField::FirstAddText + static_cast<int>(k) - 1));
        dialog->EditPathToPhoto->setText(key.Text(SearchKeyField::PicturePath));
        dialog->EditPathToSymbol->setText(key.Text(SearchKeyField::SymbolPath));
        if (Settings)
            dialog->ButtonAdd->setText(Settings->ButtonOK->text());
        dialog->ButtonTestURL->setEnabled(true);
    } else {
        for (size_t k = 1; k <= 4; ++k)
            dialog->EditAddInfo[k]->setText(row.AddInfo[k]);
        dialog->EditCustDocURL->clear();
        dialog->EditCustPartNo->clear();
        // A new key starts without the paths of the key edited last.
        dialog->EditPathToPhoto->clear();
        dialog->EditPathToSymbol->clear();
        dialog->ButtonTestURL->setEnabled(false);
    }
    // What the texts start with: only what the user changes goes into the files.
    std::array<QString, 5> startTexts;
    for (size_t k = 1; k <= 4; ++k)
        startTexts[k] = dialog->EditAddInfo[k]->text();
    // 2.-3. The information fields' captions, shown where they may be edited.
    for (size_t k = 1; k <= 4; ++k) {
        dialog->LabelAddInfo[k]->setText(m_form.FCustomerData->FInfoColumns[k].Description);
        // A column that is shown but not editable still appears for an article with the configure
        // button or an X length. Its text then goes into the key line, while step 9 leaves the
        // column's own file alone.
        const bool visible =
            m_form.FCustomerData->FInfoColumns[k].Shown &&
            (configureShown || xLengthShown || m_form.FCustomerData->FInfoColumns[k].AllowEdit);
        dialog->LabelAddInfo[k]->setVisible(visible);
        dialog->EditAddInfo[k]->setVisible(visible);
    }
    dialog->ButtonAdd->setEnabled(false);
    // The catalogue's part number: the caption may show the customer's own number instead,
    // which would then replace the article in the key line.
    dialog->EditVarkoPartNo->setText(row.PartNo);
    // Hiding does not empty the fields: the paths taken from a chosen key still go into the new
    // key line and are not lost.
    for (QWidget *w :
         std::initializer_list<QWidget *>{dialog->LabelPhoto, dialog->EditPathToPhoto,
                                          dialog->LabelSymbol, dialog->EditPathToSymbol})
        w->setVisible(configureShown || xLengthShown);
    // 4. The ident codes of the shown article.
    const QString typeCaption = m_form.FProductListModel->ColumnCaption(ProductListColumns::kType);
    // A customer-key row shows "ID1 | ID2" as its type code; its ID1 stands in EditID1.
    const bool keyRow = row.ButtonCode == u"T";
    dialog->EditCustID1->setText(configureShown || keyRow ? m_form.EditID1->text()
                                                          : m_form.LabelTypeCode->text());
    dialog->LabelCustID1->setText(xLengthShown ? typeCaption + QStringLiteral(" +") +
                                                     m_form.Detail().Label_X->text()
                                  : configureShown ? QStringLiteral("Varko ID1")
                                                   : typeCaption);
    const bool id2 = !m_form.EditID2->isHidden();
    dialog->EditCustID2->setVisible(id2);
    dialog->LabelCustID2->setVisible(id2);
    dialog->EditCustID2->setText(m_form.Search().GetEditID2IfVisible(QString()));
    // 5. The search key's description in the caption and its label.
    dialog->LabelCustPartNo->setText(m_form.FCustomerData->FSearchKeyDescription);
    // Built from the button's text, so it has to follow the step that sets that text for a chosen
    // key.
    dialog->setWindowTitle(dialog->ButtonAdd->text() + u' ' +
                           m_form.FCustomerData->FSearchKeyDescription);
    if (Settings)
        dialog->LabelPleaseNote->setText(Settings->LabelHint->text());
    dialog->LabelLinkToDocumentation->setText(m_form.Language().GetProgramString(17));
    QPalette keyColour = dialog->EditCustPartNo->palette();
    // A label paints its background in the Window role, an input field in the Base role, hence the
    // change of role.
    keyColour.setColor(QPalette::Base, m_form.LabelCustNoLegend->palette().color(QPalette::Window));
    dialog->EditCustPartNo->setPalette(keyColour);
    dialog->LabelVarkoPartNo->setText(
        QStringLiteral("Varko ") +
        m_form.FProductListModel->ColumnCaption(ProductListColumns::kPartNo));
    dialog->AlignLabels();
    // 6. The filter boxes of the shown, editable filters.
    for (size_t k = 1; k <= 9; ++k) {
        const QToolButton *b = m_form.BtnFilterProductList[k];
        const bool editable = !b->isHidden() && FProductFilters[k].AllowEdit;
        dialog->Filter[k]->setVisible(editable);
        dialog->LabelFilter[k]->setVisible(editable);
        dialog->LabelFilter[k]->setText(b->text());
        dialog->LabelFilter[k]->setToolTip(b->toolTip());
        // On the button's own colour, so that a light caption colour stays readable.
        QPalette p = dialog->LabelFilter[k]->palette();
        p.setColor(QPalette::WindowText, b->palette().color(QPalette::ButtonText));
        p.setColor(QPalette::Window, b->palette().color(QPalette::Button));
        dialog->LabelFilter[k]->setPalette(p);
        // A label does not paint its Window colour by itself; without this the button's colour set
        // above would not appear.
        dialog->LabelFilter[k]->setAutoFillBackground(true);
        dialog->Filter[k]->setToolTip(b->toolTip());
        // Set for hidden boxes too. A box thus starts equal to the row's membership, and one left
        // untouched writes nothing in step 8.
        dialog->Filter[k]->setChecked(row.InFilterList[k]);
    }
    dialog->OpenLink = [this](const QString &link) {
        m_form.Clipboard().OpenLinkThroughDesktop(link);
    };
    if (const QWidget *w = m_form.window())
        dialog->move(w->geometry().center() - dialog->rect().center());

    // 7. The key line, with a customer part number and the file to write it to.
    const bool accepted = dialog->exec() == QDialog::Accepted;
    QStringList failures;
    const QString custPartNo = dialog->EditCustPartNo->text();
    const QString keyFile =
        CustomerFiles::FindFile(CustomerFolder, QStringLiteral("AdditionalSearchkey.txt"));
    if (accepted && !custPartNo.isEmpty() && !keyFile.isEmpty()) {
        const QString line = BuildSearchKeyLine(
            custPartNo, dialog->EditVarkoPartNo->text(), dialog->EditCustID1->text(),
            dialog->EditCustID2->text(), dialog->EditCustDocURL->text(),
            dialog->EditPathToPhoto->text(), dialog->EditPathToSymbol->text(),
            dialog->EditAddInfo[1]->text(), dialog->EditAddInfo[2]->text(),
            dialog->EditAddInfo[3]->text(), dialog->EditAddInfo[4]->text());
        try {
            // Passes the customer part number the key had before the dialog, since the user may
            // have changed it in the field; a new key passes an empty text.
            CustomerFileEdits::WriteSearchKey(keyFile,
                                              keyChosen
                                                  ? m_form.FCustomerData->SearchKeys()[chosen].Text(
                                                        SearchKeyField::CustomerPartNo)
                                                  : QString(),
                                              line);
        } catch (const Exception &e) {
            // Caught for each file separately, so that one that cannot be written does not keep
            // the remaining ones from being tried.
            failures.append(e.Message());
        }
    }

    // The row may have gone while the dialog was open.
    if (m_form.FProductListModel->Rows().Revision() != revision)
        node = m_form.Search().FindProductNodeByPartNo(row.PartNo);
    // 8. Filter memberships, whatever the dialog's result.
    for (size_t k = 1; k <= 9; ++k) {
        const bool member = dialog->Filter[k]->isChecked();
        const QString &name = FProductFilters[k].FileName;
        const QString path =
            name.isEmpty() ? QString() : CustomerFiles::FindFile(CustomerFolder, name);
        // Compared with the row as it was when the dialog opened. A row in filter 3 whose box was
        // cleared gives false against true and is written; a filter without a file, a hidden box
        // or an unchanged one is passed over.
        if (path.isEmpty() || dialog->Filter[k]->isHidden() || member == row.InFilterList[k])
            continue;
        try {
            CustomerFileEdits::WriteFilterMembership(path, row.PartNo, member);
            // Stands after the write, so that an exception leaves the row showing the membership
            // it had.
            if (node)
                node->Data.InFilterList[k] = member;
        } catch (const Exception &e) {
            failures.append(e.Message());
        }
    }
    // 9. The editable texts that were changed.
    for (size_t k = 1; k <= 4; ++k) {
        const QString text = dialog->EditAddInfo[k]->text();
        const QString &name = m_form.FCustomerData->FInfoColumns[k].FileName;
        const QString path =
            name.isEmpty() ? QString() : CustomerFiles::FindFile(CustomerFolder, name);
        // An emptied field counts as a change: "" against a starting "abc" is written as an empty
        // text. The comparison is with the text the dialog started with, which for a chosen key
        // came from the key and not from the row.
        if (!m_form.FCustomerData->FInfoColumns[k].AllowEdit || path.isEmpty() ||
            text == startTexts[k])
            continue;
        try {
            CustomerFileEdits::WriteInfoText(path, row.PartNo, text, ScrambleKeys());
            if (node)
                node->Data.AddInfo[k] = text;
        } catch (const Exception &e) {
            failures.append(e.Message());
        }
    }
    // The node's data was changed directly, without a signal from the model here, so the list has
    // to be told to repaint.
    m_form.ProductList->viewport()->update();
    if (!failures.isEmpty())
        MessageDialogs::Show(&m_form, MessageDialogs::Kind::Error, QStringLiteral("Pardex"),
                             failures.join(u'\n'));
}

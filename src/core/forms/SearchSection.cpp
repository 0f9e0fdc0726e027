// The search of the main window: the keys of the ID fields and the X-length field, the
// product-key, order-id, catalogue and ident-code steps, and the row selection. Which row
// an entry finds is decided by SearchPasses; this file selects it and fills the fields.
#include "core/forms/SearchSection.h"
#include "core/forms/LanguageSwitch.h"
#include "core/StartValues.h"

#include "core/CatalogueTables.h"
#include "core/IdCodeSearch.h"
#include "core/ProductListModel.h"
#include "core/ProgramGlobals.h"
#include "core/SearchPasses.h"
#include "core/SearchText.h"
#include "core/forms/ClipboardMonitor.h"
#include "core/forms/FormRefs.h"
#include "core/forms/LnkLabel.h"
#include "core/forms/MainForm.h"
#include "core/forms/MainWindowTools.h"
#include "core/forms/ProductListView.h"
#include "core/forms/ResultFilters.h"
#include "core/forms/ResultListHandlers.h"
#include "core/forms/SearchHistoryMenu.h"
#include "core/forms/SettingsDLG.h"
#include "core/forms/UpperCaseInput.h"
#include "partslist/forms/PartsListCommands.h"
#include "platform/TColor.h"
#include "platform/forms/ComponentIndex.h"
#include "platform/forms/EventHook.h"
#include "platform/forms/NamedWidget.h"
#include "platform/forms/ServiceCall.h"
#include "platform/forms/ShownTextLabels.h"
#include "productinfo/CustomerData.h"
#include "productinfo/forms/ArticleDetailPanel.h"
#include "productinfo/forms/CustomerFilesPanel.h"
#include "services/MaterialInfoClient.h"
#include "services/MisClient.h"
#include "services/OrderId.h"
#include "services/ServiceEndpoints.h"
#include "services/SparePartsService.h"
#include "services/forms/WebLinkActions.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <functional>
#include <optional>
#include <utility>

namespace {

// The colour values hold blue, green and red from the high byte to the low one: 0x0096FF is red
// 255, green 150, blue 0.
constexpr std::uint32_t kXLengthText = 0x000096FF;       // orange on white: within its range
constexpr std::uint32_t kXLengthOutOfRange = 0x001900D0; // white on red
constexpr std::uint32_t kProductKeyFieldBack = 0x00FCF8F2;

// The hourglass around a service request, restored also when the request fails.
class SearchWaitCursor
{
public:
    // Override cursors are stacked, so nested waits work as long as each set has exactly one
    // restore. That is why the class cannot be copied: a copy would restore twice.
    SearchWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~SearchWaitCursor() { QApplication::restoreOverrideCursor(); }
    SearchWaitCursor(const SearchWaitCursor &) = delete;
    SearchWaitCursor &operator=(const SearchWaitCursor &) = delete;
};

// The name of the fields' filter among the window's objects.
const QString kSearchFieldEvents = QStringLiteral("SearchFieldEvents");

// Key_Return is the main key, Key_Enter the one on the number pad; both count.
bool isReturn(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

// Changes a to z only, 97 becoming 65 for "a". Letters outside ASCII stay as they are and the
// length never changes, which full Unicode upper-casing does not promise.
QString asciiUpper(QString text)
{
    for (QChar &c : text) {
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
    }
    return text;
}

// Starts from the widget's own palette, so that only the text and field background change and the
// other roles are kept.
void setColours(QWidget *w, const QColor &text, const QColor &back)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Base, back);
    w->setPalette(p);
}

// A limit or length as the length table writes it: a number with a decimal point.
std::optional<double> decimalNumber(const QString &text)
{
    if (!SearchText::IsDecimalNumber(text))
        return std::nullopt;
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

} // namespace

// --- components and keys -------------------------------------------------------------------

TSearchSection::TSearchSection(TMainForm &form)
    : FMaterialInfoClient(MakeMaterialInfoClient()), m_form(form)
{
}

// Needs the three fields, PanelTop and Panel_XLength to exist already. It sets up the input rules
// and key handling, then rebuilds the place of the length field.
void TSearchSection::CreateComponents()
{
    for (QLineEdit *field : {m_form.EditID1, m_form.EditID2})
        field->setValidator(new TUpperCaseInput(field));
    // One filter serves all three fields; SearchFieldEvent tells them apart by the watched object.
    // Its result decides whether the event still reaches the field.
    FFieldEvents = new TOwnedEventFilter(&m_form, [this](QObject *watched, QEvent *event) {
        return SearchFieldEvent(watched, event);
    });
    FFieldEvents->setObjectName(kSearchFieldEvents);
    for (QLineEdit *field : {m_form.EditID1, m_form.EditID2, m_form.Edit_X})
        field->installEventFilter(FFieldEvents);

    // The X length and its allowed range stand together where the length field was.
    LabelX2 = NewNamed<QLabel>(m_form.Panel_XLength, "LabelX2");
    auto *xLength = new QHBoxLayout(m_form.Panel_XLength);
    xLength->setContentsMargins(0, 0, 0, 0);
    xLength->setSpacing(2);
    if (auto *top = qobject_cast<QHBoxLayout *>(m_form.PanelTop->layout())) {
        // The position is read before Edit_X leaves the layout, so that the panel can take exactly
        // its place. If PanelTop has no horizontal layout, the panel stays where it is.
        const int at = top->indexOf(m_form.Edit_X);
        top->removeWidget(m_form.Edit_X);
        m_form.Panel_XLength->setParent(m_form.PanelTop);
        top->insertWidget(at, m_form.Panel_XLength);
    }
    // Taking a widget out of a layout does not change its parent, so the field is moved into the
    // panel explicitly.
    m_form.Edit_X->setParent(m_form.Panel_XLength);
    xLength->addWidget(m_form.Edit_X);
    xLength->addWidget(LabelX2);
    m_form.Panel_XLength->hide();
}

// The pointer is set to null before the filter is deleted, so a second call deletes nothing and
// does no harm.
void TSearchSection::RemoveSearchFieldEvents()
{
    // Deleting a filter takes it off every object it watches.
    delete std::exchange(FFieldEvents, nullptr);
}

void TSearchSection::ResetSearchFields()
{
    QPalette p = m_form.EditID1->palette();
    p.setColor(QPalette::Text, Qt::black);
    m_form.EditID1->setPalette(p);
    // The validator is put back only if it is missing, so repeated resets do not pile up validator
    // objects under the field.
    if (!m_form.EditID1->validator())
        m_form.EditID1->setValidator(new TUpperCaseInput(m_form.EditID1));
    m_form.EditID1->clear();
    m_form.EditID2->clear();
    m_form.Start().FSearchFieldUntouched = false;
}

// Sorts the events of the three fields to their handlers. True means the event is used up here;
// false lets the field process it as usual.
bool TSearchSection::SearchFieldEvent(QObject *watched, QEvent *event)
{
    auto *field = qobject_cast<QLineEdit *>(watched);
    if (!field)
        return false;
    const QEvent::Type type = event->type();
    // Returning true keeps the line edit from making its own word selection after the whole text
    // has been selected.
    if (type == QEvent::MouseButtonDblClick && field != m_form.Edit_X) {
        EditID1DblClick(field);
        return true;
    }
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    // The length field takes another path: its search waits for Return, while each released key
    // updates the colours and the type code.
    if (field == m_form.Edit_X) {
        if (type == QEvent::KeyPress)
            return Edit_XKeyPress(key);
        if (!key->isAutoRepeat())
            Edit_XKeyUp(key);
        return false;
    }
    if (type == QEvent::KeyPress)
        return EditIDKeyDown(field, key);
    // A held key repeats its presses; it is released once.
    if (!key->isAutoRepeat())
        EditID1KeyUp(key);
    return false;
}

// Searching happens on release because the field already holds the new character then; on press it
// would still hold the old text.
void TSearchSection::EditID1KeyUp(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Control) {
        m_form.ClipboardMonitor().FIgnoreClipboardUpdate = true;
        return;
    }
    // A key that leaves the fields as the last search left them (Shift, Ctrl+A, an arrow)
    // searches nothing: that entry's article is on show, its requests are not sent again.
    const bool unchanged =
        FSearchRequests.Unchanged(m_form.EditID1->text(), m_form.EditID2->text());
    // Return normally has nothing left to do, as the earlier key releases have searched already.
    // It searches only for an entry held back as a possible order id and changed since the last
    // search.
    if (isReturn(event)) {
        if (FOrderIdPending && !unchanged)
            SearchFromInput(true);
        return;
    }
    // An order id is resolved only at Return: "C" and a digit wait for it.
    const QString text = asciiUpper(m_form.EditID1->text());
    // "c1" is raised to "C1" and waits, while "CD" is searched at once. The size is tested first
    // because both characters are read.
    if (text.size() >= 2 && text[0] == u'C' && text[1] >= u'0' && text[1] <= u'9') {
        FOrderIdPending = true;
        return;
    }
    if (!unchanged)
        SearchFromInput(true);
}

// Handles the keys that leave the field or select its text. Where it returns true the field never
// sees the key, so Tab does not follow the window's normal focus order.
bool TSearchSection::EditIDKeyDown(QLineEdit *field, QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
        m_form.ProductList->setFocus();
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: { // the same key with Shift
        QLineEdit *quantity = m_form.PartsListCommands().EditNo;
        // The quantity field can be reached only while its tool bar is shown; otherwise the focus
        // goes to the product list.
        if (quantity && !m_form.ToolBarMain->isHidden()) {
            quantity->setFocus();
            quantity->selectAll();
        } else {
            m_form.ProductList->setFocus();
        }
        return true;
    }
    case Qt::Key_Control:
        m_form.ClipboardMonitor().FIgnoreClipboardUpdate = true;
        return false;
    case Qt::Key_Escape:
        // Escape does not empty the field. It selects the text, so the next character typed
        // replaces it.
        field->selectAll();
        return true;
    default:
        return false;
    }
}

void TSearchSection::EditID1DblClick(QLineEdit *field)
{
    field->selectAll();
}

bool TSearchSection::Edit_XKeyPress(QKeyEvent *event)
{
    if (!isReturn(event))
        return false;
    // The search may hide or show the length panel, so the panel is tested afterwards, and the
    // focus returns to the length only if it can still be edited.
    SearchFromInput(true);
    if (!m_form.Panel_XLength->isHidden())
        m_form.Edit_X->setFocus();
    return true;
}

void TSearchSection::Edit_XKeyUp(QKeyEvent *event)
{
    Q_UNUSED(event);
    const TProductNode *node = FocusedProductNode();
    if (!node)
        return;
    CheckForXLengthMinMax(node->Data.PartNo);
    // The length is put into the stored type code of the row, not into the text on show. Typing 1,
    // 12, 120 therefore starts from the unfilled code each time instead of from the previous
    // result.
    ShownTextLabels::SetText(m_form.LabelTypeCode,
                             SearchText::InsertXLength(node->Data.TypeCode, m_form.Edit_X->text()));
    // This only fills the field; the search with the new length runs at Return in the length
    // field.
    m_form.EditID1->setText(m_form.LabelTypeCode->text());
    // The alternatives of information column 4 follow once the detail panel offers them.
}

// --- the search ----------------------------------------------------------------------------

TSearchOptions TSearchSection::SearchOptions(bool showDetails, bool keepInput) const
{
    TSearchOptions options;
    options.ShowDetails = showDetails;
    options.KeepInput = keepInput;
    // Without a settings window the match-code search counts as off.
    options.MatchCode = Settings && Settings->CheckBoxMatchcode->isChecked();
    options.ShowFastType = m_form.FCustomerData->FShowFastType;
    // The options point to the customer data's own keys, so they must not outlive that data; they
    // are built afresh for each search.
    options.SearchKeys = &m_form.FCustomerData->SearchKeys();
    options.Exclusions = SearchText::TypeCodeExclusions::FromDeployment();
    return options;
}

// The row index is brought up to date with the model before each use. Callers go through here
// rather than reading FSearchRows directly, or they could search rows that have since changed.
const TSearchRows &TSearchSection::SearchRows()
{
    FSearchRows.Sync(m_form.FProductListModel->Rows());
    return FSearchRows;
}

// Tries the entry in a fixed order: product key, order id, catalogue row, entry without
// separators, ident codes. A product key ends the search, as does an order id that gives only a
// material number; the others pass on to the next step when nothing is found.
void TSearchSection::SearchFromInput(bool typed)
{
    // Runs on every way out, exceptions included, and notes the texts as the search left them, not
    // as they were typed. EditID1KeyUp compares with these, so a search that rewrites the fields
    // does not set off another one.
    const auto searchEnded = qScopeGuard(
        [this] { FSearchRequests.SearchEnded(m_form.EditID1->text(), m_form.EditID2->text()); });
    m_form.Filters().ResetTreeFilter(false);

    const QString entry = m_form.EditID1->text();
    if (SearchText::CheckProductKey(entry) == 0) {
        ResolveProductKey(entry);
        return;
    }

    // The request is made only if no order-id request has failed in this run and this very entry
    // has not failed.
    if (IsOrderId(entry) && !m_form.Start().FWebServicesFailed &&
        !FSearchRequests.HasFailed(TSearchRequests::Service::OrderId, entry)) {
        QString orderCode1, orderCode2, stroke, matNo;
        try {
            const SearchWaitCursor wait;
            const QString url = ServiceEndpoints::OrderIdUrl();
            const QString apiKey = ServiceEndpoints::ApiKey();
            ServiceCall::Run([&orderCode1, &orderCode2, &stroke, &matNo, url, apiKey, entry] {
                GetOrderItems(url, apiKey, entry, orderCode1, orderCode2, stroke, matNo);
            });
        } catch (const ECallAbandoned &) {
            // Given up by the user: the service did not fail.
            throw;
        } catch (...) {
            // Any failure: no order id is resolved online for the rest of the run.
            m_form.Start().FWebServicesFailed = true;
            FSearchRequests.Failed(TSearchRequests::Service::OrderId, entry);
            // A failed request may have filled some of the values already. Clearing them all makes
            // the entry count as unresolved, so it is searched as text below.
            orderCode1.clear();
            orderCode2.clear();
            stroke.clear();
            matNo.clear();
        }
        if (matNo.isEmpty()) {
            // Not resolved: the entry is searched as it was typed.
        } else if (!orderCode1.isEmpty()) {
            // With order codes the fields are filled and the normal search goes on with them; the
            // second field shows only when there is a second code.
            m_form.EditID1->setText(orderCode1);
            m_form.EditID2->setText(orderCode2);
            m_form.EditID2->setVisible(!orderCode2.isEmpty());
        } else if (stroke.isEmpty()) {
            // A material number without codes or length is searched directly. The return matters:
            // the typed branch further down would hide the button that has just been given the
            // order id.
            m_form.BtnQuenlot->setText(entry);
            TMainForm::SetImageIndex(m_form.BtnQuenlot, 1);
            m_form.BtnQuenlot->show();
            m_form.EditID1->setText(matNo);
            SearchProduct(matNo, false, false);
            return;
        } else {
            m_form.BtnQuenlot->setText(QString());
            TMainForm::SetImageIndex(m_form.BtnQuenlot, -1);
            m_form.EditID1->setText(matNo);
            // The length goes into the type code only for a row whose ButtonCode is "X". For
            // another or an unknown part number the field keeps the plain number.
            const PProductData row = FindProductByPartNo(matNo);
            if (row && row->ButtonCode == u"X")
                m_form.EditID1->setText(SearchText::InsertXLength(row->TypeCode, stroke));
            m_form.Edit_X->setText(stroke);
        }
    }

    // A typed entry drops the order button left from an earlier search.
    if (typed) {
        m_form.BtnQuenlot->hide();
        TMainForm::SetImageIndex(m_form.BtnQuenlot, -1);
    }
    // The entry and, with the match-code option, the entry without separators: both are
    // looked up in one walk over the rows before the first is selected.
    const QString entry1 = m_form.EditID1->text();
    const TTypedSearchResults results =
        SearchPasses::FindTypedRow(SearchRows(), entry1, SearchOptions(false, false));
    bool found = SearchProduct(entry1, false, false, &results.First);
    if (!found && Settings && Settings->CheckBoxMatchcode->isChecked()) {
        const QString entry2 = SearchText::RemoveTypeCodeSeparators(m_form.EditID1->text());
        // The first SearchProduct may rewrite EditID1 even when it finds no row. The second result
        // was computed for entry1, so it is used only while the field still holds that text;
        // otherwise the rows are searched again.
        const bool precomputed = results.WithoutSeparators && m_form.EditID1->text() == entry1;
        found = SearchProduct(entry2, false, false,
                              precomputed ? &*results.WithoutSeparators : nullptr);
    }
    // Here a missing settings window counts as switched on, unlike for the match code.
    if (!found && (!Settings || Settings->CBLiveIDCodeSearch->isChecked())) {
        // The two codes are joined by a tab, and a hidden second field is left out because its
        // text may be left over from an earlier article.
        QString codes = m_form.EditID1->text();
        if (!m_form.EditID2->isHidden())
            codes += u'\t' + m_form.EditID2->text();
        SearchByIDCode(codes);
    }
    m_form.Detail().ShowArticleDetails(false);
}

// Returns true only when the service resolved the key. Each other outcome ends in
// ShowProductKeyNotFound, which sets up the online links for it.
bool TSearchSection::ResolveProductKey(const QString &key)
{
    // A key whose request failed in this run is not asked for again.
    if (FSearchRequests.HasFailed(TSearchRequests::Service::ProductKey, key)) {
        ShowProductKeyNotFound(key);
        return false;
    }
    SparePartsService::TProductKeyAnswer answer;
    {
        const SearchWaitCursor wait;
        // Texts are copied before the call, so the request does not read form members while it
        // runs apart from the window.
        const QString webBase = m_form.Language().FWebBase;
        const QString userAgent = UserAgentText;
        answer = ServiceCall::Run([webBase, key, userAgent] {
            return SparePartsService::RequestProductKey(webBase, key, userAgent);
        });
        // Only a failed request is remembered. A key that was answered but not resolved is asked
        // for again next time.
        if (answer.Failed)
            FSearchRequests.Failed(TSearchRequests::Service::ProductKey, key);
        if (answer.Resolved) {
            m_form.EditID1->setText(answer.ID1);
            m_form.EditID2->setText(answer.ID2);
            // A whole number is taken as a part number and searched in the catalogue; anything
            // else goes through the ident codes, with a tab before the second code if there is
            // one.
            if (SearchText::IsWholeNumber(m_form.EditID1->text())) {
                SearchProduct(m_form.EditID1->text(), false, false);
            } else {
                QString codes = m_form.EditID1->text();
                if (!m_form.EditID2->text().isEmpty())
                    codes += u'\t' + m_form.EditID2->text();
                SearchByIDCode(codes);
            }
            m_form.Detail().ShowArticleDetails(false);
            const SparePartsService::TProductKeyLinks links = SparePartsService::ProductKeyLinks(
                m_form.Language().FWebBase, m_form.Language().FLocaleSegment, m_form.User().FAnalyticsParam, key);
            TLnkLabel *label = m_form.Detail().LabelSearchSP;
            label->setText(m_form.LabelSearchFor->text() + QStringLiteral(" Product Key >") + key +
                           QStringLiteral("< Online"));
            label->setProperty("Link", links.SearchLink);
            // The label is looked up by name and may not exist, in which case only the search link
            // is set.
            if (auto *label = component<QWidget>(&m_form, "LnkLabelSpareParts"))
                label->setProperty("Link", links.SparePartsLink);
            return true;
        }
    }
    ShowProductKeyNotFound(key);
    return false;
}

// Brings the window into a state without an article: the actions that need one are disabled or
// hidden, the texts and pictures emptied, and the key is offered for an online search instead.
void TSearchSection::ShowProductKeyNotFound(const QString &key)
{
    if (!m_form.PanelAddSearchKey->isHidden()) {
        if (QComboBox *box = m_form.CustomerFiles().CustNoCB) {
            // The selection is dropped first, since setting the index also changes the shown text.
            // The description then goes into the edit line, or serves as placeholder where the box
            // cannot be edited.
            box->setCurrentIndex(-1);
            if (box->isEditable())
                box->setEditText(m_form.FCustomerData->FSearchKeyDescription);
            else
                box->setPlaceholderText(m_form.FCustomerData->FSearchKeyDescription);
            setColours(box, box->palette().color(QPalette::Text), Qt::white);
        }
    }
    TArticleDetailPanel &detail = m_form.Detail();
    for (QWidget *w : std::initializer_list<QWidget *>{
             detail.BtnDocumentation, detail.BtnDataSheet, detail.BtnCAD, detail.BtnCopyAll,
             detail.ButtonAdd2Sorvane, detail.BtnAdd2Basket, detail.BtnUserManual})
        w->setEnabled(false);
    // Spare parts stay available, because their link is built from the key alone and needs no
    // article.
    detail.BtnSpareParts->setEnabled(true);
    for (QWidget *w : std::initializer_list<QWidget *>{
             m_form.ToolBarMain, m_form.BtnCheckConfiguration, m_form.BtnGetConfigOverview,
             m_form.BtnGetConfigDatasheet, m_form.BtnQuenlot, m_form.Panel_XLength,
             m_form.PanelOutdatedProducts, m_form.EditID2})
        w->hide();
    for (QWidget *w :
         std::initializer_list<QWidget *>{detail.BtnDeliveryDate, detail.BtnFiori,
                                          detail.BtnConfigure, detail.LabelStar, detail.LabelStar3})
        w->hide();
    if (auto *w = component<QWidget>(&m_form, "LnkLabelFilter9"))
        w->hide();
    TMainForm::SetImageIndex(m_form.BtnQuenlot, -1);
    for (QLabel *l : {m_form.Label_Add_Message, m_form.LabelDESCRIPTION, m_form.LabelTypeCode,
                      m_form.LabelPartNo})
        ShownTextLabels::SetText(l, QString());
    // The information columns count from 1 to 9, so element 0 of the arrays is left alone.
    for (size_t k = 1; k <= 9; ++k) {
        detail.Label_Add_Info[k]->clear();
        detail.Label_Add_Info_Helper[k]->clear();
    }
    m_form.Image_SI0->clear();
    detail.Image_Sym->clear();
    const QColor fieldBack = ColorFromTColor(kProductKeyFieldBack);
    for (QLineEdit *field : {m_form.EditID1, m_form.EditID2})
        setColours(field, field->palette().color(QPalette::Text), fieldBack);
    QPalette panelColours = detail.PanelSingleSelect->palette();
    panelColours.setColor(QPalette::Window, Qt::white);
    detail.PanelSingleSelect->setPalette(panelColours);

    const SparePartsService::TProductKeyLinks links = SparePartsService::ProductKeyLinks(
        m_form.Language().FWebBase, m_form.Language().FLocaleSegment, m_form.User().FAnalyticsParam, key);
    const QString searchCaption = m_form.LabelSearchFor->text() + QStringLiteral(" Product Key >") +
                                  key + QStringLiteral("< Online");
    detail.LabelSearchSP->setText(searchCaption);
    detail.LabelSearchSP->setProperty("Link", links.SearchLink);
    detail.LabelSearchSP->show();
    if (auto *label = component<QWidget>(&m_form, "LnkLabelSpareParts"))
        label->setProperty("Link", links.SparePartsLink);
    const std::pair<const char *, QString> items[] = {
        {"CopyOnlineSearchFor", QStringLiteral(" -> ") + m_form.Language().GetProgramString(28)},
        {"OutlookOnlineSearchFor", QStringLiteral(" -> Outlook")},
        {"FFOnlineSearchFor", QStringLiteral(" -> Firefox")},
        {"CHOnlineSearchFor", QStringLiteral(" -> Chrome")},
        {"IEOnlineSearchFor", QStringLiteral(" -> Internet Explorer")}};
    // All five menu items share the caption and differ in the suffix; an item missing from the
    // window is skipped.
    for (const auto &[name, suffix] : items) {
        if (auto *item = component<QAction>(&m_form, name))
            item->setText(searchCaption + suffix);
    }
    if (QWidget *button = m_form.WebLinks().RightButton)
        button->setToolTip(m_form.Language().GetProgramString(27) + QStringLiteral(" (Support Portal):\n\r") +
                           key);
}

bool TSearchSection::SearchProduct(const QString &text, bool showDetails, bool keepInput)
{
    return SearchProduct(text, showDetails, keepInput, nullptr);
}

// Finds a row, selects it and fills the fields. Without showDetails the list is reset first and
// the history timer started on success; with showDetails the current filter stays until a row is
// found, then the article is shown at once. Empty text finds nothing and leaves the list as it
// was.
bool TSearchSection::SearchProduct(const QString &text, bool showDetails, bool keepInput,
                                   const TSearchResult *found)
{
    FShownRowCount = 0;
    if (text.isEmpty()) {
        m_form.Filters().UpdateResultCountLabel();
        return false;
    }
    QItemSelectionModel *selection = m_form.ProductList->selectionModel();
    // Rows are unfiltered before the search, so a filter left over from earlier cannot hide the
    // result, and no old row keeps the focus if nothing is found.
    if (!showDetails) {
        m_form.Filters().ReleaseFilterButtons();
        m_form.FProductListModel->ShowAllRows();
        m_form.FTreeFilterApplied = false;
        selection->clearSelection();
        selection->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        FShownRowCount = m_form.FProductListModel->Rows().RootCount();
        m_form.Filters().UpdateResultCountLabel();
    }

    // A row found beforehand holds while the rows are those it was found in.
    const TSearchResult result =
        found && FSearchRows.IsCurrent(m_form.FProductListModel->Rows())
            ? *found
            : SearchPasses::FindRow(SearchRows(), text, SearchOptions(showDetails, keepInput));
    // An abandoned search leaves the fields untouched, unlike one that merely found nothing.
    if (result.Abandoned)
        return false;
    // The row is selected before the fields are filled, so the texts from the result are written
    // last. They are also applied when no row was found.
    if (result.Found())
        SelectProductNode(result.Node);
    if (result.EditID1)
        m_form.EditID1->setText(*result.EditID1);
    if (result.ClearEditID2)
        m_form.EditID2->clear();
    if (result.EditX)
        m_form.Edit_X->setText(*result.EditX);

    if (!result.Found()) {
        // Without showDetails the selection has already been cleared above, so only this case has
        // to drop the old row here.
        if (showDetails && result.KeepInput) {
            selection->clearSelection();
            selection->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        }
        return false;
    }

    m_form.Filters().SwitchOffListFilters();
    if (showDetails) {
        m_form.Detail().ShowArticleDetails(result.KeepInput);
        m_form.FProductListModel->ShowAllRows();
        m_form.FTreeFilterApplied = false;
        // The focused row is read again after all rows are shown, as its position may differ from
        // the one in the filtered list.
        const QModelIndex focused = m_form.ProductList->currentIndex();
        if (focused.isValid()) {
            selection->select(focused, QItemSelectionModel::Select | QItemSelectionModel::Rows);
            // The focus handler is called directly because the row may already have been the
            // current one, and then the view would report no change.
            m_form.ResultList().ProductListFocusChanged(focused.siblingAtColumn(1));
            m_form.ProductList->scrollTo(focused, QAbstractItemView::PositionAtCenter);
        }
    } else {
        // Only this path restarts the recording, so showing an entry directly from the history
        // menu does not record it again.
        m_form.History().FHistoryTimerRearm = false;
        m_form.History().RestartHistoryTimer();
    }
    return true;
}

// Returns false for a null node or one the model has no index for; the selection is then
// unchanged. Earlier selected rows are not cleared here, that is left to the caller.
bool TSearchSection::SelectProductNode(TProductNode *node)
{
    if (!node)
        return false;
    // A hidden row cannot hold the focus in the view: it and its parents are shown first.
    for (TProductNode *n = node; n && n->Parent(); n = n->Parent()) {
        if (n->Hidden)
            m_form.FProductListModel->SetRowHidden(n, false);
    }
    const QModelIndex index = m_form.FProductListModel->IndexFromNode(node, 0);
    if (!index.isValid())
        return false;
    m_form.ProductList->scrollTo(index, QAbstractItemView::PositionAtCenter);
    QItemSelectionModel *selection = m_form.ProductList->selectionModel();
    // Selecting and focusing are separate steps; NoUpdate moves the focus without touching the
    // selection just made.
    selection->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    selection->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    return true;
}

TProductNode *TSearchSection::FindProductNode(const QString &text)
{
    return SearchPasses::FindProductNode(SearchRows(), text);
}

// The type code is handed on by reference, so a caller that needs its original text should keep a
// copy.
TProductNode *TSearchSection::FindNodeByTypeCode(QString &typeCode, bool normalised)
{
    return SearchPasses::FindNodeByTypeCode(SearchRows(), typeCode, normalised,
                                            SearchText::TypeCodeExclusions::FromDeployment());
}

// --- ident codes ---------------------------------------------------------------------------

bool TSearchSection::SearchByIDCode(const QString &text)
{
    // The first two characters must stand in the start table: for "AB12" it is asked for "AB".
    // Other texts leave here without a service request, which matters as this may run after each
    // key.
    if (m_form.FTables->FIdCodeStartTable.IndexOf(text.left(2)) < 0)
        return false;
    const IdCodeSearch::TIdCodes codes = IdCodeSearch::Split(text);

    // While the customer's key panel is shown, the pair is first tried as one search key: codes
    // "AB1" and "C2" become "AB1 | C2".
    if (!m_form.PanelAddSearchKey->isHidden() &&
        SearchProduct(codes.ID1 + QStringLiteral(" | ") + codes.ID2, false, true)) {
        // The search may have changed the fields, so the codes are written back as entered.
        m_form.EditID1->setText(codes.ID1);
        m_form.EditID2->setText(codes.ID2);
        m_form.EditID2->setVisible(!codes.ID2.isEmpty());
        m_form.Detail().ShowArticleDetails(false);
        return true;
    }

    const bool offline = m_form.LocalTools().BtnOffline->isChecked();
    IdCodeSearch::TLookup lookup;
    try {
        // Resolve works through two callbacks, one fetching the answer for a pair of codes, the
        // other selecting a part number in the list. Results go into lookup, declared outside the
        // try block, so that a later failure does not lose a row already found.
        IdCodeSearch::Resolve(
            codes, m_form.EditID2->text(),
            [&](const QString &id1, const QString &id2) {
                QString xml;
                RequestMaterialInfo(QString(), id1, id2, offline, xml);
                return xml;
            },
            [this](const QString &partNo) { return SearchProduct(partNo, false, false); }, lookup);
    } catch (...) {
        // Dropped without a message, whatever it was; what was found so far counts.
    }
    // Besides the lookup's own result a row must really have the focus, since the details shown
    // below belong to the focused row.
    if (!lookup.Found || !FocusedProductNode())
        return false;
    // The codes come from the last answer rather than the input, so the fields show them as the
    // service wrote them; the length is taken from the first code.
    m_form.EditID1->setText(IdCodeSearch::AnswerValue(lookup.LastAnswer, QStringLiteral("Part1")));
    m_form.EditID2->setText(IdCodeSearch::AnswerValue(lookup.LastAnswer, QStringLiteral("Part2")));
    m_form.Edit_X->setText(SearchText::GetStrokeFromTypeCode(lookup.ID1));
    m_form.Detail().ShowArticleDetails(false);
    return true;
}

void TSearchSection::RequestMaterialInfo(const QString &material, const QString &orderCode1,
                                         const QString &orderCode2, bool offline, QString &xml)
{
    const SearchWaitCursor wait;
    // The local component keeps its instance between uses: it stays on this thread. The web
    // service is asked off it.
    if (offline) {
        xml = MaterialInfo::Request(FMaterialInfoClient.get(), material, orderCode1, orderCode2,
                                    true);
        return;
    }
    // The request gets its own shared reference to the client instead of this object, so the
    // client lives until the request has ended.
    const std::shared_ptr<IMaterialInfoClient> client = FMaterialInfoClient;
    xml = ServiceCall::Run([client, material, orderCode1, orderCode2] {
        return MaterialInfo::Request(client.get(), material, orderCode1, orderCode2, false);
    });
}

// --- X length ------------------------------------------------------------------------------

void TSearchSection::CheckForXLengthMinMax(const QString &partNo)
{
    // The first entry for the part number decides. If there is none, the range label and the
    // colours stay as they are.
    for (const TXLengthInfo &info : m_form.FCustomerData->FXLengthInfos) {
        if (info.PartNo != partNo)
            continue;
        // For the limits 10 and 500 with the unit mm the label reads " 10..500mm".
        LabelX2->setText(u' ' + info.Min + QStringLiteral("..") + info.Max + info.Unit);
        // The normal colours are set first and replaced only on a violation, so a corrected length
        // loses its red again. Both limits are allowed values: with 10 to 500, 10 passes and 9.9
        // turns red, as does an empty or unreadable length.
        setColours(m_form.Edit_X, ColorFromTColor(kXLengthText), Qt::white);
        const std::optional<double> length = decimalNumber(m_form.Edit_X->text());
        const std::optional<double> min = decimalNumber(info.Min);
        const std::optional<double> max = decimalNumber(info.Max);
        // A limit that is no number limits nothing.
        if (!length || (min && *length < *min) || (max && *length > *max))
            setColours(m_form.Edit_X, Qt::white, ColorFromTColor(kXLengthOutOfRange));
        return;
    }
}

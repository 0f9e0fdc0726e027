// The search of the main window: the keys of the ID fields and the X-length field, the
// product-key, order-id, catalogue and ident-code steps, and the row selection. Which row
// an entry finds is decided by SearchPasses; this file selects it and fills the fields.
#include "core/CatalogueTables.h"
#include "core/IdCodeSearch.h"
#include "core/ProductListModel.h"
#include "core/ProgramGlobals.h"
#include "core/SearchPasses.h"
#include "core/SearchText.h"
#include "core/StartValues.h"
#include "core/forms/FormRefs.h"
#include "core/forms/LanguageSwitch.h"
#include "core/forms/MainForm.h"
#include "core/forms/ProductListView.h"
#include "core/forms/ProductTreePane.h"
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
#include "services/ConfiguratorActions.h"
#include "services/MaterialInfoClient.h"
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

namespace {

// The bytes run blue, green, red from the high end: 0x000096FF is red FF, green 96, blue 00, the
// orange named here.
constexpr std::uint32_t kXLengthText = 0x000096FF;       // orange on white: within its range
constexpr std::uint32_t kXLengthOutOfRange = 0x001900D0; // white on red
constexpr std::uint32_t kProductKeyFieldBack = 0x00FCF8F2;

// The hourglass around a service request, restored also when the request fails.
class SearchWaitCursor
{
public:
    // Qt keeps override cursors on a stack, so nested waits are fine as long as each one set is
    // restored once.
    SearchWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~SearchWaitCursor() { QApplication::restoreOverrideCursor(); }
    // A copy would restore the cursor a second time and take off one that an outer wait had set.
    SearchWaitCursor(const SearchWaitCursor &) = delete;
    SearchWaitCursor &operator=(const SearchWaitCursor &) = delete;
};

// The name of the fields' filter, by which the window takes it off again.
const QString kSearchFieldEvents = QStringLiteral("SearchFieldEvents");

bool isReturn(const QKeyEvent *event)
{
    // Key_Enter is the key on the number pad, Key_Return the one on the main block.
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

// Raises a to z and leaves other characters alone. QString::toUpper would also change letters
// outside ASCII and can lengthen the text, as with the German sharp s.
QString asciiUpper(QString text)
{
    for (QChar &c : text) {
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
    }
    return text;
}

// Changes a copy of the palette and sets it back, so the roles other than Text and Base keep their
// colours.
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

void TMainForm::CreateSearchComponents()
{
    // The field is the validator's parent and deletes it. Edit_X gets no such validator.
    for (QLineEdit *field : {EditID1, EditID2})
        field->setValidator(new TUpperCaseInput(field));
    // One filter serves the three fields; SearchFieldEvent tells them apart by the watched object.
    auto *events = new TOwnedEventFilter(
        this, [this](QObject *watched, QEvent *event) { return SearchFieldEvent(watched, event); });
    events->setObjectName(kSearchFieldEvents);
    for (QLineEdit *field : {EditID1, EditID2, Edit_X})
        field->installEventFilter(events);

    // The X length and its allowed range stand together where the length field was.
    LabelX2 = NewNamed<QLabel>(Panel_XLength, "LabelX2");
    auto *xLength = new QHBoxLayout(Panel_XLength);
    xLength->setContentsMargins(0, 0, 0, 0);
    xLength->setSpacing(2);
    if (auto *top = qobject_cast<QHBoxLayout *>(PanelTop->layout())) {
        // The place has to be read before the field is taken out, after which indexOf would give
        // -1.
        const int at = top->indexOf(Edit_X);
        top->removeWidget(Edit_X);
        // The panel was created under PanelSubTop and moves here to the top panel, into the gap
        // that Edit_X left.
        Panel_XLength->setParent(PanelTop);
        top->insertWidget(at, Panel_XLength);
    }
    Edit_X->setParent(Panel_XLength);
    xLength->addWidget(Edit_X);
    xLength->addWidget(LabelX2);
    Panel_XLength->hide();
}

// Needed before the fields go, because the filter's callback calls into this window. A second call
// finds no filter, and deleting null does nothing.
void TMainForm::RemoveSearchFieldEvents()
{
    // Deleting a filter takes it off every object it watches.
    delete findChild<QObject *>(kSearchFieldEvents, Qt::FindDirectChildrenOnly);
}

// Passes the fields' events to their handlers; true keeps the event from the field. Presses are
// for keys with a meaning of their own. The search starts at the release, when the field has
// already taken in the character and its text is the new one.
bool TMainForm::SearchFieldEvent(QObject *watched, QEvent *event)
{
    auto *field = qobject_cast<QLineEdit *>(watched);
    if (!field)
        return false;
    const QEvent::Type type = event->type();
    // On the ID fields a double click selects the whole entry in place of the single word Qt would
    // select. Edit_X keeps Qt's behaviour.
    if (type == QEvent::MouseButtonDblClick && field != Edit_X) {
        EditID1DblClick(field);
        return true;
    }
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (field == Edit_X) {
        if (type == QEvent::KeyPress)
            return Edit_XKeyPress(key);
        // For a held key the length is checked once, at its real release.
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

// Serves both ID fields, so it reads both texts whichever one the key came from. Typing searches
// at each release that changed something, except for what looks like an order id.
void TMainForm::EditID1KeyUp(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Control) {
        FIgnoreClipboardUpdate = true;
        return;
    }
    // A key that leaves the fields as the last search left them (Shift, Ctrl+A, an arrow)
    // searches nothing: that entry's article is on show, its requests are not sent again.
    const bool unchanged = FSearchRequests.Unchanged(EditID1->text(), EditID2->text());
    // An ordinary entry was already searched when its last character was released. Return
    // therefore searches only while FOrderIdPending is set, and only if the fields differ from the
    // last search.
    if (isReturn(event)) {
        if (FOrderIdPending && !unchanged)
            SearchFromInput(true);
        return;
    }
    // An order id is resolved only at Return: "C" and a digit wait for it.
    const QString text = asciiUpper(EditID1->text());
    // "c4" counts as well, since the text is raised first. "C" alone is still too short for this
    // test and is searched like other entries, as is "CD".
    if (text.size() >= 2 && text[0] == u'C' && text[1] >= u'0' && text[1] <= u'9') {
        FOrderIdPending = true;
        return;
    }
    if (!unchanged)
        SearchFromInput(true);
}

// Gives the keys that leave or select the field a meaning of their own; true means the field does
// not see the press.
bool TMainForm::EditIDKeyDown(QLineEdit *field, QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
        // Only the focus moves: the press is used up here, so the list does not go to another row
        // with it.
        ProductList->setFocus();
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: { // the same key with Shift
        QLineEdit *quantity = PartsListCommands().EditNo;
        // The quantity field may not exist, and it is passed over while the tool bar is hidden.
        // The list is the target then.
        if (quantity && !ToolBarMain->isHidden()) {
            quantity->setFocus();
            quantity->selectAll();
        } else {
            ProductList->setFocus();
        }
        return true;
    }
    case Qt::Key_Control:
        FIgnoreClipboardUpdate = true;
        // Passed on, so that combinations such as Ctrl+C still work in the field.
        return false;
    case Qt::Key_Escape:
        field->selectAll();
        return true;
    default:
        return false;
    }
}

void TMainForm::EditID1DblClick(QLineEdit *field)
{
    field->selectAll();
}

bool TMainForm::Edit_XKeyPress(QKeyEvent *event)
{
    if (!isReturn(event))
        return false;
    SearchFromInput(true);
    // The search may have moved the focus or hidden the panel. The focus returns to the length
    // field only where the panel is still there.
    if (!Panel_XLength->isHidden())
        Edit_X->setFocus();
    return true;
}

// Follows the typed length without a search: it marks the field by the allowed range and writes
// the length into the type code shown. Without a focused row there is no type code to fill, and
// nothing changes.
void TMainForm::Edit_XKeyUp(QKeyEvent *event)
{
    Q_UNUSED(event);
    const TProductNode *node = FocusedProductNode();
    if (!node)
        return;
    CheckForXLengthMinMax(node->Data.PartNo);
    // Starts from the row's own type code each time, not from the label, which already contains
    // the length typed before.
    ShownTextLabels::SetText(LabelTypeCode,
                             SearchText::InsertXLength(node->Data.TypeCode, Edit_X->text()));
    // Setting the text from code causes no key event, so this starts no search.
    EditID1->setText(LabelTypeCode->text());
    // The alternatives of information column 4 follow once the detail panel offers them.
}

// --- the search ----------------------------------------------------------------------------

TSearchOptions TMainForm::SearchOptions(bool showDetails, bool keepInput) const
{
    TSearchOptions options;
    options.ShowDetails = showDetails;
    options.KeepInput = keepInput;
    // Without the settings window the match-code option counts as off.
    options.MatchCode = Settings && Settings->CheckBoxMatchcode->isChecked();
    options.ShowFastType = FCustomerData->FShowFastType;
    // A pointer to the customer data's own keys, not a copy: the options must not be kept beyond
    // the search they are made for.
    options.SearchKeys = &FCustomerData->SearchKeys();
    options.Exclusions = SearchText::TypeCodeExclusions::FromDeployment();
    return options;
}

// Brings FSearchRows up to date with the model before handing it out. Searches should get the rows
// here; SearchProduct reads the field directly just to ask whether an earlier result still holds.
const TSearchRows &TMainForm::SearchRows()
{
    FSearchRows.Sync(FProductListModel->Rows());
    return FSearchRows;
}

// Tries the entry step by step: as a product key, as an order id, as typed, without separators,
// and last as an ident code. A product key ends the search whether it is resolved or not. An order
// id is replaced by the codes or number it stands for, and the later steps go on with those. With
// typed false, BtnQuenlot stays as it is.
void TMainForm::SearchFromInput(bool typed)
{
    // Runs at each way out, exceptions included. It notes the texts as the search leaves them,
    // with what it wrote itself, and EditID1KeyUp compares the next key with these.
    const auto searchEnded =
        qScopeGuard([this] { FSearchRequests.SearchEnded(EditID1->text(), EditID2->text()); });
    ResetTreeFilter(false);

    const QString entry = EditID1->text();
    // The check returns 0 for an entry it accepts as a product key.
    if (SearchText::CheckProductKey(entry) == 0) {
        ResolveProductKey(entry);
        return;
    }

    // The cheap checks come first: nothing is requested once web services have failed in this run,
    // or for an entry that failed before.
    if (IsOrderId(entry) && !Start().FWebServicesFailed &&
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
            Start().FWebServicesFailed = true;
            FSearchRequests.Failed(TSearchRequests::Service::OrderId, entry);
            // A failed call may have filled some of the values. An empty matNo is what marks the
            // entry as unresolved below.
            orderCode1.clear();
            orderCode2.clear();
            stroke.clear();
            matNo.clear();
        }
        if (matNo.isEmpty()) {
            // Not resolved: the entry is searched as it was typed.
        } else if (!orderCode1.isEmpty()) {
            // The order codes take the entry's place, and the search below continues with them.
            EditID1->setText(orderCode1);
            EditID2->setText(orderCode2);
            EditID2->setVisible(!orderCode2.isEmpty());
        } else if (stroke.isEmpty()) {
            // Just a material number came back: the button shows the order id that was typed, and
            // the row is searched at once. Returning here skips the step for typed entries below,
            // which would hide the button again.
            BtnQuenlot->setText(entry);
            SetImageIndex(BtnQuenlot, 1);
            BtnQuenlot->show();
            EditID1->setText(matNo);
            SearchProduct(matNo, false, false);
            return;
        } else {
            BtnQuenlot->setText(QString());
            SetImageIndex(BtnQuenlot, -1);
            EditID1->setText(matNo);
            // The length goes into the type code only for a row with button code X. Without such a
            // row the material number stays as the entry; the length field gets the value either
            // way.
            const PProductData row = FindProductByPartNo(matNo);
            if (row && row->ButtonCode == u"X")
                EditID1->setText(SearchText::InsertXLength(row->TypeCode, stroke));
            Edit_X->setText(stroke);
        }
    }

    if (typed) {
        BtnQuenlot->hide();
        SetImageIndex(BtnQuenlot, -1);
    }
    // The entry and, with the match-code option, the entry without separators: both are
    // looked up in one walk over the rows before the first is selected.
    const QString entry1 = EditID1->text();
    const TTypedSearchResults results =
        SearchPasses::FindTypedRow(SearchRows(), entry1, SearchOptions(false, false));
    bool found = SearchProduct(entry1, false, false, &results.First);
    if (!found && Settings && Settings->CheckBoxMatchcode->isChecked()) {
        const QString entry2 = SearchText::RemoveTypeCodeSeparators(EditID1->text());
        // SearchProduct may rewrite EditID1 even when it finds no row. The second result was
        // computed for entry1 and is used only while the field still holds that text; otherwise
        // SearchProduct searches afresh.
        const bool precomputed = results.WithoutSeparators && EditID1->text() == entry1;
        found = SearchProduct(entry2, false, false,
                              precomputed ? &*results.WithoutSeparators : nullptr);
    }
    // Without the settings window this step does run, unlike the match-code step above.
    if (!found && (!Settings || Settings->CBLiveIDCodeSearch->isChecked())) {
        QString codes = EditID1->text();
        // A tab joins the two codes, which IdCodeSearch::Split separates again: "AB12" and "CD34"
        // travel as "AB12\tCD34". A hidden second field is left out, even if it still holds text.
        if (!EditID2->isHidden())
            codes += u'\t' + EditID2->text();
        SearchByIDCode(codes);
    }
    Detail().ShowArticleDetails(false);
}

// Asks the web service which article a product key belongs to and selects it. True means that the
// service resolved the key, not that a row was found for it; the two ways to false both end in
// ShowProductKeyNotFound.
bool TMainForm::ResolveProductKey(const QString &key)
{
    // A key whose request failed in this run is not asked for again.
    if (FSearchRequests.HasFailed(TSearchRequests::Service::ProductKey, key)) {
        ShowProductKeyNotFound(key);
        return false;
    }
    SparePartsService::TProductKeyAnswer answer;
    {
        const SearchWaitCursor wait;
        // Copied on this thread, so that the request works on its own values and does not touch
        // the window.
        const QString webBase = Language().FWebBase;
        const QString userAgent = UserAgentText;
        answer = ServiceCall::Run([webBase, key, userAgent] {
            return SparePartsService::RequestProductKey(webBase, key, userAgent);
        });
        // Only a failed request is remembered. A key that was answered but not resolved is asked
        // for again next time.
        if (answer.Failed)
            FSearchRequests.Failed(TSearchRequests::Service::ProductKey, key);
        if (answer.Resolved) {
            EditID1->setText(answer.ID1);
            EditID2->setText(answer.ID2);
            // An answer made of digits alone is searched as a part number, anything else as ident
            // codes.
            if (SearchText::IsWholeNumber(EditID1->text())) {
                SearchProduct(EditID1->text(), false, false);
            } else {
                QString codes = EditID1->text();
                if (!EditID2->text().isEmpty())
                    codes += u'\t' + EditID2->text();
                SearchByIDCode(codes);
            }
            Detail().ShowArticleDetails(false);
            const SparePartsService::TProductKeyLinks links = SparePartsService::ProductKeyLinks(
                Language().FWebBase, Language().FLocaleSegment, User().FAnalyticsParam, key);
            if (auto *label = component<QLabel>(this, "LabelSearchSP")) {
                label->setText(LabelSearchFor->text() + QStringLiteral(" Product Key >") + key +
                               QStringLiteral("< Online"));
                // Kept as a dynamic property of the label, so the address goes with the widget and
                // needs no member in the window.
                label->setProperty("Link", links.SearchLink);
            }
            if (auto *label = component<QWidget>(this, "LnkLabelSpareParts"))
                label->setProperty("Link", links.SparePartsLink);
            return true;
        }
    }
    ShowProductKeyNotFound(key);
    return false;
}

// Puts the window into the state without an article: functions that need one are disabled or
// hidden, the article's texts are emptied, and the online search is offered for the key. The entry
// in EditID1 and the list's selection stay as they are. Widgets looked up by name may be absent
// and are then passed over.
void TMainForm::ShowProductKeyNotFound(const QString &key)
{
    if (!PanelAddSearchKey->isHidden()) {
        if (QComboBox *box = CustomerFiles().CustNoCB) {
            // Must come before the text: choosing index -1 empties the edit field. A box that is
            // not editable shows its placeholder at this index instead.
            box->setCurrentIndex(-1);
            if (box->isEditable())
                box->setEditText(FCustomerData->FSearchKeyDescription);
            else
                box->setPlaceholderText(FCustomerData->FSearchKeyDescription);
            setColours(box, box->palette().color(QPalette::Text), Qt::white);
        }
    }
    for (const char *name : {"BtnDocumentation", "BtnDataSheet", "BtnCAD", "BtnCopyAll",
                             "ButtonAdd2Sorvane", "BtnAdd2Basket", "BtnUserManual"}) {
        if (auto *w = component<QWidget>(this, name))
            w->setEnabled(false);
    }
    // Stays usable, as spare parts can be looked up by the key without an article; their link is
    // set below.
    if (auto *w = component<QWidget>(this, "BtnSpareParts"))
        w->setEnabled(true);
    for (QWidget *w : std::initializer_list<QWidget *>{
             ToolBarMain, BtnCheckConfiguration, BtnGetConfigOverview, BtnGetConfigDatasheet,
             BtnQuenlot, Panel_XLength, PanelOutdatedProducts, EditID2})
        w->hide();
    for (const char *name : {"BtnDeliveryDate", "BtnFiori", "BtnConfigure", "LabelStar",
                             "LnkLabelFilter9", "LabelStar3"}) {
        if (auto *w = component<QWidget>(this, name))
            w->hide();
    }
    SetImageIndex(BtnQuenlot, -1);
    for (QLabel *l : {Label_Add_Message, LabelDESCRIPTION, LabelTypeCode, LabelPartNo})
        ShownTextLabels::SetText(l, QString());
    // Covers pairs of labels by number, such as Label_Add_Info3 and Label_Add_Info3_Helper.
    for (int k = 1; k <= 9; ++k) {
        for (const QString &name : {QStringLiteral("Label_Add_Info%1").arg(k),
                                    QStringLiteral("Label_Add_Info%1_Helper").arg(k)}) {
            if (auto *l = findChild<QLabel *>(name))
                l->clear();
        }
    }
    Image_SI0->clear();
    if (auto *l = component<QLabel>(this, "Image_Sym"))
        l->clear();
    const QColor fieldBack = ColorFromTColor(kProductKeyFieldBack);
    // Only the background changes; the present text colour is read from the palette and set again.
    for (QLineEdit *field : {EditID1, EditID2})
        setColours(field, field->palette().color(QPalette::Text), fieldBack);
    if (auto *panel = component<QWidget>(this, "PanelSingleSelect")) {
        QPalette p = panel->palette();
        p.setColor(QPalette::Window, Qt::white);
        panel->setPalette(p);
    }

    const SparePartsService::TProductKeyLinks links = SparePartsService::ProductKeyLinks(
        Language().FWebBase, Language().FLocaleSegment, User().FAnalyticsParam, key);
    // Used for the label and, with a suffix each, for the menu entries, so that they name the same
    // key.
    const QString searchCaption = LabelSearchFor->text() + QStringLiteral(" Product Key >") + key +
                                  QStringLiteral("< Online");
    if (auto *label = component<QLabel>(this, "LabelSearchSP")) {
        label->setText(searchCaption);
        label->setProperty("Link", links.SearchLink);
        label->show();
    }
    if (auto *label = component<QWidget>(this, "LnkLabelSpareParts"))
        label->setProperty("Link", links.SparePartsLink);
    const std::pair<const char *, QString> items[] = {
        {"CopyOnlineSearchFor", QStringLiteral(" -> ") + Language().GetProgramString(28)},
        {"OutlookOnlineSearchFor", QStringLiteral(" -> Outlook")},
        {"FFOnlineSearchFor", QStringLiteral(" -> Firefox")},
        {"CHOnlineSearchFor", QStringLiteral(" -> Chrome")},
        {"IEOnlineSearchFor", QStringLiteral(" -> Internet Explorer")}};
    // An action that does not exist is left out without affecting the others.
    for (const auto &[name, suffix] : items) {
        if (auto *item = component<QAction>(this, name))
            item->setText(searchCaption + suffix);
    }
    if (QWidget *button = WebLinks().RightButton)
        button->setToolTip(Language().GetProgramString(27) +
                           QStringLiteral(" (Support Portal):\n\r") + key);
}

// The plain form, for callers that have no result from an earlier walk over the rows.
bool TMainForm::SearchProduct(const QString &text, bool showDetails, bool keepInput)
{
    return SearchProduct(text, showDetails, keepInput, nullptr);
}

// Finds the row for a text, selects it and writes the result's texts into the fields; true means a
// row was found. With showDetails false it is a fresh search, which first drops filters, selection
// and focus. With showDetails true the list stays as it is until a row is found, and then its
// details are shown. A result passed in found saves the walk, but is checked against the rows
// before use.
bool TMainForm::SearchProduct(const QString &text, bool showDetails, bool keepInput,
                              const TSearchResult *found)
{
    FShownRowCount = 0;
    if (text.isEmpty()) {
        Filters().UpdateResultCountLabel();
        return false;
    }
    QItemSelectionModel *selection = ProductList->selectionModel();
    if (!showDetails) {
        Filters().ReleaseFilterButtons();
        FProductListModel->ShowAllRows();
        FTreeFilterApplied = false;
        selection->clearSelection();
        // clearSelection leaves the current index alone, so the focus has to be taken away
        // separately. If there was one, this runs ProductListFocusChanged with an invalid index.
        selection->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        // Counts the rows of the top level, not their child rows.
        FShownRowCount = FProductListModel->Rows().RootCount();
        Filters().UpdateResultCountLabel();
    }

    // A row found beforehand holds while the rows are those it was found in.
    const TSearchResult result =
        found && FSearchRows.IsCurrent(FProductListModel->Rows())
            ? *found
            : SearchPasses::FindRow(SearchRows(), text, SearchOptions(showDetails, keepInput));
    // Leaves before the result writes to a field or selects a row.
    if (result.Abandoned)
        return false;
    // Selecting runs ProductListFocusChanged at once through currentChanged. The result's texts
    // are written after it, so they are what remains in the fields.
    if (result.Found())
        SelectProductNode(result.Node);
    // Applies without a row too, so a search that fails can still change the entry.
    if (result.EditID1)
        EditID1->setText(*result.EditID1);
    if (result.ClearEditID2)
        EditID2->clear();
    if (result.EditX)
        Edit_X->setText(*result.EditX);

    if (!result.Found()) {
        // Takes the earlier article's row out of the selection; with showDetails false that was
        // already done above.
        if (showDetails && result.KeepInput) {
            selection->clearSelection();
            selection->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        }
        return false;
    }

    Filters().SwitchOffListFilters();
    if (showDetails) {
        Detail().ShowArticleDetails(result.KeepInput);
        FProductListModel->ShowAllRows();
        FTreeFilterApplied = false;
        const QModelIndex focused = ProductList->currentIndex();
        if (focused.isValid()) {
            selection->select(focused, QItemSelectionModel::Select | QItemSelectionModel::Rows);
            // Called by hand because the current index has not changed since SelectProductNode,
            // and currentChanged would not be emitted again.
            ResultList().ProductListFocusChanged(focused.siblingAtColumn(1));
            ProductList->scrollTo(focused, QAbstractItemView::PositionAtCenter);
        }
    } else {
        // The history timer runs for fresh searches, not for those that show details.
        History().FHistoryTimerRearm = false;
        History().RestartHistoryTimer();
    }
    return true;
}

// Makes a row the selected and focused one, unhiding it and its parents if necessary. False means
// there was no node or the model has no index for it. Rows selected before stay selected, so a
// caller that wants one row clears the selection first, as SearchProduct does.
bool TMainForm::SelectProductNode(TProductNode *node)
{
    if (!node)
        return false;
    // A hidden row cannot hold the focus in the view: it and its parents are shown first.
    for (TProductNode *n = node; n && n->Parent(); n = n->Parent()) {
        if (n->Hidden)
            FProductListModel->SetRowHidden(n, false);
    }
    const QModelIndex index = FProductListModel->IndexFromNode(node, 0);
    if (!index.isValid())
        return false;
    // In a tree view this also opens parents that are collapsed.
    ProductList->scrollTo(index, QAbstractItemView::PositionAtCenter);
    QItemSelectionModel *selection = ProductList->selectionModel();
    selection->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // NoUpdate leaves the selection just made untouched. The focus handler runs from this line,
    // when the row is already selected.
    selection->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    return true;
}

TProductNode *TMainForm::FindProductNode(const QString &text)
{
    return SearchPasses::FindProductNode(SearchRows(), text);
}

// typeCode is handed on by reference, so the caller's text may come back changed.
TProductNode *TMainForm::FindNodeByTypeCode(QString &typeCode, bool normalised)
{
    return SearchPasses::FindNodeByTypeCode(SearchRows(), typeCode, normalised,
                                            SearchText::TypeCodeExclusions::FromDeployment());
}

// --- ident codes ---------------------------------------------------------------------------

bool TMainForm::SearchByIDCode(const QString &text)
{
    // The first two characters must stand in the start table. This keeps ordinary entries from
    // causing a request to the service.
    if (FTables->FIdCodeStartTable.IndexOf(text.left(2)) < 0)
        return false;
    const IdCodeSearch::TIdCodes codes = IdCodeSearch::Split(text);

    // While the panel for additional search keys is shown, the codes are first looked up in the
    // list in the form "ID1 | ID2". A hit there needs no request.
    if (!PanelAddSearchKey->isHidden() &&
        SearchProduct(codes.ID1 + QStringLiteral(" | ") + codes.ID2, false, true)) {
        EditID1->setText(codes.ID1);
        EditID2->setText(codes.ID2);
        EditID2->setVisible(!codes.ID2.isEmpty());
        Detail().ShowArticleDetails(false);
        return true;
    }

    auto *offlineButton = component<QToolButton>(this, "BtnOffline");
    // Without the button the service is asked online.
    const bool offline = offlineButton && offlineButton->isChecked();
    // Declared outside the try block, because what Resolve has entered before an exception is
    // still used below.
    IdCodeSearch::TLookup lookup;
    try {
        // Resolve gets the two steps it needs as functions: one fetches the answer for a pair of
        // codes, the other selects the row of a part number. An exception ends here, even the
        // user's giving up, which SearchFromInput passes on for order ids.
        IdCodeSearch::Resolve(
            codes, EditID2->text(),
            [&](const QString &id1, const QString &id2) {
                QString xml;
                RequestMaterialInfo(QString(), id1, id2, offline, xml);
                return xml;
            },
            [this](const QString &partNo) { return SearchProduct(partNo, false, false); }, lookup);
    } catch (...) {
        // Dropped without a message, whatever it was; what was found so far counts.
    }
    // Both are needed: an answer that led to a row, and a row that holds the focus now.
    if (!lookup.Found || !FocusedProductNode())
        return false;
    // The fields take the codes from the service's last answer, which may differ from what was
    // typed.
    EditID1->setText(IdCodeSearch::AnswerValue(lookup.LastAnswer, QStringLiteral("Part1")));
    EditID2->setText(IdCodeSearch::AnswerValue(lookup.LastAnswer, QStringLiteral("Part2")));
    // The length comes from the looked-up first code, not from the answer.
    Edit_X->setText(SearchText::GetStrokeFromTypeCode(lookup.ID1));
    Detail().ShowArticleDetails(false);
    return true;
}

// Fetches the service's answer for a material or a pair of order codes into xml. The hourglass
// covers both ways; an exception passes to the caller with the cursor restored.
void TMainForm::RequestMaterialInfo(const QString &material, const QString &orderCode1,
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
    // The copied pointer keeps the client alive for as long as the request uses it, even if the
    // window's own pointer changes meanwhile.
    const std::shared_ptr<IMaterialInfoClient> client = FMaterialInfoClient;
    xml = ServiceCall::Run([client, material, orderCode1, orderCode2] {
        return MaterialInfo::Request(client.get(), material, orderCode1, orderCode2, false);
    });
}

// --- X length ------------------------------------------------------------------------------

void TMainForm::CheckForXLengthMinMax(const QString &partNo)
{
    // The first entry for the part number decides. Without one, the label and the field's colours
    // stay as they were.
    for (const TXLengthInfo &info : FCustomerData->FXLengthInfos) {
        if (info.PartNo != partNo)
            continue;
        // With a minimum of 10, a maximum of 2000 and the unit mm the label reads " 10..2000mm".
        LabelX2->setText(u' ' + info.Min + QStringLiteral("..") + info.Max + info.Unit);
        // Set first as the normal case, which also takes back the red of an earlier length. The
        // check below overrides it if needed.
        setColours(Edit_X, ColorFromTColor(kXLengthText), Qt::white);
        // An empty or unreadable length counts as out of range. The limits themselves are allowed:
        // with a minimum of 10, a length of 10 stays orange and 9.5 turns white on red.
        const std::optional<double> length = decimalNumber(Edit_X->text());
        const std::optional<double> min = decimalNumber(info.Min);
        const std::optional<double> max = decimalNumber(info.Max);
        // A limit that is no number limits nothing.
        if (!length || (min && *length < *min) || (max && *length > *max))
            setColours(Edit_X, Qt::white, ColorFromTColor(kXLengthOutOfRange));
        return;
    }
}

// --- helpers of other concerns that the search calls -------------------------------------

QString TMainForm::GetEditID2IfVisible(const QString &Separator) const
{
    // The field's own hidden flag decides, so the code is also included while the window itself is
    // not on screen.
    return ConfiguratorActions::Id2IfVisible(Separator, !EditID2->isHidden(), EditID2->text());
}

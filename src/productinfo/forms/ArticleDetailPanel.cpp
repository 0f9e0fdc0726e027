// The article display of the main window: ShowArticleDetails brings the detail panel in
// line with the focused result row. The decisions come from BuildArticlePanelView; this file
// gathers its input from the window and applies what it returns.
#include "productinfo/forms/ArticleDetailPanel.h"

#include "core/CatalogueTables.h"
#include "core/ProductListModel.h"
#include "core/ProductRows.h"
#include "core/SearchText.h"
#include "core/StartValues.h"
#include "core/forms/FormRefs.h"
#include "core/forms/LanguageSwitch.h"
#include "core/forms/LnkLabel.h"
#include "core/forms/MainForm.h"
#include "core/forms/MainWindowLayout.h"
#include "core/forms/MainWindowTools.h"
#include "core/forms/ResultFilters.h"
#include "core/forms/SearchHistoryMenu.h"
#include "core/forms/SearchSection.h"
#include "core/forms/SettingsDLG.h"
#include "partslist/forms/UnitPartsList.h"
#include "platform/forms/ApplicationTitle.h"
#include "platform/forms/ComponentIndex.h"
#include "platform/forms/ShownTextLabels.h"
#include "productinfo/CustomerData.h"
#include "productinfo/forms/CustomerFilesPanel.h"
#include "productinfo/forms/QuickDatasheetPanel.h"
#include "services/forms/ConfiguratorCalls.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QToolBar>
#include <QToolButton>

namespace {

// The panel changes name widgets and actions alike, so this and the setters below sort out the
// type by cast. An object that is neither, or a null one, is ignored.
void setVisibleOf(QObject *o, bool visible)
{
    if (auto *w = qobject_cast<QWidget *>(o)) {
        // A tool bar shows and hides its widgets by their actions.
        if (auto *bar = qobject_cast<QToolBar *>(w->parentWidget())) {
            // Finds the action that the tool bar holds for this widget. A child of the bar without
            // such an action falls through to the plain setVisible below.
            for (QAction *a : bar->actions()) {
                if (bar->widgetForAction(a) == w) {
                    a->setVisible(visible);
                    return;
                }
            }
        }
        w->setVisible(visible);
    } else if (auto *a = qobject_cast<QAction *>(o)) {
        a->setVisible(visible);
    }
}

void setEnabledOf(QObject *o, bool enabled)
{
    if (auto *w = qobject_cast<QWidget *>(o))
        w->setEnabled(enabled);
    else if (auto *a = qobject_cast<QAction *>(o))
        a->setEnabled(enabled);
}

// Labels go through ShownTextLabels, so their text must not be set directly here. Buttons, line
// edits and actions take the text themselves.
void setTextOf(QObject *o, const QString &text)
{
    if (auto *l = qobject_cast<QLabel *>(o)) {
        ShownTextLabels::SetText(l, text);
    } else if (auto *b = qobject_cast<QAbstractButton *>(o)) {
        b->setText(text);
    } else if (auto *e = qobject_cast<QLineEdit *>(o)) {
        // QLineEdit::setText moves the cursor to the end and drops selection and undo history even
        // for an equal text, so an unchanged text is not written.
        if (e->text() != text)
            e->setText(text);
    } else if (auto *a = qobject_cast<QAction *>(o)) {
        a->setText(text);
    }
}

void setHintOf(QObject *o, const QString &hint)
{
    if (auto *w = qobject_cast<QWidget *>(o))
        w->setToolTip(hint);
    else if (auto *a = qobject_cast<QAction *>(o))
        a->setToolTip(hint);
}

// Setting a palette causes a change event and a repaint, so a colour already in place is left
// alone. This matters because the setters run on each change of the focused row.
void setPaletteColour(QWidget *w, QPalette::ColorRole role, const QColor &colour)
{
    if (w->palette().color(role) == colour)
        return;
    QPalette p = w->palette();
    p.setColor(role, colour);
    w->setPalette(p);
}

// An invalid colour means "leave as it is". Line edits and combo boxes paint their field with the
// Base role; other widgets use Window.
void setColourOf(QObject *o, const QColor &colour)
{
    auto *w = qobject_cast<QWidget *>(o);
    if (!w || !colour.isValid())
        return;
    if (qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w)) {
        setPaletteColour(w, QPalette::Base, colour);
    } else {
        // Without this flag a plain child widget such as a label does not fill its background, and
        // the Window colour would not show.
        w->setAutoFillBackground(true);
        setPaletteColour(w, QPalette::Window, colour);
    }
}

// The role that holds the text colour depends on the widget: Text for input fields, ButtonText for
// buttons and WindowText for the rest.
void setTextColourOf(QObject *o, const QColor &colour)
{
    auto *w = qobject_cast<QWidget *>(o);
    if (!w || !colour.isValid())
        return;
    if (qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w))
        setPaletteColour(w, QPalette::Text, colour);
    else if (qobject_cast<QAbstractButton *>(w))
        setPaletteColour(w, QPalette::ButtonText, colour);
    else
        setPaletteColour(w, QPalette::WindowText, colour);
}

// Works on a copy of the widget's font, so only the underline changes, and sets it only when it
// differs to spare a new layout.
void setUnderlineOf(QObject *o, bool underline)
{
    if (auto *w = qobject_cast<QWidget *>(o)) {
        QFont f = w->font();
        if (f.underline() != underline) {
            f.setUnderline(underline);
            w->setFont(f);
        }
    }
}

// Keeps the cursor and selection of a field the user is typing in when the panel is refreshed with
// the same text.
void setTextIfChanged(QLineEdit *field, const QString &text)
{
    if (field->text() != text)
        field->setText(text);
}

// The search menu's browser items are captioned only while they are offered.
bool captionedWhileVisible(const QString &name)
{
    return name == u"IESearch" || name == u"FFSearch" || name == u"CHSearch" || name == u"EDSearch";
}

} // namespace

TArticleDetailPanel::TArticleDetailPanel(TMainForm &form) : m_form(form) {}

TArticleDetailPanel::~TArticleDetailPanel() = default;

// The panel's own components win over others of the same name. The result may be null, so callers
// test it or pass it to a cast that accepts null.
QObject *TArticleDetailPanel::PanelComponent(const QString &name) const
{
    if (QObject *own = FPanelComponents.value(name))
        return own;
    // Components of other concerns, which may not exist yet.
    return TComponentIndex::Of(&m_form).Find<QObject>(name);
}

// Each map goes from component name to new value. A name without an object is skipped, and a
// component not named in a map keeps that state. Visibility must be applied before the texts,
// because the caption rule for the browser items reads the visibility just set.
void TArticleDetailPanel::ApplyPanelChanges(const TPanelChanges &c)
{
    // The other concerns' components: the first of each name among the window's objects.
    const auto component = [this](const QString &name) -> QObject * {
        if (QObject *own = FPanelComponents.value(name))
            return own;
        return TComponentIndex::Of(&m_form).FirstInChildrenOrder(name);
    };
    for (auto it = c.Visible.cbegin(); it != c.Visible.cend(); ++it)
        if (QObject *o = component(it.key()))
            setVisibleOf(o, it.value());
    for (auto it = c.Enabled.cbegin(); it != c.Enabled.cend(); ++it)
        if (QObject *o = component(it.key()))
            setEnabledOf(o, it.value());
    for (auto it = c.Text.cbegin(); it != c.Text.cend(); ++it) {
        QObject *o = component(it.key());
        if (!o)
            continue;
        // If a change set hides "FFSearch" and also carries a text for it, the item is already
        // hidden at this point and keeps its former caption.
        if (captionedWhileVisible(it.key())) {
            const auto *a = qobject_cast<QAction *>(o);
            if (a && !a->isVisible())
                continue;
        }
        setTextOf(o, it.value());
    }
    for (auto it = c.Hint.cbegin(); it != c.Hint.cend(); ++it)
        if (QObject *o = component(it.key()))
            setHintOf(o, it.value());
    // Link and Tag are written as Qt properties by name: a declared property goes through its
    // setter, otherwise the value is kept as a dynamic property of the object.
    for (auto it = c.Link.cbegin(); it != c.Link.cend(); ++it)
        if (QObject *o = component(it.key()))
            o->setProperty("Link", it.value());
    for (auto it = c.Colour.cbegin(); it != c.Colour.cend(); ++it)
        if (QObject *o = component(it.key()))
            setColourOf(o, it.value());
    for (auto it = c.TextColour.cbegin(); it != c.TextColour.cend(); ++it)
        if (QObject *o = component(it.key()))
            setTextColourOf(o, it.value());
    for (auto it = c.Underline.cbegin(); it != c.Underline.cend(); ++it)
        if (QObject *o = component(it.key()))
            setUnderlineOf(o, it.value());
    for (auto it = c.Tag.cbegin(); it != c.Tag.cend(); ++it)
        if (QObject *o = component(it.key()))
            o->setProperty("Tag", it.value());
}

// Collects what BuildArticlePanelView needs, so that the decisions can be made without touching
// widgets. row may be null when nothing is focused. The callbacks and the SearchKeys pointer refer
// to live window data, so the input is for use at once.
TArticlePanelInput TArticleDetailPanel::ArticlePanelInput(const TProductData *row,
                                                          bool keepCustomerKey)
{
    TArticlePanelInput in;
    in.Row = row;
    in.KeepCustomerKey = keepCustomerKey;
    in.EditID1 = m_form.EditID1->text();
    in.EditID2 = m_form.EditID2->text();
    in.EditX = m_form.Edit_X->text();
    in.EditID1TextHint = m_form.EditID1->placeholderText();
    in.InternalUser = m_form.User().FInternalUser;
    in.ShowFastType = m_form.FCustomerData->FShowFastType;
    const auto *offline =
        TComponentIndex::Of(&m_form).Find<QAbstractButton>(QStringLiteral("BtnOffline"));
    // A button that does not exist yet counts as not pressed, and likewise a missing EPLAN action
    // as not visible.
    in.OfflineDown = offline && offline->isChecked();
    const auto *eplan = TComponentIndex::Of(&m_form).Find<QAction>(QStringLiteral("EPLANBasket"));
    in.EplanBasketVisible = eplan && eplan->isVisible();
    if (const QObject *filter9 = PanelComponent(QStringLiteral("LnkLabelFilter9")))
        in.Filter9ShowHint = filter9->property("ShowHint").toBool();

    in.SearchKeyPanelVisible = !m_form.PanelAddSearchKey->isHidden();
    in.SearchKeyDescription = m_form.FCustomerData->FSearchKeyDescription;
    in.SearchKeys = &m_form.FCustomerData->SearchKeys();
    const auto *box = TComponentIndex::Of(&m_form).Find<QComboBox>(QStringLiteral("CustNoCB"));
    // Without the box the index is -1, the value QComboBox itself reports when nothing is
    // selected.
    in.CustNoIndex = box ? box->currentIndex() : -1;
    in.CustNoLegendColor = m_form.LabelCustNoLegend->palette().color(QPalette::Window);
    in.PartNoColumnText = [this](const TProductData &r) {
        return m_form.Search().GetPartNoColumnText(r);
    };

    // The message is looked up only with a row, since its part number is needed, and only after
    // the messages are loaded.
    in.MessagesLoaded = m_form.FCustomerData->FMessagesLoaded;
    if (row && m_form.FCustomerData->FMessagesLoaded)
        in.Message = m_form.Search().LookupAddInfo(row->PartNo, 0);
    // The columns run from 1 to 9. An invalid customer colour is not copied, so the column keeps
    // the default colour of TInfoColumnSetup.
    for (size_t k = 1; k <= 9; ++k) {
        TInfoColumnSetup &column = in.InfoColumns[k];
        column.InUse = m_form.FCustomerData->FInfoColumns[k].Shown;
        if (m_form.FCustomerData->FInfoColumns[k].Color.isValid())
            column.Color = m_form.FCustomerData->FInfoColumns[k].Color;
        column.EmptyValue = m_form.FCustomerData->FInfoColumns[k].EmptyValue;
        column.Description = m_form.FCustomerData->InfoColumnCaption(static_cast<int>(k));
        in.Groups[k] = {m_form.CustomerFiles().FAdditionalProductsDescription[k],
                        m_form.CustomerFiles().FAdditionalProductsBackColor[k],
                        m_form.CustomerFiles().FAdditionalProductsFontColor[k]};
    }
    in.Info4ShowAlternatives = m_form.FCustomerData->FInfoColumns[4].ShowAlternatives;

    in.TitleSuffix = m_form.LocalTools().FFolderDescription;
    in.Text = [this](int number) { return m_form.Language().GetProgramString(number); };
    // The settings dialog may not have been created, in which case the caption stays empty.
    in.RBOLSCaption = Settings ? Settings->RB_OLS->text() : QString();
    in.LabelSearchForCaption = m_form.LabelSearchFor->text();
    if (const auto *linkSearch =
            TComponentIndex::Of(&m_form).Find<QAction>(QStringLiteral("LinkSearch")))
        in.LinkSearchCaption = linkSearch->text();
    in.IsTwoLineIdCode = [this](const QString &p) {
        return m_form.FTables->FTwoLineIdCodeTable.IndexOf(p) >= 0;
    };
    in.IsQuenlotPartNo = [this](const QString &p) {
        return m_form.FTables->FQuenlotPartNoTable.IndexOf(p) >= 0;
    };
    in.Links = LinkContext();
    return in;
}

// Runs in a fixed order: gather the input, let BuildArticlePanelView decide, apply the result,
// then lay out the panel and load the pictures. The view is complete before a field is written,
// because the input is read from the same fields that are overwritten below.
void TArticleDetailPanel::ShowArticleDetails(bool keepCustomerKey)
{
    m_form.History().FHistoryTimerRearm = false;
    m_form.Search().FOrderIdPending = false;
    const TProductNode *node = m_form.Search().FocusedProductNode();
    const TProductData *row = node ? &node->Data : nullptr;
    const TArticlePanelView view = BuildArticlePanelView(ArticlePanelInput(row, keepCustomerKey));
    // Holds back the small picture while the panel is rebuilt. The guard runs on leaving the
    // method and shows a pending picture only when the count is back at 0: in a nested call the
    // inner exit goes from 2 to 1 and shows nothing, the outer one from 1 to 0 shows the picture
    // once.
    ++FSmallPictureHeld;
    const auto showSmallPicture = qScopeGuard([this] {
        if (--FSmallPictureHeld == 0 && FSmallPicturePending) {
            // Cleared before showing, so the same picture is not shown a second time by a later
            // exit.
            FSmallPicturePending = false;
            ShowSmallPicture(FSmallPicture);
        }
    });

    if (auto *box = TComponentIndex::Of(&m_form).Find<QComboBox>(QStringLiteral("CustNoCB"))) {
        // Selecting an entry here must not run the box's own change handler.
        const QSignalBlocker blocker(box);
        // The reset comes first, so a selection or colour in the same view wins: with a reset and
        // CustNoSelect 2 the box ends at index 2, and CustNoColour replaces the white.
        if (view.CustNoReset) {
            box->setCurrentIndex(-1);
            // With index -1 an editable box shows its edit text, while a fixed one shows its
            // placeholder, so the description goes to whichever is visible.
            if (box->isEditable())
                box->setEditText(m_form.FCustomerData->FSearchKeyDescription);
            else
                box->setPlaceholderText(m_form.FCustomerData->FSearchKeyDescription);
            setColourOf(box, Qt::white);
        }
        if (view.CustNoSelect)
            box->setCurrentIndex(*view.CustNoSelect);
        if (view.CustNoColour)
            setColourOf(box, *view.CustNoColour);
    }
    setTextIfChanged(m_form.EditID1, view.EditID1);
    setTextIfChanged(m_form.EditID2, view.EditID2);
    setTextIfChanged(m_form.Edit_X, view.EditX);
    setVisibleOf(m_form.EditID2, view.EditID2Visible);
    m_form.BtnQuenlot->setText(view.Quenlot.Caption);
    m_form.SetImageIndex(m_form.BtnQuenlot, view.Quenlot.ImageIndex);
    setVisibleOf(m_form.BtnQuenlot, view.Quenlot.Visible);
    ApplyPanelChanges(view.Changes);

    if (view.ResetConfigureState)
        m_form.Configurator().SetConfigureButtonState(0);
    if (view.LayoutConfigureButtons)
        m_form.Configurator().LayoutConfigureButtons();
    if (view.CheckXLength) {
        // row is used without a test, so BuildArticlePanelView must set CheckXLength only when it
        // was given a row.
        m_form.Search().CheckForXLengthMinMax(row->PartNo);
        LayoutXLengthPanel();
    }
    if (!m_form.PanelOutdatedProducts->isHidden())
        LayoutOutdatedPanel();
    m_form.MainLayout().LayoutDetailPanel();
    // Dropping the pending flag keeps the guard from putting a previously held picture back into
    // the cleared label when the method ends.
    if (view.ClearPictures) {
        FSmallPicturePending = false;
        m_form.Image_SI0->clear();
        ShowSymbol(QImage());
    }
    // Without a focused row the pictures, the search link, the window title and the history timer
    // are left as they are. The quick datasheet needs more than 90 pixels above the minimum
    // height: with a minimum of 40, a panel of 130 does not ask for it and one of 131 does.
    if (row) {
        LoadPicture(row, QString());
        LoadSymbol(row, QString());
        // While the panel is open far enough to show the quick datasheet, the article's is
        // asked for once the selection rests, also for an article without a picture of its
        // own (whose pictures do not ask for it).
        if (m_form.PanelSubTop->height() > m_form.PanelSubTop->minimumHeight() + 90)
            m_form.QuickDatasheetPanel().StartQuickDatasheetTimer(row->PartNo);
        if (!BtnConfigure->isHidden())
            m_form.Configurator().LayoutConfigureButtons();
        FCategoryLinkBase = view.CategoryLinkBase;
        // Reads ID1, ID2, the length and the button back from the window, so it has to come after
        // they were written above.
        UpdateSearchLink();
        // The view must hold a caption whenever it was built with a row, as it is dereferenced
        // without a test.
        m_form.setWindowTitle(*view.Caption);
        m_form.History().RestartHistoryTimer();
        if (view.CheckOLS && Settings)
            Settings->RB_OLS->setChecked(true);
        // Takes the text colour as it stands after ApplyPanelChanges, so it follows a colour set
        // for this row.
        if (QObject *partsList = PanelComponent(QStringLiteral("ShowHidePartsListWindow")))
            partsList->setProperty("HotTrackColor",
                                   PanelSingleSelect->palette().color(QPalette::WindowText));
    }

    // From here on the steps run with and without a row. The application title repeats the window
    // title, which without a row is still the former one.
    UpdateShippingDateCaption();
    m_form.AdjustTopPanelHeight();
    SetApplicationTitle(m_form.windowTitle());
    m_form.Filters().UpdateResultCountLabel();
}

// Puts the delivery date button back to its neutral caption and look, and gives the same caption
// to the two menu actions and to the parts list's button as a hint.
void TArticleDetailPanel::UpdateShippingDateCaption()
{
    const auto *custNo = TComponentIndex::Of(&m_form).Find<QComboBox>(QStringLiteral("CBCustNo"));
    // A missing customer number box is treated like a hidden one, with an empty number.
    const QString caption = ShippingDateCaption(
        custNo && !custNo->isHidden(), custNo ? custNo->currentText() : QString(),
        [this](int number) { return m_form.Language().GetProgramString(number); });
    BtnDeliveryDate->setText(caption);
    for (const char *name : {"RET_ShippingDate", "AT_ShippingDate"}) {
        if (auto *item = TComponentIndex::Of(&m_form).Find<QAction>(QLatin1String(name)))
            item->setText(caption);
    }
    // The parts-list window may not exist, and its button is searched in that window's own index,
    // not the main window's.
    if (PartListForm) {
        if (auto *b = TComponentIndex::Of(PartListForm)
                          .Find<QWidget>(QStringLiteral("ButtonDeliveryDatePartsList")))
            b->setToolTip(caption);
    }
    // Clears the styles but keeps family and size. The width below is measured with this plain
    // font, not with a bold one set before: a caption 80 pixels wide gives a minimum width of 180.
    QFont plain = BtnDeliveryDate->font();
    plain.setBold(false);
    plain.setItalic(false);
    plain.setUnderline(false);
    plain.setStrikeOut(false);
    BtnDeliveryDate->setFont(plain);
    setTextColourOf(BtnDeliveryDate, ArticlePanelColors::DarkGrey);
    // The caption's own width replaces the one an earlier answer needed.
    BtnDeliveryDate->setMinimumWidth(QFontMetrics(plain).horizontalAdvance(caption) + 100);
}

// Refreshes only what depends on the alternatives in info column 4, from the texts now on display.
// It uses the same ApplyPanelChanges as a full refresh, so the rules for names and visibility hold
// here too.
void TArticleDetailPanel::UpdateAlternatives()
{
    TAlternativesInput in;
    in.Helper = Label_Add_Info_Helper[4]->text();
    in.XLengthVisible = !m_form.Panel_XLength->isHidden();
    in.EditX = m_form.Edit_X->text();
    in.Description = m_form.FCustomerData->InfoColumnCaption(4);
    in.TypeCodeCaption = m_form.LabelTypeCode->text();
    if (const auto *linkSearch =
            TComponentIndex::Of(&m_form).Find<QAction>(QStringLiteral("LinkSearch")))
        in.LinkSearchCaption = linkSearch->text();
    in.Text = [this](int number) { return m_form.Language().GetProgramString(number); };
    ApplyPanelChanges(AlternativesChanges(in));
}

// Only the group descriptions are filled in; the colours keep their defaults. The leading :: calls
// the free function, since the plain name would find this method.
QString TArticleDetailPanel::GetDisplayPartNo(const QString &partNo, int treeNodeId) const
{
    TAdditionalProductsGroups groups;
    for (size_t k = 1; k <= 9; ++k)
        groups[k].Description = m_form.CustomerFiles().FAdditionalProductsDescription[k];
    return ::GetDisplayPartNo(partNo, treeNodeId, groups);
}

// Builds the search label's link from what the window shows, not just from the row, so edits to
// ID1, ID2 or the length count once this is called again.
void TArticleDetailPanel::UpdateSearchLink()
{
    const TProductNode *node = m_form.Search().FocusedProductNode();
    TSearchLinkInput in;
    in.Row = node ? &node->Data : nullptr;
    in.PartNoCaption = m_form.LabelPartNo->text();
    in.TypeCodeCaption = m_form.LabelTypeCode->text();
    in.EditID1 = m_form.EditID1->text();
    in.EditID2 = m_form.EditID2->text();
    in.EditID2Visible = !m_form.EditID2->isHidden();
    in.EditX = m_form.Edit_X->text();
    in.XLengthVisible = !m_form.Panel_XLength->isHidden();
    in.MatchCode = Settings && Settings->CheckBoxMatchcode->isChecked();
    const auto *box = TComponentIndex::Of(&m_form).Find<QComboBox>(QStringLiteral("CustNoCB"));
    // A key counts as selected only while its panel is shown: index 0 in a hidden panel gives
    // false, and so does index -1 in a visible one.
    in.SearchKeySelected = !m_form.PanelAddSearchKey->isHidden() && box && box->currentIndex() >= 0;
    in.Quenlot = {m_form.ImageIndex(m_form.BtnQuenlot), m_form.BtnQuenlot->text(),
                  !m_form.BtnQuenlot->isHidden()};
    in.SearchSPLink = LabelSearchSP->Link();
    // The two parts are joined without a separator, so any slash between them must come from the
    // values themselves.
    in.Base = m_form.Language().FWebBase + m_form.Language().FLocaleSegment;
    in.QuerySuffix = m_form.User().FAnalyticsQuery;
    in.AndSuffix = m_form.User().FAnalyticsParam;
    // When no link results, the label keeps the one it had.
    if (const std::optional<QString> link = BuildSearchLink(in))
        LabelSearch->SetLink(*link);
}

// The length and banner panels take the width of their texts from the panel's layout.
void TArticleDetailPanel::LayoutXLengthPanel()
{
    // Only tells the surrounding layout that the size hint may have changed; the layout itself is
    // redone later by the event loop, so sizes read right after this call can still be the old
    // ones.
    m_form.Panel_XLength->updateGeometry();
}

void TArticleDetailPanel::LayoutOutdatedPanel()
{
    m_form.PanelOutdatedProducts->updateGeometry();
}

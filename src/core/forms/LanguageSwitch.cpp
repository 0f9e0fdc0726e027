// The program texts, the language switch and the data packages of the main window.
#include "core/forms/LanguageSwitch.h"

#include "core/CaptionTable.h"
#include "core/CatalogueTables.h"
#include "core/Deployment.h"
#include "core/LanguageChoice.h"
#include "core/ProductListModel.h"
#include "core/ProgramGlobals.h"
#include "core/StartValues.h"
#include "core/forms/CaptionBinding.h"
#include "core/forms/DLG_VersionCheck.h"
#include "core/forms/FirstActivation.h"
#include "core/forms/FormRefs.h"
#include "core/forms/MainForm.h"
#include "core/forms/ProductTreePane.h"
#include "core/forms/QuickActionBar.h"
#include "core/forms/ResultListHandlers.h"
#include "core/forms/SettingsDLG.h"
#include "core/forms/UnitAdd2AddSearchKeyForm.h"
#include "partslist/forms/DrillTemp.h"
#include "partslist/forms/PartsListCommands.h"
#include "partslist/forms/UnitExportForm.h"
#include "partslist/forms/UnitExportFormMulit.h"
#include "partslist/forms/UnitPartsList.h"
#include "partslist/forms/UnitPartsListEdit.h"
#include "platform/forms/AccessibleNames.h"
#include "platform/forms/ComponentIndex.h"
#include "platform/forms/EventHook.h"
#include "platform/forms/SignFaces.h"
#include "platform/forms/StartWaitCursor.h"
#include "productinfo/forms/ArticleDetailPanel.h"
#include "productinfo/forms/OfflinePackageActions.h"
#include "services/forms/WebLinkActions.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace {

void setImage(QWidget *widget, int index)
{
    // Only tool buttons can take the picture itself; other widgets just keep the number as a
    // property. A null widget fails the cast and the test after it, so callers may pass one.
    if (auto *button = qobject_cast<QToolButton *>(widget))
        TMainForm::SetImageIndex(button, index);
    else if (widget)
        widget->setProperty("imageIndex", index);
}

void setWidthOf(QWidget *widget, int width)
{
    if (widget)
        widget->setFixedWidth(width);
}

int shownTextWidth(const QWidget *widget, const QString &text)
{
    // Uses the widget's own font, so the result fits only text drawn in that font.
    return QFontMetrics(widget->font()).horizontalAdvance(text);
}

QString supportMailbox()
{
    return Deployment::value(QStringLiteral("SupportMailbox"),
                             QStringLiteral("support@example.invalid"));
}

QString quickDeliveryPage()
{
    return Deployment::value(QStringLiteral("QuickDeliveryPage"),
                             QStringLiteral("https://www.example.invalid/quick-delivery"));
}

// The version menu item of a package: the settings' check caption with the package date.
void showPackageVersion(QAction *item, bool available, const QDateTime &date)
{
    if (!item)
        return;
    item->setVisible(available);
    // The caption comes from a button of the settings window, so without that window the item is
    // shown with the text it had.
    if (available && Settings) {
        item->setText(Settings->ButtonCheckforNewVersion->text() + QStringLiteral(" (") +
                      QLocale().toString(date.date(), QLocale::ShortFormat) + u')');
    }
}

} // namespace

TLanguageSwitch::TLanguageSwitch(TMainForm &form) : m_form(form) {}

QString TLanguageSwitch::GetProgramString(int number) const
{
    const int language = m_form.LanguageCB->currentIndex();
    // A box without a selection has index -1, for which there is no column of texts.
    if (language < 0)
        return QString();
    return m_form.FTables->ProgramString(language, number);
}

void TLanguageSwitch::ConnectLanguageBox()
{
    // The activated signal comes only from a choice by the user. Code that sets the index itself
    // has to call LanguageCB_Change. Passing the box as sender marks the user's choice and makes
    // the product views be rebuilt at the end.
    QObject::connect(m_form.LanguageCB, &QComboBox::activated, &m_form,
                     [this] { LanguageCB_Change(m_form.LanguageCB); });
    // The drop-down width is measured when the pointer enters, so it reflects the items present
    // then. Returning false leaves the event to the box.
    new TEventHook(m_form.LanguageCB, [this](QEvent *event) {
        if (event->type() == QEvent::Enter)
            LanguageCBMouseEnter(m_form.LanguageCB);
        return false;
    });
}

QList<QWidget *> TLanguageSwitch::CaptionWindows() const
{
    // Dialogs made on first use take a new language's captions as if made at the start.
    if (!m_form.FirstActivation().FFirstActivationPending) {
        m_form.PartsListCommands().ExportDialog();
        OnFirstUse(PartsListEditForm);
    }
    // The pointers are read after the dialogs above were made, so the new ones are included.
    // Windows that do not exist are left out, and the list never holds null.
    QList<QWidget *> windows = {&m_form};
    const QList<QWidget *> others = {
        Settings,        NewVersiondialog, DrillTempForm, Add2AdditionalSearchKeyForm,
        ExportFormMulit, PartListForm,     ExportForm,    PartsListEditForm};
    for (QWidget *w : others) {
        if (w)
            windows.append(w);
    }
    return windows;
}

TProductDescriptions TLanguageSwitch::ProductDescriptions() const
{
    // Uses the text block and the current language's string 276, so LanguageCB_Change has to store
    // FProductTextBlock before descriptions are rewritten.
    return TProductDescriptions(m_form.FTables->FBnnIdTable, m_form.FTables->FProductStrings,
                                FProductTextBlock, GetProgramString(276));
}

// Brings the window into the language selected in the box. The order matters: the language fields
// come first, then packages and texts, then captions, and last the parts that build on them, such
// as indicators, layout direction and views. A null sender means the call does not come from a
// user's choice, and the product views are then not rebuilt.
void TLanguageSwitch::LanguageCB_Change(QObject *sender)
{
    const int language = m_form.LanguageCB->currentIndex();
    // The box is read anew at each call, so its index must not change while this method runs.
    const ProgramTextSource text = [this](int number) { return GetProgramString(number); };

    // 1.-3. Web base, codes and numbers of the language.
    const TLanguageFields fields = LanguageFieldsFor(text, language, m_form.User().FInternalUser);
    FWebBase = fields.FWebBase;
    m_form.ResultList().HideMultiSelectPanel();
    // Lives until the method returns, so the wait cursor covers the package opening and the
    // relabelling too.
    const TStartWaitCursor wait;
    FSalesOrg = fields.FSalesOrg;
    FCountryCode = fields.FCountryCode;
    FLocaleSegment = fields.FLocaleSegment;
    FLanguageCode = fields.FLanguageCode;
    FProductTextBlock = fields.FProductTextBlock;
    FNodeNameColumn = fields.FNodeNameColumn;

    // 4.-5. The language's packages replace those of the previous one. A package that is
    // missing or broken is only not available; one without its date shows the date 0.
    FPackages.TempFolder = m_form.Start().FTempFolder;
    // Needs the temporary folder and FLanguageCode, both set above.
    FPackages.OpenLanguagePackages(ProgramFolder, FLanguageCode);

    // 6.-8. The customer number, the country's site and the texts of the language.
    FCustomerNo = fields.FCustomerNo;
    FCountrySite = fields.FCountrySite;
    // Must precede the captions, whose variables are copied from these texts.
    FTexts = LanguageTextsFor(text);

    // 9. Text fields, then every caption of the table.
    {
        // The block ends the binding's life before the rest runs; context.current refers to it and
        // must not outlive it.
        const TCaptionBinding binding(CaptionWindows());
        TCaptionContext context;
        context.text = text;
        // The names by which the caption table refers to texts made at run time. The values are
        // copied here, so a later change of FTexts would not reach the captions.
        context.variables = {
            {QStringLiteral("FTextDocumentation"), FTexts.FTextDocumentation},
            {QStringLiteral("FTextDatasheet"), FTexts.FTextDatasheet},
            {QStringLiteral("FTextAccessories"), FTexts.FTextAccessories},
            {QStringLiteral("FTextCAD"), FTexts.FTextCAD},
            {QStringLiteral("FTextSpareParts"), FTexts.FTextSpareParts},
            {QStringLiteral("FTextAddToBasket"), FTexts.FTextAddToBasket},
            {QStringLiteral("FTextCopy"), FTexts.FTextCopy},
            {QStringLiteral("FTextOperatingInstructions"), FTexts.FTextOperatingInstructions},
            {QStringLiteral("FTextCompare"), FTexts.FTextCompare},
            {QStringLiteral("FTextRelDatasheet"), FTexts.FTextRelDatasheet},
            {QStringLiteral("FTextStrokeLength"), FTexts.FTextStrokeLength},
            {QStringLiteral("FTextPhasedOut"), FTexts.FTextPhasedOut},
            {QStringLiteral("FTextConfigure"), FTexts.FTextConfigure},
            {QStringLiteral("FTextProductsSelected"), FTexts.FTextProductsSelected},
            {QStringLiteral("FTextShowPartsList"), FTexts.FTextShowPartsList},
            {QStringLiteral("FTextHidePartsList"), FTexts.FTextHidePartsList},
            {QStringLiteral("FHintSuffix"), FTexts.FHintSuffix},
            {QStringLiteral("FCountrySite"), FCountrySite},
            {QStringLiteral("VersionText"), TSettings::GetFileVersionText()},
            {QStringLiteral("SupportMailbox"), supportMailbox()},
        };
        // Conditions that read a settings control are false while the settings window does not
        // exist.
        context.conditions = {
            {QStringLiteral("internal"), m_form.User().FInternalUser},
            {QStringLiteral("quickDelivery"), QuickDeliveryCountry(FCountryCode)},
            {QStringLiteral("spanishSupport"), SpanishSupportEntry(language)},
            {QStringLiteral("basketOLS"), Settings && Settings->RB_OLS->isChecked()},
            {QStringLiteral("basketCPQ"), Settings && Settings->RB_CPQ->isChecked()},
            {QStringLiteral("buttonsWithText"),
             Settings && Settings->CheckBoxButtonsWithText->isChecked()},
            {QStringLiteral("activated"), !m_form.FirstActivation().FFirstActivationPending},
        };
        // Lets a caption be derived from what a control shows at the moment.
        context.current = [&binding](const QString &target, const QString &property) {
            return binding.current(target, property);
        };
        // All captions are worked out before the first is applied, so a caption derived from a
        // control's current text sees the text from before this switch.
        const QList<TCaptionAssignment> captions = TCaptionTable::Embedded().Evaluate(context);
        binding.apply(captions);
        // Cleared first, so that captions of the previous language do not pile up. What is
        // collected here serves Relabel when one of the missing windows is made later.
        FCaptionsOfAbsentWindows.clear();
        for (const TCaptionAssignment &a : captions) {
            if (!binding.hasWindow(TCaptionTable::WindowOf(a.target)))
                FCaptionsOfAbsentWindows.append(a);
        }
    }
    if (Settings)
        Settings->FLatestVersionText = GetProgramString(41);
    // The caption's width plus 100 pixels: a text of 140 gives a button of 240. A fixed width has
    // to be set again for each language because the texts differ in length.
    if (QWidget *getPictures = m_form.PackageActions().ButtonGetLocalPIC)
        setWidthOf(getPictures, shownTextWidth(&m_form, GetProgramString(225)) + 100);
    {
        // The quick-delivery label links to the range page where the range is offered.
        const bool quick = QuickDeliveryCountry(FCountryCode);
        if (auto *star = m_form.Detail().LabelStar) {
            // Where the range is not offered, an empty link replaces the one a previous language
            // may have left.
            star->setProperty("Link", quick ? quickDeliveryPage() : QString());
            if (quick)
                star->setCursor(Qt::PointingHandCursor);
            else
                star->unsetCursor();
            // The other two labels copy link and cursor from the first, so the three cannot
            // differ.
            for (QLabel *label : {m_form.Detail().LabelStar2, m_form.Detail().LabelStar3}) {
                if (label) {
                    label->setProperty("Link", star->property("Link"));
                    label->setCursor(star->cursor());
                    SignFaces::Name(label);
                }
            }
        }
    }
    {
        // The compare items follow the browsers offered for the search.
        const char *const pairs[][2] = {{"FFProductCompare", "FFSearch"},
                                        {"CHProductCompare", "CHSearch"},
                                        {"EDProductCompare", "EDSearch"}};
        for (const auto &pair : pairs) {
            auto *compare = component<QAction>(&m_form, pair[0]);
            auto *search = component<QAction>(&m_form, pair[1]);
            // Applied only when both items exist; a missing one leaves its partner unchanged.
            if (compare && search)
                compare->setVisible(search->isVisible());
        }
    }
    if (!m_form.FirstActivation().FFirstActivationPending)
        m_form.QuickActions().SetFMenuCaptions(nullptr);

    // 10. Layout direction. Qt mirrors the window's layouts, so the quantity panel and the
    // tool bars that follow it move to the right and the maker's bar to the left.
    FLeftToRightLayout = !LanguageChoice::IsRightToLeft(language);
    m_form.setLayoutDirection(FLeftToRightLayout ? Qt::LeftToRight : Qt::RightToLeft);

    // 11. Package indicators. The dates were read when the packages opened.
    if (FPackages.Datasheets.available()) {
        setImage(m_form.Detail().BtnDataSheet, 13);
    } else {
        setImage(m_form.Detail().BtnDataSheet, 1);
        // Set after the captions were applied, so the suffix for the missing package stays
        // whatever the caption table assigned. The documentation button below works alike.
        if (auto *button = m_form.Detail().BtnDataSheet)
            button->setToolTip(FTexts.FTextDatasheet + FTexts.FHintSuffix);
    }
    showPackageVersion(component<QAction>(&m_form, "MNUVersionDAT"),
                       FPackages.Datasheets.available(), FPackages.Datasheets.date());
    if (FPackages.Catalog.available()) {
        setImage(m_form.Detail().BtnDocumentation, 12);
    } else {
        setImage(m_form.Detail().BtnDocumentation, 0);
        if (auto *button = m_form.Detail().BtnDocumentation)
            button->setToolTip(FTexts.FTextDocumentation + FTexts.FHintSuffix);
    }
    showPackageVersion(component<QAction>(&m_form, "MNUVersionCAT"), FPackages.Catalog.available(),
                       FPackages.Catalog.date());

    // 12. Basket buttons: not offered in a right-to-left layout nor beside a dealer's logo.
    {
        const QWidget *dealer = m_form.FirstActivation().ImageDealer;
        // Uses the direction stored just above. A logo label that does not exist yet counts as no
        // dealer. Its own hidden state is asked, as it would also be invisible in a window not yet
        // shown.
        const bool basket = FLeftToRightLayout && (!dealer || dealer->isHidden());
        // The casts give both pointers one type, which the braced list needs.
        for (QWidget *button : {static_cast<QWidget *>(m_form.Detail().BtnAdd2Basket),
                                static_cast<QWidget *>(m_form.BtnAdd2BasketMulti)}) {
            if (button)
                button->setVisible(basket);
        }
    }

    // 14. The shown article in the new language.
    m_form.Detail().ShowArticleDetails(false);

    // 15. The views exist only after the first activation.
    if (!m_form.FirstActivation().FFirstActivationPending) {
        // The table holds the strings of all languages, so the quotient is the number per
        // language: 3000 strings in 30 languages would give 100.
        m_form.FTables->FProgramStringsPerLanguage =
            m_form.FTables->FProgramStrings.Count() / LanguageChoice::kLanguageCount;
        // Relies on FProductTextBlock set above. The rows change in place without a repaint, which
        // the viewport update below asks for.
        RewriteProductDescriptions();
        m_form.Tree().RewriteTreeNodeNames();
        m_form.ProductList->viewport()->update();
        m_form.PartsListCommands().UpdatePartsListCaptions();
        m_form.PartsListCommands().RelabelPartsListWindows();
        // A separate window does not take its direction from the main window, so a visible one
        // gets it here.
        if (PartListForm && PartListForm->isVisible())
            PartListForm->setLayoutDirection(m_form.layoutDirection());
    }

    // 16. The browser button shows the chosen browser.
    if (QWidget *browser = m_form.WebLinks().RightButton) {
        // This picture also stands for the first entry, for no selection and for a settings window
        // that does not exist.
        int image = 30;
        switch (Settings ? Settings->CBBrowser->currentIndex() : 0) {
        case 1:
            image = 2;
            break;
        case 2:
            image = 3;
            break;
        case 3:
            image = 4;
            break;
        case 4:
            image = 7;
            break;
        default:
            break;
        }
        setImage(browser, image);
    }

    // Controls without a name of their own are named after their new captions and hints.
    for (QWidget *w : CaptionWindows())
        AccessibleNames::Apply(w);

    // 17.-18. The region of the language and the shown article again; after the user's
    // choice (not at the start) the views are rebuilt for the region.
    SetRegionIndexFromLanguage();
    // Shown a second time because the region index has changed since the first.
    m_form.Detail().ShowArticleDetails(false);
    if (sender)
        m_form.ResultList().RebuildProductViews();
}

void TLanguageSwitch::StartOpeningLanguagePackages()
{
    // Works out the language code just as LanguageCB_Change does but stores none of the fields, so
    // the language in use is not touched. The language box must already hold the language to open.
    const int language = m_form.LanguageCB->currentIndex();
    const ProgramTextSource text = [this](int number) { return GetProgramString(number); };
    FPackages.StartOpeningLanguagePackages(
        ProgramFolder,
        LanguageFieldsFor(text, language, m_form.User().FInternalUser).FLanguageCode);
}

void TLanguageSwitch::Relabel(QWidget *window)
{
    // For a window made after the last language switch: the captions kept for absent windows are
    // applied through a binding that knows only this one. The list is kept, so windows made later
    // can still take theirs.
    TCaptionBinding({window}).apply(FCaptionsOfAbsentWindows);
    // Follows the captions, since the names are taken from them.
    AccessibleNames::Apply(window);
}

void TLanguageSwitch::AdjustDropDownWidth(QComboBox *box)
{
    const QFontMetrics metrics(box->font());
    int widest = 0;
    for (int i = 0; i < box->count(); ++i) {
        // Each new maximum carries 5 pixels of slack beyond the 8 added here. Texts of 100 and 110
        // give 108, stored as 113, then 118, stored as 123. A text of 104 after the first would
        // give 112 and be passed over, as the slack covers it.
        const int w = metrics.horizontalAdvance(box->itemText(i)) + 8;
        if (w > widest)
            widest = w + 5;
    }
    // Only the list is widened, not the box: 123 against a box of 90 gives the list at least 178.
    if (widest > box->width())
        box->view()->setMinimumWidth(widest + 55);
}

void TLanguageSwitch::LanguageCBMouseEnter(QObject *sender)
{
    Q_UNUSED(sender);
    AdjustDropDownWidth(m_form.LanguageCB);
}

void TLanguageSwitch::RewriteProductDescriptions()
{
    const TProductDescriptions descriptions = ProductDescriptions();
    m_form.FProductListModel->Rows().ForEach([&descriptions](TProductNode *n) {
        // The old description goes into the new one together with the node's Bnn, so the text is
        // rewritten, not built from nothing.
        n->Data.Description = descriptions.Rewrite(n->Data.Bnn, n->Data.Description);
        return true;
    });
}

void TLanguageSwitch::SetRegionIndexFromLanguage()
{
    // Replaces the region index held until now, so a language switch also resets the region.
    FRegionIndex = LanguageChoice::RegionIndexFromLanguage(m_form.LanguageCB->currentIndex());
}

void TLanguageSwitch::OpenFirstActivationPackages()
{
    FPackages.TempFolder = m_form.Start().FTempFolder;
    // The folder for temporary files is set first, as the opening may need it.
    FPackages.OpenFirstActivationPackages(ProgramFolder, m_form.Start().FLocalDataFolder);

    // Read after the opening, so the states are the new ones. Two menu items show the same picture
    // package and therefore share its state.
    const std::pair<const char *, std::pair<bool, QDateTime>> items[] = {
        {"MNUVersionPIC", {FPackages.Pictures.available(), FPackages.Pictures.date()}},
        {"MNUVersionPIC2", {FPackages.Pictures.available(), FPackages.Pictures.date()}},
        {"MNUVersionOPINST", {FPackages.OpInstr.available(), FPackages.OpInstr.date()}}};
    for (const auto &[name, state] : items) {
        auto *item = m_form.findChild<QAction *>(QString::fromLatin1(name));
        // An item the window does not have is skipped and the others are still updated.
        if (!item)
            continue;
        // An item is hidden while its package is not available; its text is then left alone, as
        // there is no date to show.
        item->setVisible(state.first);
        if (state.first && Settings) {
            item->setText(Settings->ButtonCheckforNewVersion->text() + QStringLiteral(" (") +
                          QLocale().toString(state.second.date(), QLocale::ShortFormat) + u')');
        }
    }
    // The picture package can be downloaded while there is none.
    if (QWidget *download = m_form.PackageActions().ButtonGetLocalPIC)
        download->setVisible(!FPackages.Pictures.available());
}

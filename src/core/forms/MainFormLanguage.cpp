// Program texts and the language switch of the main window.
#include "core/CaptionTable.h"
#include "core/CatalogueTables.h"
#include "core/Deployment.h"
#include "core/LanguageChoice.h"
#include "core/ProgramGlobals.h"
#include "core/forms/ActionIcons.h"
#include "core/forms/CaptionBinding.h"
#include "core/forms/DLG_VersionCheck.h"
#include "core/forms/FormRefs.h"
#include "core/forms/MainForm.h"
#include "core/forms/ProductTreePane.h"
#include "core/forms/QuickActionBar.h"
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
#include "productinfo/CustomerData.h"
#include "productinfo/forms/OfflinePackageActions.h"
#include "productinfo/forms/ReverseAccessoriesSearch.h"
#include "services/forms/WebLinkActions.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

namespace {

// The hourglass while the switch runs, also when it ends by an exception.
class WaitCursor
{
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

void setImage(QWidget *widget, int index)
{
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

int textWidth(const QWidget *widget, const QString &text)
{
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
    if (available && Settings) {
        item->setText(Settings->ButtonCheckforNewVersion->text() + QStringLiteral(" (") +
                      QLocale().toString(date.date(), QLocale::ShortFormat) + u')');
    }
}

// Tool buttons that show their captions (beside the image when "list" is set) or not.
void setTextButtons(QWidget *bar, Qt::ToolButtonStyle style)
{
    if (auto *toolBar = qobject_cast<QToolBar *>(bar)) {
        toolBar->setToolButtonStyle(style);
        return;
    }
    if (!bar)
        return;
    const QList<QToolButton *> buttons = bar->findChildren<QToolButton *>();
    for (QToolButton *b : buttons)
        b->setToolButtonStyle(style);
}

Qt::ToolButtonStyle textButtonsOf(const QWidget *bar)
{
    if (const auto *toolBar = qobject_cast<const QToolBar *>(bar))
        return toolBar->toolButtonStyle();
    const QToolButton *first = bar ? bar->findChild<QToolButton *>() : nullptr;
    return first ? first->toolButtonStyle() : Qt::ToolButtonTextBesideIcon;
}

} // namespace

QString TMainForm::GetProgramString(int number) const
{
    const int language = LanguageCB->currentIndex();
    if (language < 0)
        return QString();
    return FTables->ProgramString(language, number);
}

void TMainForm::ConnectLanguageBox()
{
    connect(LanguageCB, &QComboBox::activated, this, [this] { LanguageCB_Change(LanguageCB); });
    new TEventHook(LanguageCB, [this](QEvent *event) {
        if (event->type() == QEvent::Enter)
            LanguageCBMouseEnter(LanguageCB);
        return false;
    });
}

QList<QWidget *> TMainForm::CaptionWindows() const
{
    QList<QWidget *> windows = {const_cast<TMainForm *>(this)};
    const QList<QWidget *> others = {
        Settings,        NewVersiondialog, DrillTempForm, Add2AdditionalSearchKeyForm,
        ExportFormMulit, PartListForm,     ExportForm,    PartsListEditForm};
    for (QWidget *w : others) {
        if (w)
            windows.append(w);
    }
    return windows;
}

TProductDescriptions TMainForm::ProductDescriptions() const
{
    return TProductDescriptions(FTables->FBnnIdTable, FTables->FProductStrings, FProductTextBlock,
                                GetProgramString(276));
}

void TMainForm::LanguageCB_Change(QObject *sender)
{
    const int language = LanguageCB->currentIndex();
    const ProgramTextSource text = [this](int number) { return GetProgramString(number); };

    // 1.-3. Web base, codes and numbers of the language.
    const TLanguageFields fields = LanguageFieldsFor(text, language, FInternalUser);
    FWebBase = fields.FWebBase;
    HideMultiSelectPanel();
    const WaitCursor wait;
    FSalesOrg = fields.FSalesOrg;
    FCountryCode = fields.FCountryCode;
    FLocaleSegment = fields.FLocaleSegment;
    FLanguageCode = fields.FLanguageCode;
    FProductTextBlock = fields.ProductTextBlock;
    FNodeNameColumn = fields.NodeNameColumn;

    // 4.-5. The language's packages replace those of the previous one. A package that is
    // missing or broken is only not available; one without its date shows the date 0.
    FPackages.TempFolder = FTempFolder;
    FPackages.OpenLanguagePackages(ProgramFolder, FLanguageCode);

    // 6.-8.
    FCustomerNo = fields.FCustomerNo;
    FCountrySite = fields.FCountrySite;
    FTexts = LanguageTextsFor(text);

    // 9. Text fields, then every caption of the table.
    {
        const TCaptionBinding binding(CaptionWindows());
        TCaptionContext context;
        context.text = text;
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
        context.conditions = {
            {QStringLiteral("internal"), FInternalUser},
            {QStringLiteral("quickDelivery"), QuickDeliveryCountry(FCountryCode)},
            {QStringLiteral("spanishSupport"), SpanishSupportEntry(language)},
            {QStringLiteral("basketOLS"), Settings && Settings->RB_OLS->isChecked()},
            {QStringLiteral("basketCPQ"), Settings && Settings->RB_CPQ->isChecked()},
            {QStringLiteral("buttonsWithText"),
             Settings && Settings->CheckBoxButtonsWithText->isChecked()},
            {QStringLiteral("activated"), !FFirstActivationPending},
        };
        context.current = [&binding](const QString &target, const QString &property) {
            return binding.current(target, property);
        };
        binding.apply(TCaptionTable::Embedded().Evaluate(context));
    }
    if (Settings)
        Settings->FLatestVersionText = GetProgramString(41);
    if (QWidget *getPictures = PackageActions().ButtonGetLocalPIC)
        setWidthOf(getPictures, textWidth(this, GetProgramString(225)) + 100);
    {
        // The quick-delivery label links to the range page where the range is offered.
        const bool quick = QuickDeliveryCountry(FCountryCode);
        if (auto *star = component<QWidget>(this, "LabelStar")) {
            star->setProperty("Link", quick ? quickDeliveryPage() : QString());
            if (quick)
                star->setCursor(Qt::PointingHandCursor);
            else
                star->unsetCursor();
            for (const char *name : {"LabelStar2", "LabelStar3"}) {
                if (auto *label = component<QWidget>(this, name)) {
                    label->setProperty("Link", star->property("Link"));
                    label->setCursor(star->cursor());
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
            auto *compare = component<QAction>(this, pair[0]);
            auto *search = component<QAction>(this, pair[1]);
            if (compare && search)
                compare->setVisible(search->isVisible());
        }
    }
    if (!FFirstActivationPending)
        QuickActions().SetFMenuCaptions(nullptr);

    // 10. Layout direction. Qt mirrors the window's layouts, so the quantity panel and the
    // tool bars that follow it move to the right and the maker's bar to the left.
    FLeftToRightLayout = !LanguageChoice::IsRightToLeft(language);
    setLayoutDirection(FLeftToRightLayout ? Qt::LeftToRight : Qt::RightToLeft);

    // 11. Package indicators. The dates were read when the packages opened.
    if (FPackages.Datasheets.available()) {
        setImage(component<QWidget>(this, "BtnDataSheet"), 13);
    } else {
        setImage(component<QWidget>(this, "BtnDataSheet"), 1);
        if (auto *button = component<QWidget>(this, "BtnDataSheet"))
            button->setToolTip(FTexts.FTextDatasheet + FTexts.FHintSuffix);
    }
    showPackageVersion(component<QAction>(this, "MNUVersionDAT"), FPackages.Datasheets.available(),
                       FPackages.Datasheets.date());
    if (FPackages.Catalog.available()) {
        setImage(component<QWidget>(this, "BtnDocumentation"), 12);
    } else {
        setImage(component<QWidget>(this, "BtnDocumentation"), 0);
        if (auto *button = component<QWidget>(this, "BtnDocumentation"))
            button->setToolTip(FTexts.FTextDocumentation + FTexts.FHintSuffix);
    }
    showPackageVersion(component<QAction>(this, "MNUVersionCAT"), FPackages.Catalog.available(),
                       FPackages.Catalog.date());

    // 12. Basket buttons: not offered in a right-to-left layout nor beside a dealer's logo.
    {
        const QWidget *dealer = component<QWidget>(this, "ImageDealer");
        const bool basket = FLeftToRightLayout && (!dealer || dealer->isHidden());
        for (const char *name : {"BtnAdd2Basket", "BtnAdd2BasketMulti"}) {
            if (auto *button = component<QWidget>(this, name))
                button->setVisible(basket);
        }
    }

    // 14. The shown article in the new language.
    ShowArticleDetails(false);

    // 15. The views exist only after the first activation.
    if (!FFirstActivationPending) {
        FTables->FProgramStringsPerLanguage =
            FTables->FProgramStrings.Count() / LanguageChoice::kLanguageCount;
        RewriteProductDescriptions();
        Tree().RewriteTreeNodeNames();
        ProductList->viewport()->update();
        UpdatePartsListCaptions();
        PartsListCommands().RelabelPartsListWindows();
        if (PartListForm && PartListForm->isVisible())
            PartListForm->setLayoutDirection(layoutDirection());
    }

    // 16. The browser button shows the chosen browser.
    if (QWidget *browser = WebLinks().RightButton) {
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

    // 17.-18.
    SetRegionIndexFromLanguage();
    ShowArticleDetails(false);
    if (sender)
        RebuildProductViews();
}

void TMainForm::AdjustDropDownWidth(QComboBox *box)
{
    const QFontMetrics metrics(box->font());
    int widest = 0;
    for (int i = 0; i < box->count(); ++i) {
        const int w = metrics.horizontalAdvance(box->itemText(i)) + 8;
        if (w > widest)
            widest = w + 5;
    }
    if (widest > box->width())
        box->view()->setMinimumWidth(widest + 55);
}

void TMainForm::LanguageCBMouseEnter(QObject *sender)
{
    Q_UNUSED(sender);
    AdjustDropDownWidth(LanguageCB);
}

void TMainForm::CheckBoxStayOnTopClick(QObject *sender)
{
    Q_UNUSED(sender);
    const bool onTop = Settings && Settings->CheckBoxStayOnTop->isChecked();
    const QList<QWidget *> windows = {this, PartListForm};
    for (QWidget *w : windows) {
        if (!w || w->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == onTop)
            continue;
        // A new window flag hides the window; show it again where it was.
        const bool shown = w->isVisible();
        w->setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
        if (shown)
            w->show();
    }
}

void TMainForm::CheckBoxButtonsWithTextClick(QObject *sender)
{
    Q_UNUSED(sender);
    if (!Settings)
        return;
    const bool withText = Settings->CheckBoxButtonsWithText->isChecked();
    QWidget *toolBarMain = ToolBarMain;
    QWidget *editNo = PartsListCommands().EditNo;
    QWidget *toolBar01 = PartsListCommands().ToolBar01;
    TPartListForm *const partsList = PartListForm;
    QAbstractButton *icCheck = partsList ? partsList->ButtonICCheck : nullptr;
    QAbstractButton *myProjects = partsList ? partsList->BtnAdd2MyProjects : nullptr;
    QAbstractButton *alternatives = partsList ? partsList->BtnPartsListAlternatives : nullptr;
    QAbstractButton *saveOwnFormat = partsList ? partsList->ButtonSaveVarkoFormat : nullptr;
    QAbstractButton *loadList = partsList ? partsList->ButtonLoadPL : nullptr;
    QAbstractButton *saveList = partsList ? partsList->ButtonSavePL : nullptr;
    const char *const menuItems[] = {"ButtonsWithText1", "ButtonsWithText2", "ButtonsWithText3",
                                     "ButtonsWithText4", "ButtonsWithText5", "ButtonsWithText7",
                                     "ButtonsWithText8", "ButtonsWithText9", "ButtonsWithText10",
                                     "ButtonsWithText11"};
    auto setCaption = [](QAbstractButton *b, const QString &caption, int width) {
        if (!b)
            return;
        b->setText(caption);
        b->setFixedWidth(width);
    };

    // Every button that can lose its caption shows its tile, with the caption beside it
    // when it has one.
    for (const QString &name : ActionIcons::TextlessButtonNames()) {
        auto *button = component<QToolButton>(this, name);
        if (!button)
            button = component<QToolButton>(partsList, name);
        if (!button || !button->icon().isNull())
            continue;
        button->setIcon(ActionIcons::Tile(ActionIcons::GlyphFor(name)));
        button->setIconSize(QSize(24, 24));
        if (button->toolButtonStyle() == Qt::ToolButtonTextOnly)
            button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    }

    if (withText) {
        if (toolBarMain)
            toolBarMain->setFixedHeight(57);
        if (editNo)
            editNo->move(editNo->x(), 13);
        setTextButtons(toolBar01, Qt::ToolButtonTextUnderIcon);
        for (const char *name : menuItems) {
            if (auto *item = component<QAction>(this, name))
                item->setChecked(true);
        }
        if (QAbstractButton *reverse = ReverseAccessories().BtnRevAccessories)
            reverse->setText(reverse->toolTip());
        setCaption(icCheck, QStringLiteral("IC Check"), 82);
        setCaption(myProjects, QStringLiteral("MyVarko Projects"), 146);
        if (FCustomerData->FInfoColumns[4].ShowAlternatives && alternatives) {
            alternatives->setToolTip(InfoColumnCaption(4));
            alternatives->setText(QStringLiteral("↔  ") + alternatives->toolTip());
            alternatives->setFixedWidth(textWidth(alternatives, alternatives->text()));
        }
        setCaption(saveOwnFormat, QStringLiteral("Varko Format"), 120);
        const std::pair<QAbstractButton *, int> lists[] = {{loadList, 223}, {saveList, 224}};
        for (const auto &[button, number] : lists) {
            if (!button)
                continue;
            const QString caption = GetProgramString(number);
            setCaption(button, caption, textWidth(button, caption) + 36);
            button->setToolTip(caption);
        }
    } else {
        setCaption(icCheck, QString(), 28);
        setCaption(myProjects, QString(), 48);
        if (FCustomerData->FInfoColumns[4].ShowAlternatives && alternatives) {
            alternatives->setToolTip(InfoColumnCaption(4));
            setCaption(alternatives, QStringLiteral(" ↔ "), 28);
        }
        setCaption(saveOwnFormat, QString(), 48);
        const std::pair<QAbstractButton *, int> lists[] = {{loadList, 223}, {saveList, 224}};
        for (const auto &[button, number] : lists) {
            setCaption(button, QString(), 48);
            if (button)
                button->setToolTip(GetProgramString(number));
        }
        setTextButtons(toolBar01, Qt::ToolButtonTextBesideIcon);
        // The next language switch gives these their captions back; their tiles stay.
        for (const QString &name : ActionIcons::TextlessButtonNames()) {
            if (auto *button = component<QAbstractButton>(this, name))
                button->setText(QString());
        }
        if (toolBarMain)
            toolBarMain->setFixedHeight(40);
        if (editNo)
            editNo->move(editNo->x(), 8);
        for (const char *name : menuItems) {
            if (auto *item = component<QAction>(this, name))
                item->setChecked(false);
        }
    }

    // The parts-list buttons follow each other, 2 pixels apart.
    if (loadList) {
        const QWidget *sapExport = partsList->SAPXLS_Export;
        loadList->move(sapExport && !sapExport->isHidden() ? sapExport->x() + sapExport->width() + 2
                                                           : 177,
                       loadList->y());
        QWidget *previous = loadList;
        for (QWidget *next : std::initializer_list<QWidget *>{saveList, saveOwnFormat, icCheck,
                                                              myProjects, alternatives}) {
            if (!next)
                continue;
            next->move(previous->x() + previous->width() + 2, next->y());
            previous = next;
        }
    }
    if (toolBar01) {
        const Qt::ToolButtonStyle style = textButtonsOf(toolBar01);
        for (const char *name : {"ToolBar02", "ToolBar03", "ToolBar04", "ToolBar05", "ToolBar06",
                                 "ToolBar07", "ToolBar08", "ToolBar09", "ToolBar10", "ToolBar12",
                                 "ToolBar14", "ToolBarRelDataSheet"})
            setTextButtons(component<QWidget>(this, name), style);
        // The bar's new style is laid out later: its width is the one it asks for now.
        PartsListCommands().FitQuantityPanel();
    }
}

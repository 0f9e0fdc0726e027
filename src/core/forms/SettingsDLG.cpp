/*
 * Builds the settings dialog in code and computes its geometry from the captions it has to show.
 * The constructor creates the controls with their starting values but does not place them;
 * StackGroups does that later, by applying the font, finding a width that fits, laying out each
 * group, stacking the groups and filling the rows below. Measuring and placing share the same
 * width helpers, so a spacing changed in one has to be changed in the other. On showing, the
 * language box is enabled or disabled and long button captions are aligned. The offline buttons
 * hand over to the main window, while the version button asks the online service and reports the
 * answer.
 */
#include "core/forms/SettingsDLG.h"

#include "core/PlacementPictures.h"
#include "core/ProgramGlobals.h"
#include "core/forms/DLG_VersionCheck.h"
#include "core/forms/FirstActivation.h"
#include "core/forms/FormRefs.h"
#include "core/forms/LanguageSwitch.h"
#include "core/forms/MainForm.h"
#include "core/forms/MessageDialogs.h"
#include "platform/DesignScale.h"
#include "platform/SystemInfo.h"
#include "platform/forms/AccessibleNames.h"
#include "platform/forms/NamedWidget.h"
#include "platform/forms/ServiceCall.h"
#include "platform/forms/WaitCursor.h"
#include "productinfo/forms/OfflinePackageActions.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QStyle>
#include <algorithm>
#include <utility>

namespace {
// Wider than the original's 457 pixels: this desktop's faces run wider than its own.
constexpr int kClientWidth = 540;
// Margin on both sides of the groups: a client width of 551 leaves 535 for each group.
constexpr int kGroupLeft = 8;
constexpr int kGroupGap = 5;

// The caption of a button as shown: "&&" is a literal "&", a single "&" marks a key.
QString shownCaption(const QString &caption)
{
    QString shown;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // The character after an ampersand is taken unread, so "Photo&&Symbol" becomes
        // "Photo&Symbol". A lone ampersand at the very end has nothing to mark and is kept.
        if (caption[i] == u'&' && i + 1 < caption.size())
            ++i;
        shown += caption[i];
    }
    return shown;
}
} // namespace

TSettings::TSettings(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Settings"));
    setWindowTitle(QStringLiteral("Settings"));
    // Where the designed face is missing, a face of the same narrow build keeps the captions.
    // The face is looked up when the dialog is first laid out, not before it is seen.
    FDialogFont.setFamilies({QStringLiteral("Trebuchet MS"), QStringLiteral("Liberation Sans"),
                             QStringLiteral("Arial")});
    // Pixels rather than points, because the layout below works with fixed pixel heights such as
    // 20 for a radio button.
    FDialogFont.setPixelSize(13);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);

    GroupBoxOfflineFiles = NewNamed<QGroupBox>(
        this, "GroupBoxOfflineFiles",
        QStringLiteral("Offline Files: Boost Performance Without Internet Dependence"));
    ButtonOfflinePictures = NewNamed<QPushButton>(GroupBoxOfflineFiles, "ButtonOfflinePictures",
                                                  QStringLiteral("Photo&&Symbol"));
    ButtonOfflineDocumentation = NewNamed<QPushButton>(
        GroupBoxOfflineFiles, "ButtonOfflineDocumentation", QStringLiteral("Catalog-PDFs"));
    ButtonOfflineDatasheets = NewNamed<QPushButton>(GroupBoxOfflineFiles, "ButtonOfflineDatasheets",
                                                    QStringLiteral("Datasheets"));
    ButtonOfflineOperatingInstructions =
        NewNamed<QPushButton>(GroupBoxOfflineFiles, "ButtonOfflineOperatingInstructions",
                              QStringLiteral("OperatingInstr."));
    connect(ButtonOfflinePictures, &QPushButton::clicked, this,
            &TSettings::ButtonOfflinePicturesClick);
    connect(ButtonOfflineDocumentation, &QPushButton::clicked, this,
            &TSettings::ButtonOfflineDocumentationClick);
    connect(ButtonOfflineDatasheets, &QPushButton::clicked, this,
            &TSettings::ButtonOfflineDatasheetsClick);
    connect(ButtonOfflineOperatingInstructions, &QPushButton::clicked, this,
            &TSettings::ButtonOfflineOperatingInstructionsClick);
    LabelOfflineUsage = NewNamed<QLabel>(
        GroupBoxOfflineFiles, "LabelOfflineUsage",
        QStringLiteral("Offline files are downloaded from the download server and copied "
                       "next to the program."));
    LabelOfflineUsage->setWordWrap(true);

    GroupBoxMatchCode = NewNamed<QGroupBox>(this, "GroupBoxMatchCode", QString());
    Label7 = NewNamed<QLabel>(GroupBoxMatchCode, "Label7", QString());
    Label7->setWordWrap(true);
    CheckBoxMatchcode =
        NewNamed<QCheckBox>(GroupBoxMatchCode, "CheckBoxMatchcode", QStringLiteral("MC"));
    CBLiveIDCodeSearch = NewNamed<QCheckBox>(GroupBoxMatchCode, "CBLiveIDCodeSearch", QString());
    CBLiveIDCodeSearch->setChecked(true);

    GroupBoxProductRange =
        NewNamed<QGroupBox>(this, "GroupBoxProductRange", QStringLiteral("Product Range"));
    {
        // The group makes the ten buttons exclude one another, the hidden RBLimited included.
        auto *group = new QButtonGroup(GroupBoxProductRange);
        WW = NewNamed<QRadioButton>(GroupBoxProductRange, "WW", QStringLiteral("World [12345]"));
        PR_DACH = NewNamed<QRadioButton>(GroupBoxProductRange, "PR_DACH", QStringLiteral("DACH"));
        PR_EMEA = NewNamed<QRadioButton>(GroupBoxProductRange, "PR_EMEA", QStringLiteral("EMEA"));
        PR_IN = NewNamed<QRadioButton>(GroupBoxProductRange, "PR_IN", QStringLiteral("India"));
        PR_GCN =
            NewNamed<QRadioButton>(GroupBoxProductRange, "PR_GCN", QStringLiteral("Greater China"));
        PR_NAM =
            NewNamed<QRadioButton>(GroupBoxProductRange, "PR_NAM", QStringLiteral("North America"));
        PR_NAS =
            NewNamed<QRadioButton>(GroupBoxProductRange, "PR_NAS", QStringLiteral("North Asia"));
        PR_SAM =
            NewNamed<QRadioButton>(GroupBoxProductRange, "PR_SAM", QStringLiteral("South America"));
        PR_SEA = NewNamed<QRadioButton>(GroupBoxProductRange, "PR_SEA",
                                        QStringLiteral("South-East Asia"));
        RBLimited =
            NewNamed<QRadioButton>(GroupBoxProductRange, "RBLimited", QStringLiteral("Limited"));
        RBLimited->hide();
        const QList<QRadioButton *> buttons = {WW,     PR_DACH, PR_EMEA, PR_IN,  PR_GCN,
                                               PR_NAM, PR_NAS,  PR_SAM,  PR_SEA, RBLimited};
        for (QRadioButton *b : buttons)
            group->addButton(b);
        // The first nine leave out RBLimited. The pressed signal comes from operating a button and
        // not from setChecked, so restoring a stored range in code does not bring up the restart
        // hint.
        for (QRadioButton *b : buttons.mid(0, 9))
            connect(b, &QRadioButton::pressed, this, &TSettings::WWMouseDown);
        LabelHint = NewNamed<QLabel>(GroupBoxProductRange, "LabelHint",
                                     QStringLiteral("Restart application to apply changes"));
        LabelHint->hide();
    }

    GroupBoxLanguageSettings =
        NewNamed<QGroupBox>(this, "GroupBoxLanguageSettings", QStringLiteral("Language Settings"));
    LanguageCB_Settings = NewNamed<QComboBox>(GroupBoxLanguageSettings, "LanguageCB_Settings");
    LanguageCB_Settings->setMaxVisibleItems(40);
    OverwriteLanguage = NewNamed<QCheckBox>(GroupBoxLanguageSettings, "OverwriteLanguage",
                                            QStringLiteral("ignore"));
    // toggled also fires when code changes the check mark, so the language box follows in that
    // case too.
    connect(OverwriteLanguage, &QCheckBox::toggled, this, [this] { OverwriteLanguageClick(); });

    GroupBox_ShopLink = NewNamed<QGroupBox>(this, "GroupBox_ShopLink",
                                            QStringLiteral("Add to Online Basket Link Target"));
    // LayoutShopLink keeps the height it finds, so the group needs one before the first layout.
    GroupBox_ShopLink->resize(kClientWidth - 2 * kGroupLeft, kShopLinkHeight);
    RB_OLS =
        NewNamed<QRadioButton>(GroupBox_ShopLink, "RB_OLS", QStringLiteral("Online Shop (Quobel)"));
    RB_CPQ = NewNamed<QRadioButton>(GroupBox_ShopLink, "RB_CPQ", QStringLiteral("CPQ"));
    RB_OLS->setChecked(true);

    GroupBox_PL_Alignment = NewNamed<QGroupBox>(this, "GroupBox_PL_Alignment", QString());
    {
        PL_BOTTOM =
            NewNamed<QRadioButton>(GroupBox_PL_Alignment, "PL_BOTTOM", QStringLiteral("Bottom"));
        PL_TOP = NewNamed<QRadioButton>(GroupBox_PL_Alignment, "PL_TOP", QStringLiteral("Top"));
        PL_LEFT = NewNamed<QRadioButton>(GroupBox_PL_Alignment, "PL_LEFT", QStringLiteral("Left"));
        PL_RIGHT =
            NewNamed<QRadioButton>(GroupBox_PL_Alignment, "PL_RIGHT", QStringLiteral("Right"));
        PL_NONE = NewNamed<QRadioButton>(GroupBox_PL_Alignment, "PL_NONE", QStringLiteral("None"));
        PL_INTEGRATED = NewNamed<QRadioButton>(GroupBox_PL_Alignment, "PL_INTEGRATED",
                                               QStringLiteral("Integrated"));
        PL_INTEGRATED->setChecked(true);
        // Names, placements and the button arrays of the placement layout all run in the same
        // order; index i ties a picture to its button.
        const char *const images[] = {"Image2", "Image4", "Image5", "Image6", "Image7", "Image8"};
        constexpr TPartsListPlacement placements[] = {
            TPartsListPlacement::Bottom, TPartsListPlacement::Top,
            TPartsListPlacement::Left,   TPartsListPlacement::Right,
            TPartsListPlacement::None,   TPartsListPlacement::Integrated};
        for (int i = 0; i < 6; ++i) {
            PL_Images[i] = NewNamed<QLabel>(GroupBox_PL_Alignment, images[i]);
            PL_Images[i]->setPixmap(QPixmap::fromImage(PartsListPlacementPicture(
                placements[i], kPlacementPictureSize, devicePixelRatioF())));
            PL_Images[i]->resize(kPlacementPictureSize);
        }
    }

    CheckBoxStayOnTop = NewNamed<QCheckBox>(this, "CheckBoxStayOnTop", QString());
    SpinEditMaxHistoryItems = NewNamed<QSpinBox>(this, "SpinEditMaxHistoryItems");
    SpinEditMaxHistoryItems->setRange(0, 99);
    SpinEditMaxHistoryItems->setValue(10);
    SpinEditMaxPhotoWidth = NewNamed<QSpinBox>(this, "SpinEditMaxPhotoWidth");
    // The range has to come before the value. A new spin box ends at 99, so 300 would first be cut
    // to 99 and then raised to 150 by the range.
    SpinEditMaxPhotoWidth->setRange(150, 750);
    SpinEditMaxPhotoWidth->setSingleStep(10);
    SpinEditMaxPhotoWidth->setValue(300);
    CBBrowser = NewNamed<QComboBox>(this, "CBBrowser");
    CBBrowser->addItems({QStringLiteral("SYSTEM"), QStringLiteral("Firefox"),
                         QStringLiteral("Chrome"), QStringLiteral("Int. Explorer"),
                         QStringLiteral("Edge")});
    // The captions of the three boxes are the same in every language.
    LabelMaxHistoryItems = NewNamed<QLabel>(this, "LabelMaxHistoryItems",
                                            QStringLiteral("Entries in the search history"));
    LabelMaxPhotoWidth =
        NewNamed<QLabel>(this, "LabelMaxPhotoWidth", QStringLiteral("Largest photo width (px)"));
    LabelBrowser = NewNamed<QLabel>(this, "LabelBrowser", QStringLiteral("Browser"));
    AccessibleNames::SetBuddy(LabelMaxHistoryItems, SpinEditMaxHistoryItems);
    AccessibleNames::SetBuddy(LabelMaxPhotoWidth, SpinEditMaxPhotoWidth);
    AccessibleNames::SetBuddy(LabelBrowser, CBBrowser);
    CheckBoxButtonsWithText =
        NewNamed<QCheckBox>(this, "CheckBoxButtonsWithText", QStringLiteral("Buttons with Text"));
    CheckBox_ShowTreePicPopup = NewNamed<QCheckBox>(this, "CheckBox_ShowTreePicPopup", QString());
    CheckBox_ZAR_Copy = NewNamed<QCheckBox>(this, "CheckBox_ZAR_Copy", QStringLiteral("ZAR Copy"));
    CheckBox_ZAR_Copy->setToolTip(QStringLiteral(
        "Special setting for ZAR users - will copy to clipboard in a more condensed way (e.g. "
        "no Varko logo)"));
    ButtonCheckforNewVersion = NewNamed<QPushButton>(this, "ButtonCheckforNewVersion",
                                                     QStringLiteral("Check for New Version now"));
    connect(ButtonCheckforNewVersion, &QPushButton::clicked, this,
            &TSettings::ButtonCheckforNewVersionClick);
    ButtonOK = NewNamed<QPushButton>(this, "ButtonOK", QStringLiteral("OK"));
    // Enter in the dialog presses this button and so accepts the dialog.
    ButtonOK->setDefault(true);
    connect(ButtonOK, &QPushButton::clicked, this, &QDialog::accept);

    CheckBoxOutdatedProducts = NewNamed<QCheckBox>(this, "CheckBoxOutdatedProducts", QString());
    CheckBoxOutdatedProducts->hide();
    // These boxes get the object names CB9000 to CB9008. They start checked and hidden, and the
    // layout below gives them no place.
    for (int i = 0; i < 9; ++i) {
        CB900x[i] = new QCheckBox(this);
        CB900x[i]->setObjectName(QStringLiteral("CB900%1").arg(i));
        CB900x[i]->setChecked(true);
        CB900x[i]->hide();
    }

    LabelUserDomain = NewNamed<QLabel>(this, "LabelUserDomain", QString());
    LabelUserID = NewNamed<QLabel>(this, "LabelUserID", QString());
    LabelWindowsLanguageID = NewNamed<QLabel>(this, "LabelWindowsLanguageID", QString());
    LabelVersion = NewNamed<QLabel>(this, "LabelVersion", QString());
    // Kept for the version check, which compares the online answer with it.
    FInstalledVersion = GetFileVersionText();
    // The groups are stacked when the dialog opens, for the captions of that moment.
}

QString TSettings::GetFileVersionText()
{
    return SystemInfo::ExeVersionText();
}

// Turns a range number into its button. The numbers don't follow the order on screen: 5 is Greater
// China and 6 is India, while India is displayed first. An unknown number falls back to WW, so the
// result is not null once the dialog is built.
QRadioButton *TSettings::ProductRangeButton(int range) const
{
    switch (range) {
    case 2:
        return WW;
    case 3:
        return PR_DACH;
    case 4:
        return PR_EMEA;
    case 5:
        return PR_GCN;
    case 6:
        return PR_IN;
    case 7:
        return PR_NAM;
    case 8:
        return PR_NAS;
    case 9:
        return PR_SAM;
    case 10:
        return PR_SEA;
    default:
        return WW;
    }
}

int TSettings::CheckedProductRange() const
{
    // Staying within 2 to 10 keeps clear of the fallback to WW. The result is 0 when none of the
    // nine is checked, as with RBLimited or before a range has been set.
    for (int r = 2; r <= 10; ++r) {
        if (ProductRangeButton(r)->isChecked())
            return r;
    }
    return 0;
}

int TSettings::CaptionHeight() const
{
    // The style's title bar height, an estimate that is available before the window has a real
    // frame.
    return style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
}

void TSettings::ApplyDialogFont()
{
    // Applied once, so a font set on the dialog afterwards is not replaced by the next layout or
    // showing.
    if (FDialogFontApplied)
        return;
    FDialogFontApplied = true;
    setFont(FDialogFont);
}

void TSettings::StackGroups()
{
    // The font comes first because each width and height below is measured with it. The width
    // comes next, since wrapped labels get their height from it.
    ApplyDialogFont();
    const int width = FittingClientWidth();
    const int groupWidth = width - 2 * kGroupLeft;
    LayoutOfflineFiles(groupWidth);
    LayoutMatchCode(groupWidth);
    LayoutProductRange(groupWidth);
    LayoutLanguage(groupWidth);
    LayoutShopLink(groupWidth);
    LayoutPlacement(groupWidth);

    // The offline group has placed itself at the top; the others have only been resized and are
    // moved here. QRect's bottom is the last row inside, hence the + 1: a group at 8 with height
    // 100 ends at 107 and the next starts at 113.
    QWidget *above = GroupBoxOfflineFiles;
    for (QWidget *g :
         {static_cast<QWidget *>(GroupBoxMatchCode), static_cast<QWidget *>(GroupBoxProductRange),
          static_cast<QWidget *>(GroupBoxLanguageSettings),
          static_cast<QWidget *>(GroupBox_ShopLink),
          static_cast<QWidget *>(GroupBox_PL_Alignment)}) {
        g->move(kGroupLeft, above->geometry().bottom() + 1 + kGroupGap);
        above = g;
    }

    // The height counts the caption in, as the rows below are placed from it.
    const int h = GroupBox_PL_Alignment->y() + 220 + CaptionHeight();
    // The caption is taken off again, as the client area excludes it. With the last group at 500
    // and a caption of 30, h is 750, the client is 720 high and the first bottom row stands at
    // 590. The size must be set before the lines below, which read height() and width().
    setFixedSize(width, h - CaptionHeight());
    // Leaves 10 pixels to the right and below: at a width of 551 the button runs from 466 to 541.
    ButtonOK->setGeometry(width - 85, height() - 25 - 10, 75, 25);
    LayoutBottomRows(h);
}

namespace {
int hintWidth(const QWidget *w)
{
    return w->sizeHint().width();
}

// The widest hint of the widgets.
int widest(std::initializer_list<const QWidget *> widgets)
{
    int w = 0;
    for (const QWidget *widget : widgets)
        w = std::max(w, hintWidth(widget));
    return w;
}

// The first line inside a group box, below its title.
int contentTop(const QGroupBox *group)
{
    // The contents rectangle of a group box begins under its title, so the result follows the
    // font.
    return group->contentsRect().top() + 2;
}

constexpr int kInset = 10; // left and right inside a group
constexpr int kRowGap = 4;
constexpr int kBottomLeft = 16;
constexpr int kColumnGap = 12;
} // namespace

// Takes the largest need of the groups, their titles and the bottom rows, then limits it by the
// screen. The sums repeat the gaps and margins of the Layout methods; if they drift apart,
// captions are cut or overlap.
int TSettings::FittingClientWidth() const
{
    // Every caption gets its width; the dialog widens for long ones, as far as the screen
    // lets it.
    const int offline = 4 * widest({ButtonOfflinePictures, ButtonOfflineDocumentation,
                                    ButtonOfflineDatasheets, ButtonOfflineOperatingInstructions}) +
                        3 * 7 + 2 * kInset;
    // The two check boxes stand one below the other, so the wider one decides.
    const int checks = widest({CheckBoxMatchcode, CBLiveIDCodeSearch}) + 2 * kInset;
    // The designed column widths alone give 20 + 190 + 155 + 170 = 535. With the margins of the
    // groups that makes 551, so the lower limit of 540 matters only on a narrow screen.
    int range = 2 * kInset;
    for (int column = 0; column < 3; ++column)
        range += ProductRangeColumnWidth(column) + (column ? 5 : 0);
    // The restart hint starts in the second column and may run across the third. It is counted
    // while hidden too, so that it fits when it appears.
    range =
        std::max(range, kInset + ProductRangeColumnWidth(0) + 5 + hintWidth(LabelHint) + kInset);
    const int language =
        2 * kInset + LanguageBoxWidth() + kColumnGap + hintWidth(OverwriteLanguage);
    const int shop = 2 * kInset + hintWidth(RB_OLS) + 20 + hintWidth(RB_CPQ);
    // Six columns have five gaps of 8; LayoutPlacement later spreads this room over the columns.
    int placement = 2 * kInset + 5 * 8;
    for (int i = 0; i < 6; ++i)
        placement += PlacementColumnWidth(i);
    // A group box doesn't widen itself for its title here, so the longest title is measured too,
    // with 30 pixels to spare for the frame.
    int titles = 0;
    for (const QGroupBox *g : {GroupBoxOfflineFiles, GroupBoxMatchCode, GroupBoxProductRange,
                               GroupBoxLanguageSettings, GroupBox_ShopLink, GroupBox_PL_Alignment})
        titles = std::max(titles, QFontMetrics(g->font()).horizontalAdvance(g->title()) + 30);
    const int groups = std::max({offline, checks, range, language, shop, placement, titles});

    const BottomColumns c = bottomColumns();
    const int bottom = c.right + hintWidth(LabelBrowser) + 4 + kBrowserBoxWidth + 15;
    // This check box has its row to itself, below the spin boxes, and so is measured against the
    // whole width and not as part of the left column.
    const int rows = kBottomLeft + hintWidth(CheckBox_ShowTreePicPopup) + 15;
    // The version button beside the user labels.
    const int check = c.middle + DesignScale::Px(100) + kColumnGap + CheckButtonWidth() + 15;

    int width = std::max({kClientWidth, groups + 2 * kGroupLeft, bottom, rows, check});
    // At least 20 pixels stay free on each side if the dialog is centred: a screen 1000 wide
    // allows 960. The limit doesn't go below 540, even on a smaller screen.
    const QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (s)
        width = std::min(width, std::max(kClientWidth, s->availableGeometry().width() - 40));
    return width;
}

void TSettings::LayoutOfflineFiles(int groupWidth)
{
    const int top = contentTop(GroupBoxOfflineFiles) + 2;
    // Four equal buttons with three gaps of 7. A group of 535 gives (535 - 20 - 21) / 4 = 123, and
    // the two pixels lost in the division stay at the right.
    const int buttonWidth = (groupWidth - 2 * kInset - 3 * 7) / 4;
    int x = kInset;
    for (QPushButton *b : {ButtonOfflinePictures, ButtonOfflineDocumentation,
                           ButtonOfflineDatasheets, ButtonOfflineOperatingInstructions}) {
        b->setGeometry(x, top, buttonWidth, 27);
        x += buttonWidth + 7;
    }
    const int labelWidth = groupWidth - 2 * kInset;
    // The text wraps, so its height is known only once the width is; the group's own height then
    // follows from the label.
    LabelOfflineUsage->setGeometry(kInset, top + 27 + 5, labelWidth,
                                   LabelOfflineUsage->heightForWidth(labelWidth));
    GroupBoxOfflineFiles->setGeometry(kGroupLeft, 8, groupWidth,
                                      LabelOfflineUsage->geometry().bottom() + 1 + 6);
}

void TSettings::LayoutMatchCode(int groupWidth)
{
    const int inner = groupWidth - 2 * kInset;
    int y = contentTop(GroupBoxMatchCode);
    Label7->setGeometry(kInset, y, inner, Label7->heightForWidth(inner));
    y = Label7->geometry().bottom() + 1 + 2;
    for (QCheckBox *c : {CheckBoxMatchcode, CBLiveIDCodeSearch}) {
        c->setGeometry(kInset, y, inner, c->sizeHint().height());
        y += c->height() + 1;
    }
    // The height is set from the running y, so a longer Label7 pushes both check boxes down and
    // the group grows with it.
    GroupBoxMatchCode->resize(groupWidth, y + 3);
}

int TSettings::ProductRangeColumnWidth(int column) const
{
    constexpr int designed[] = {190, 150, 165};
    const QRadioButton *const buttons[] = {WW,     PR_DACH, PR_EMEA, PR_IN, PR_GCN,
                                           PR_NAM, PR_NAS,  PR_SAM,  PR_SEA};
    int w = designed[column];
    // The buttons fill the grid row by row, so a column holds every third one: column 0 has WW,
    // PR_IN and PR_NAS. The array must keep the order used in LayoutProductRange.
    for (int i = column; i < 9; i += 3)
        w = std::max(w, hintWidth(buttons[i]));
    return w;
}

void TSettings::LayoutProductRange(int groupWidth)
{
    QRadioButton *const buttons[] = {WW,     PR_DACH, PR_EMEA, PR_IN,  PR_GCN,
                                     PR_NAM, PR_NAS,  PR_SAM,  PR_SEA, RBLimited};
    const int top = contentTop(GroupBoxProductRange);
    // With the designed widths the columns start at 10, 205 and 360.
    int columnLeft[3] = {kInset, 0, 0};
    for (int c = 1; c < 3; ++c)
        columnLeft[c] = columnLeft[c - 1] + ProductRangeColumnWidth(c - 1) + 5;
    for (int i = 0; i < 10; ++i) {
        // Remainder and quotient give column and row: index 4, PR_GCN, lands in column 1 of row 1,
        // 22 pixels down. RBLimited at index 9 opens a fourth row.
        const int c = i % 3;
        buttons[i]->setGeometry(columnLeft[c], top + (i / 3) * 22, ProductRangeColumnWidth(c), 20);
    }
    // Below the three rows, where the hidden fourth would stand.
    const int hintTop = top + 3 * 22 + 2;
    LabelHint->setGeometry(columnLeft[1], hintTop, groupWidth - columnLeft[1] - kInset,
                           LabelHint->sizeHint().height());
    // The height includes the hint whether it is shown or not, so revealing it on a press needs no
    // new layout.
    GroupBoxProductRange->resize(groupWidth, LabelHint->geometry().bottom() + 1 + kRowGap);
}

int TSettings::CheckButtonWidth() const
{
    // Used both for finding the dialog's width and for placing the button, which keeps the two in
    // step.
    return std::max(DesignScale::Px(180), hintWidth(ButtonCheckforNewVersion));
}

int TSettings::LanguageBoxWidth() const
{
    // The limits keep a very long language name from widening the dialog; the box takes at most
    // 320 pixels.
    return std::clamp(LanguageCB_Settings->sizeHint().width(), 220, 320);
}

void TSettings::LayoutLanguage(int groupWidth)
{
    const int top = contentTop(GroupBoxLanguageSettings);
    LanguageCB_Settings->setGeometry(kInset, top, LanguageBoxWidth(), 24);
    const int x = LanguageCB_Settings->geometry().right() + 1 + kColumnGap;
    OverwriteLanguage->setGeometry(x, top + 2, groupWidth - x - kInset, 20);
    GroupBoxLanguageSettings->resize(groupWidth, top + 24 + 6);
}

void TSettings::LayoutShopLink(int groupWidth)
{
    // The opening sets the height (0 hides the group).
    const int top = contentTop(GroupBox_ShopLink);
    RB_OLS->setGeometry(kInset, top, hintWidth(RB_OLS), 20);
    // The second button starts at 220, or 20 pixels after the first when that caption reaches
    // further.
    const int x = std::max(220, RB_OLS->geometry().right() + 1 + 20);
    RB_CPQ->setGeometry(x, top, groupWidth - x - kInset, 20);
    // Just the width changes, so a height of 0 set beforehand survives the layout.
    GroupBox_ShopLink->resize(groupWidth, GroupBox_ShopLink->height());
}

int TSettings::PlacementColumnWidth(int i) const
{
    const QRadioButton *const buttons[] = {PL_BOTTOM, PL_TOP,  PL_LEFT,
                                           PL_RIGHT,  PL_NONE, PL_INTEGRATED};
    // Picture and caption share a column, so the wider of the two decides.
    return std::max(kPlacementPictureSize.width(), hintWidth(buttons[i]));
}

void TSettings::LayoutPlacement(int groupWidth)
{
    QRadioButton *const buttons[] = {PL_BOTTOM, PL_TOP, PL_LEFT, PL_RIGHT, PL_NONE, PL_INTEGRATED};
    const int top = contentTop(GroupBox_PL_Alignment);
    // The columns share out the room that their captions leave.
    int used = 0;
    for (int i = 0; i < 6; ++i)
        used += PlacementColumnWidth(i);
    // If the columns use 400 of a group 535 wide, 115 pixels remain and each column gets 19 more.
    // When the screen has limited the width the rest can be negative, and the columns then keep
    // their plain width.
    const int spare = std::max(0, groupWidth - 2 * kInset - used) / 6;
    int x = kInset;
    for (int i = 0; i < 6; ++i) {
        const int w = PlacementColumnWidth(i) + spare;
        PL_Images[i]->setGeometry(x, top, kPlacementPictureSize.width(),
                                  kPlacementPictureSize.height());
        // A label with just a picture has no text for a screen reader, so it takes the caption of
        // its button. Doing it at layout picks up the caption of that moment.
        PL_Images[i]->setAccessibleName(buttons[i]->text());
        buttons[i]->setGeometry(x, top + kPlacementPictureSize.height() + kRowGap, w, 20);
        x += w;
    }
    GroupBox_PL_Alignment->resize(groupWidth, buttons[0]->geometry().bottom() + 1 + kRowGap);
}

TSettings::BottomColumns TSettings::bottomColumns() const
{
    BottomColumns c;
    // The left column needs room for three of the four check boxes. CheckBox_ShowTreePicPopup is
    // left out because nothing stands beside it in its row.
    c.middle = std::max(
        DesignScale::Px(190),
        kBottomLeft + widest({CheckBoxStayOnTop, CheckBoxButtonsWithText, CheckBox_ZAR_Copy}) +
            kColumnGap);
    // The nearest place where the browser caption may begin: after the spin boxes, their captions
    // and a double gap.
    c.right = c.middle + kSpinBoxWidth + 4 + widest({LabelMaxHistoryItems, LabelMaxPhotoWidth}) +
              2 * kColumnGap;
    return c;
}

void TSettings::LayoutBottomRows(int h)
{
    // The current width is read here, so the dialog must have been resized already. h includes the
    // caption height: with a caption of 30, h - 100 lies 70 pixels above the lower edge of the
    // client area.
    const int width = this->width();
    const BottomColumns c = bottomColumns();
    const auto checkBox = [](QCheckBox *box, int x, int y) {
        box->setGeometry(x, y, box->sizeHint().width(), 18);
    };
    checkBox(CheckBoxStayOnTop, kBottomLeft, h - 160);
    checkBox(CheckBoxButtonsWithText, kBottomLeft, h - 140);
    checkBox(CheckBox_ShowTreePicPopup, kBottomLeft, h - 120);
    checkBox(CheckBox_ZAR_Copy, kBottomLeft, h - 100);

    // Two spin boxes one above the other, each with its caption on the right.
    SpinEditMaxHistoryItems->setGeometry(c.middle, h - 160, kSpinBoxWidth, 19);
    // The second box runs from h - 139 to h - 120, which is just where the row of
    // CheckBox_ShowTreePicPopup begins.
    SpinEditMaxPhotoWidth->setGeometry(
        c.middle, SpinEditMaxHistoryItems->geometry().bottom() + 1 + 2, kSpinBoxWidth, 19);
    for (const auto &[label, box] :
         {std::pair<QLabel *, QSpinBox *>{LabelMaxHistoryItems, SpinEditMaxHistoryItems},
          {LabelMaxPhotoWidth, SpinEditMaxPhotoWidth}}) {
        label->setGeometry(box->geometry().right() + 1 + 4, box->y(), hintWidth(label),
                           box->height());
    }
    // The browser box keeps to the right edge; its caption stands before it.
    CBBrowser->setGeometry(width - 15 - kBrowserBoxWidth, h - 160, kBrowserBoxWidth, 22);
    LabelBrowser->setGeometry(CBBrowser->x() - 4 - hintWidth(LabelBrowser), h - 160,
                              hintWidth(LabelBrowser), 22);

    const int checkWidth = CheckButtonWidth();
    // It shares the right margin of 15 with the browser box and ends at h - 75. With a caption of
    // 30 that is 10 pixels above the OK button.
    ButtonCheckforNewVersion->setGeometry(width - 15 - checkWidth, h - 100, checkWidth, 25);
    // The design widths of the information labels, in this font's scale.
    constexpr int line = 15;
    LabelUserDomain->setGeometry(c.middle, h - 90, DesignScale::Px(100), line);
    LabelUserID->setGeometry(c.middle, h - 75, DesignScale::Px(100), line);
    LabelWindowsLanguageID->setGeometry(c.middle, h - 60, DesignScale::Px(100), line);
    LabelVersion->setGeometry(kBottomLeft, h - 75, DesignScale::Px(160), line);
}

void TSettings::showEvent(QShowEvent *event)
{
    // The font must be in place before FormShow, which measures captions with it.
    ApplyDialogFont();
    FormShow();
    QDialog::showEvent(event);
}

// Measures the buttons at their present width and does no layout itself, so StackGroups has to run
// before the dialog is shown for the result to fit. The picture button is not among those checked.
void TSettings::FormShow()
{
    OverwriteLanguageClick();
    for (QPushButton *b :
         {ButtonOfflineDocumentation, ButtonOfflineDatasheets, ButtonOfflineOperatingInstructions})
        FitButtonCaption(b);
}

void TSettings::OverwriteLanguageClick()
{
    // The language can be picked only while the box beside it is checked.
    LanguageCB_Settings->setEnabled(OverwriteLanguage->isChecked());
}

void TSettings::WWMouseDown()
{
    // Any press brings up the hint, even on the range that is already chosen.
    LabelHint->show();
}

void TSettings::ButtonOfflinePicturesClick()
{
    // The main window does the work; without one the click does nothing, as with the three buttons
    // below.
    if (MainForm)
        MainForm->PackageActions().MNUVersionPICClick();
}

void TSettings::ButtonOfflineDocumentationClick()
{
    if (MainForm)
        MainForm->PackageActions().MNUVersionCATClick();
}

void TSettings::ButtonOfflineDatasheetsClick()
{
    if (MainForm)
        MainForm->PackageActions().MNUVersionDATClick();
}

void TSettings::ButtonOfflineOperatingInstructionsClick()
{
    if (MainForm)
        MainForm->PackageActions().MNUVersionOPINSTClick();
}

TOnlineVersion TSettings::GetOnlineVersion() const
{
    // Without a main window there is no service address to build, and the caller gets an empty
    // answer.
    if (!MainForm)
        return {};
    const QString url = VersionServiceUrl(MainForm->Language().FWebBase, VersionDownloadId());
    const TWaitCursor wait;
    // The lambda holds its own copy of the address, and the leading :: calls the free function
    // instead of this method. The wait cursor lasts until the call has returned or thrown.
    return ServiceCall::Run([url] { return ::GetOnlineVersion(url); });
}

void TSettings::ButtonCheckforNewVersionClick()
{
    TOnlineVersion answer;
    try {
        answer = GetOnlineVersion();
    } catch (const ECallAbandoned &) {
        // An abandoned call ends without a message and before FOnlineVersion is touched, so the
        // last known version stays.
        return;
    }
    FOnlineVersion = answer.Version;
    // True only if the dealer image exists and has not been hidden explicitly.
    const bool dealer = MainForm && MainForm->FirstActivation().ImageDealer &&
                        !MainForm->FirstActivation().ImageDealer->isHidden();
    const TVersionCheckOnDemand check = CheckVersionOnDemand(
        answer, FInstalledVersion, FLatestVersionText, CanWriteToFolder(ProgramFolder), dealer);
    // A newer version is reported by the notice dialog alone. If that dialog doesn't exist, the
    // check's messages are shown instead.
    if (check.Result == TVersionCheckOnDemand::Outcome::Newer && NewVersiondialog) {
        NewVersiondialog->setWindowTitle(ButtonCheckforNewVersion->text());
        NewVersiondialog->ShowNotice(check.Notice, ProgramFolder, true);
        return;
    }
    // This changes just the caption of the notice dialog, without opening it; the messages still
    // follow.
    if (check.Result == TVersionCheckOnDemand::Outcome::Latest && NewVersiondialog)
        NewVersiondialog->setWindowTitle(check.LatestCaption);
    for (const QString &message : check.Messages)
        MessageDialogs::Show(this, MessageDialogs::Kind::Information,
                             QApplication::applicationDisplayName(), message);
}

void TSettings::FitButtonCaption(QPushButton *button)
{
    // Measured without the key marks, since counting the ampersands would make a caption look
    // wider than it is drawn.
    const int captionWidth =
        QFontMetrics(button->font()).horizontalAdvance(shownCaption(button->text()));
    // A centred caption that is too wide loses both ends; aligned left it keeps its beginning. A
    // caption exactly as wide as the button stays centred.
    if (captionWidth > button->width())
        button->setStyleSheet(QStringLiteral("text-align: left;"));
}

bool TSettings::CaptionLeftAligned(const QPushButton *button)
{
    // Looks for the very text that FitButtonCaption writes, space included, so the two strings
    // must be changed together.
    return button->styleSheet().contains(QLatin1String("text-align: left"));
}

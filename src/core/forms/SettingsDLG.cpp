#include "core/forms/SettingsDLG.h"

#include "platform/SystemInfo.h"
#include "platform/forms/NamedWidget.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyle>

namespace {
template <typename T, typename... Args> T *named(QWidget *parent, const char *name, Args &&...args)
{
    T *w = new T(std::forward<Args>(args)..., parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// Wider than the original's 457 pixels: this desktop's faces run wider than its own.
constexpr int kClientWidth = 540;
constexpr int kGroupLeft = 8;
constexpr int kGroupWidth = kClientWidth - 2 * kGroupLeft;
constexpr int kGroupGap = 5;

// The caption of a button as shown: "&&" is a literal "&", a single "&" marks a key.
QString shownCaption(const QString &caption)
{
    QString shown;
    for (qsizetype i = 0; i < caption.size(); ++i) {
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
    QFont f;
    // Where the designed face is missing, a face of the same narrow build keeps the captions.
    f.setFamilies({QStringLiteral("Trebuchet MS"), QStringLiteral("Liberation Sans"),
                   QStringLiteral("Arial")});
    f.setPixelSize(13);
    setFont(f);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);

    GroupBoxOfflineFiles = NewNamed<QGroupBox>(
        this, "GroupBoxOfflineFiles",
        QStringLiteral("Offline Files: Boost Performance Without Internet Dependence"));
    GroupBoxOfflineFiles->setGeometry(kGroupLeft, 8, kGroupWidth, 92);
    ButtonOfflinePictures = NewNamed<QPushButton>(GroupBoxOfflineFiles, "ButtonOfflinePictures",
                                                  QStringLiteral("Photo&&Symbol"));
    ButtonOfflineDocumentation = NewNamed<QPushButton>(
        GroupBoxOfflineFiles, "ButtonOfflineDocumentation", QStringLiteral("Catalog-PDFs"));
    ButtonOfflineDatasheets = NewNamed<QPushButton>(GroupBoxOfflineFiles, "ButtonOfflineDatasheets",
                                                    QStringLiteral("Datasheets"));
    ButtonOfflineOperatingInstructions =
        NewNamed<QPushButton>(GroupBoxOfflineFiles, "ButtonOfflineOperatingInstructions",
                              QStringLiteral("OperatingInstr."));
    {
        int x = 10;
        for (QPushButton *b : {ButtonOfflinePictures, ButtonOfflineDocumentation,
                               ButtonOfflineDatasheets, ButtonOfflineOperatingInstructions}) {
            b->setGeometry(x, 22, (kGroupWidth - 20 - 3 * 7) / 4, 27);
            x += (kGroupWidth - 20 - 3 * 7) / 4 + 7;
        }
    }
    LabelOfflineUsage = NewNamed<QLabel>(
        GroupBoxOfflineFiles, "LabelOfflineUsage",
        QStringLiteral("Offline files are downloaded from the download server and copied "
                       "next to the program."));
    LabelOfflineUsage->setWordWrap(true);
    LabelOfflineUsage->setGeometry(10, 54, kGroupWidth - 20, 32);

    GroupBoxMatchCode = NewNamed<QGroupBox>(this, "GroupBoxMatchCode", QString());
    GroupBoxMatchCode->resize(kGroupWidth, 72);
    Label7 = NewNamed<QLabel>(GroupBoxMatchCode, "Label7", QString());
    Label7->setGeometry(10, 16, kGroupWidth - 20, 17);
    CheckBoxMatchcode =
        NewNamed<QCheckBox>(GroupBoxMatchCode, "CheckBoxMatchcode", QStringLiteral("MC"));
    CheckBoxMatchcode->setGeometry(10, 34, kGroupWidth - 20, 17);
    CBLiveIDCodeSearch = NewNamed<QCheckBox>(GroupBoxMatchCode, "CBLiveIDCodeSearch", QString());
    CBLiveIDCodeSearch->setGeometry(10, 52, kGroupWidth - 20, 17);
    CBLiveIDCodeSearch->setChecked(true);

    GroupBoxProductRange =
        NewNamed<QGroupBox>(this, "GroupBoxProductRange", QStringLiteral("Product Range"));
    GroupBoxProductRange->resize(kGroupWidth, 112);
    {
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
        for (int i = 0; i < buttons.size(); ++i) {
            group->addButton(buttons[i]);
            constexpr int columnLeft[] = {10, 205, 360};
            constexpr int columnWidth[] = {190, 150, 165};
            buttons[i]->setGeometry(columnLeft[i % 3], 20 + (i / 3) * 22, columnWidth[i % 3], 20);
        }
        for (QRadioButton *b : buttons.mid(0, 9))
            connect(b, &QRadioButton::pressed, this, &TSettings::WWMouseDown);
        LabelHint = NewNamed<QLabel>(GroupBoxProductRange, "LabelHint",
                                     QStringLiteral("Restart application to apply changes"));
        LabelHint->setGeometry(150, 88, kGroupWidth - 160, 17);
        LabelHint->hide();
    }

    GroupBoxLanguageSettings =
        NewNamed<QGroupBox>(this, "GroupBoxLanguageSettings", QStringLiteral("Language Settings"));
    GroupBoxLanguageSettings->resize(kGroupWidth, 52);
    LanguageCB_Settings = NewNamed<QComboBox>(GroupBoxLanguageSettings, "LanguageCB_Settings");
    LanguageCB_Settings->setGeometry(10, 20, 220, 24);
    LanguageCB_Settings->setMaxVisibleItems(40);
    OverwriteLanguage = NewNamed<QCheckBox>(GroupBoxLanguageSettings, "OverwriteLanguage",
                                            QStringLiteral("ignore"));
    OverwriteLanguage->setGeometry(240, 22, kGroupWidth - 250, 20);
    connect(OverwriteLanguage, &QCheckBox::toggled, this, [this] { OverwriteLanguageClick(); });

    GroupBox_ShopLink = NewNamed<QGroupBox>(this, "GroupBox_ShopLink",
                                            QStringLiteral("Add to Online Basket Link Target"));
    GroupBox_ShopLink->resize(kGroupWidth, kShopLinkHeight);
    RB_OLS =
        NewNamed<QRadioButton>(GroupBox_ShopLink, "RB_OLS", QStringLiteral("Online Shop (Quobel)"));
    RB_OLS->setGeometry(10, 20, 200, 20);
    RB_CPQ = NewNamed<QRadioButton>(GroupBox_ShopLink, "RB_CPQ", QStringLiteral("CPQ"));
    RB_CPQ->setGeometry(220, 20, 200, 20);
    RB_OLS->setChecked(true);

    GroupBox_PL_Alignment = NewNamed<QGroupBox>(this, "GroupBox_PL_Alignment", QString());
    GroupBox_PL_Alignment->resize(kGroupWidth, 78);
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
        const char *const images[] = {"Image2", "Image4", "Image5", "Image6", "Image7", "Image8"};
        QRadioButton *const buttons[] = {PL_BOTTOM, PL_TOP,  PL_LEFT,
                                         PL_RIGHT,  PL_NONE, PL_INTEGRATED};
        for (int i = 0; i < 6; ++i) {
            PL_Images[i] = NewNamed<QLabel>(GroupBox_PL_Alignment, images[i]);
            PL_Images[i]->setFrameShape(QFrame::Box);
            const int step = (kGroupWidth - 20) / 6;
            PL_Images[i]->setGeometry(10 + i * step, 16, 36, 26);
            buttons[i]->setGeometry(10 + i * step, 48, step, 20);
        }
    }

    CheckBoxStayOnTop = NewNamed<QCheckBox>(this, "CheckBoxStayOnTop", QString());
    SpinEditMaxHistoryItems = NewNamed<QSpinBox>(this, "SpinEditMaxHistoryItems");
    SpinEditMaxHistoryItems->setRange(0, 99);
    SpinEditMaxHistoryItems->setValue(10);
    SpinEditMaxPhotoWidth = NewNamed<QSpinBox>(this, "SpinEditMaxPhotoWidth");
    SpinEditMaxPhotoWidth->setRange(150, 750);
    SpinEditMaxPhotoWidth->setSingleStep(10);
    SpinEditMaxPhotoWidth->setValue(300);
    CBBrowser = NewNamed<QComboBox>(this, "CBBrowser");
    CBBrowser->addItems({QStringLiteral("SYSTEM"), QStringLiteral("Firefox"),
                         QStringLiteral("Chrome"), QStringLiteral("Int. Explorer"),
                         QStringLiteral("Edge")});
    CheckBoxButtonsWithText =
        NewNamed<QCheckBox>(this, "CheckBoxButtonsWithText", QStringLiteral("Buttons with Text"));
    CheckBox_ShowTreePicPopup = NewNamed<QCheckBox>(this, "CheckBox_ShowTreePicPopup", QString());
    CheckBox_ZAR_Copy = NewNamed<QCheckBox>(this, "CheckBox_ZAR_Copy", QStringLiteral("ZAR Copy"));
    ButtonCheckforNewVersion = NewNamed<QPushButton>(this, "ButtonCheckforNewVersion",
                                                     QStringLiteral("Check for New Version now"));
    ButtonOK = NewNamed<QPushButton>(this, "ButtonOK", QStringLiteral("OK"));
    ButtonOK->setDefault(true);
    connect(ButtonOK, &QPushButton::clicked, this, &QDialog::accept);

    CheckBoxOutdatedProducts = NewNamed<QCheckBox>(this, "CheckBoxOutdatedProducts", QString());
    CheckBoxOutdatedProducts->hide();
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

    StackGroups();
}

QString TSettings::GetFileVersionText()
{
    return SystemInfo::ExeVersionText();
}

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
    for (int r = 2; r <= 10; ++r) {
        if (ProductRangeButton(r)->isChecked())
            return r;
    }
    return 0;
}

int TSettings::CaptionHeight() const
{
    return style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
}

void TSettings::StackGroups()
{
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
    setFixedSize(kClientWidth, h - CaptionHeight());
    ButtonOK->setGeometry(kClientWidth - 85, height() - 25 - 10, 75, 25);

    CheckBoxStayOnTop->setGeometry(16, h - 160, 170, 18);
    SpinEditMaxHistoryItems->setGeometry(190, h - 160, 70, 20);
    CBBrowser->setGeometry(kClientWidth - 180, h - 160, 165, 22);
    SpinEditMaxPhotoWidth->setGeometry(190, SpinEditMaxHistoryItems->geometry().bottom() + 1 + 2,
                                       70, 20);
    CheckBoxButtonsWithText->setGeometry(16, h - 140, 170, 18);
    CheckBox_ShowTreePicPopup->setGeometry(16, h - 120, kClientWidth - 210, 18);
    CheckBox_ZAR_Copy->setGeometry(16, h - 100, 170, 18);
    ButtonCheckforNewVersion->setGeometry(kClientWidth - 195, h - 100, 180, 25);
    LabelUserDomain->setGeometry(190, h - 90, 100, 15);
    LabelUserID->setGeometry(190, h - 75, 100, 15);
    LabelWindowsLanguageID->setGeometry(190, h - 60, 100, 15);
    LabelVersion->setGeometry(16, h - 75, 160, 15);
}

void TSettings::showEvent(QShowEvent *event)
{
    FormShow();
    QDialog::showEvent(event);
}

void TSettings::FormShow()
{
    OverwriteLanguageClick();
    for (QPushButton *b :
         {ButtonOfflineDocumentation, ButtonOfflineDatasheets, ButtonOfflineOperatingInstructions})
        FitButtonCaption(b);
}

void TSettings::OverwriteLanguageClick()
{
    LanguageCB_Settings->setEnabled(OverwriteLanguage->isChecked());
}

void TSettings::WWMouseDown()
{
    LabelHint->show();
}

void TSettings::FitButtonCaption(QPushButton *button)
{
    const int captionWidth =
        QFontMetrics(button->font()).horizontalAdvance(shownCaption(button->text()));
    if (captionWidth > button->width())
        button->setStyleSheet(QStringLiteral("text-align: left;"));
}

bool TSettings::CaptionLeftAligned(const QPushButton *button)
{
    return button->styleSheet().contains(QLatin1String("text-align: left"));
}

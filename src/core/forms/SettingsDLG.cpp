#include "core/forms/SettingsDLG.h"

#include "platform/SystemInfo.h"
#include "platform/forms/NamedWidget.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

TSettings::TSettings(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Settings"));
    setWindowTitle(QStringLiteral("Settings"));
    auto *root = new QVBoxLayout(this);

    GroupBoxOfflineFiles = NewNamed<QGroupBox>(
        this, "GroupBoxOfflineFiles",
        QStringLiteral("Offline Files: Boost Performance Without Internet Dependence"));
    {
        auto *l = new QGridLayout(GroupBoxOfflineFiles);
        ButtonOfflinePictures = NewNamed<QPushButton>(GroupBoxOfflineFiles, "ButtonOfflinePictures",
                                                      QStringLiteral("Photo&&Symbol"));
        ButtonOfflineDocumentation = NewNamed<QPushButton>(
            GroupBoxOfflineFiles, "ButtonOfflineDocumentation", QStringLiteral("Catalog-PDFs"));
        ButtonOfflineDatasheets = NewNamed<QPushButton>(
            GroupBoxOfflineFiles, "ButtonOfflineDatasheets", QStringLiteral("Datasheets"));
        ButtonOfflineOperatingInstructions =
            NewNamed<QPushButton>(GroupBoxOfflineFiles, "ButtonOfflineOperatingInstructions",
                                  QStringLiteral("OperatingInstr."));
        LabelOfflineUsage = NewNamed<QLabel>(
            GroupBoxOfflineFiles, "LabelOfflineUsage",
            QStringLiteral("Offline files are downloaded from the download server and copied "
                           "next to the program."));
        LabelOfflineUsage->setWordWrap(true);
        l->addWidget(ButtonOfflinePictures, 0, 0);
        l->addWidget(ButtonOfflineDocumentation, 0, 1);
        l->addWidget(ButtonOfflineDatasheets, 0, 2);
        l->addWidget(ButtonOfflineOperatingInstructions, 0, 3);
        l->addWidget(LabelOfflineUsage, 1, 0, 1, 4);
    }
    root->addWidget(GroupBoxOfflineFiles);

    GroupBoxMatchCode = NewNamed<QGroupBox>(this, "GroupBoxMatchCode", QString());
    {
        auto *l = new QVBoxLayout(GroupBoxMatchCode);
        Label7 = NewNamed<QLabel>(GroupBoxMatchCode, "Label7", QString());
        CheckBoxMatchcode =
            NewNamed<QCheckBox>(GroupBoxMatchCode, "CheckBoxMatchcode", QStringLiteral("MC"));
        CBLiveIDCodeSearch =
            NewNamed<QCheckBox>(GroupBoxMatchCode, "CBLiveIDCodeSearch", QString());
        CBLiveIDCodeSearch->setChecked(true);
        l->addWidget(Label7);
        l->addWidget(CheckBoxMatchcode);
        l->addWidget(CBLiveIDCodeSearch);
    }
    root->addWidget(GroupBoxMatchCode);

    GroupBoxProductRange =
        NewNamed<QGroupBox>(this, "GroupBoxProductRange", QStringLiteral("Product Range"));
    {
        auto *l = new QGridLayout(GroupBoxProductRange);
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
        LabelHint = NewNamed<QLabel>(GroupBoxProductRange, "LabelHint",
                                     QStringLiteral("Restart application to apply changes"));
        LabelHint->hide();
        const QList<QRadioButton *> buttons = {WW,     PR_DACH, PR_EMEA, PR_IN,  PR_GCN,
                                               PR_NAM, PR_NAS,  PR_SAM,  PR_SEA, RBLimited};
        for (int i = 0; i < buttons.size(); ++i) {
            group->addButton(buttons[i]);
            l->addWidget(buttons[i], i / 3, i % 3);
        }
        l->addWidget(LabelHint, 4, 0, 1, 3);
    }
    root->addWidget(GroupBoxProductRange);

    GroupBoxLanguageSettings =
        NewNamed<QGroupBox>(this, "GroupBoxLanguageSettings", QStringLiteral("Language Settings"));
    {
        auto *l = new QHBoxLayout(GroupBoxLanguageSettings);
        LanguageCB_Settings = NewNamed<QComboBox>(GroupBoxLanguageSettings, "LanguageCB_Settings");
        OverwriteLanguage = NewNamed<QCheckBox>(GroupBoxLanguageSettings, "OverwriteLanguage",
                                                QStringLiteral("ignore"));
        connect(OverwriteLanguage, &QCheckBox::toggled, this, [this] { OverwriteLanguageClick(); });
        l->addWidget(LanguageCB_Settings, 1);
        l->addWidget(OverwriteLanguage);
    }
    root->addWidget(GroupBoxLanguageSettings);

    GroupBox_ShopLink = NewNamed<QGroupBox>(this, "GroupBox_ShopLink",
                                            QStringLiteral("Add to Online Basket Link Target"));
    {
        auto *l = new QHBoxLayout(GroupBox_ShopLink);
        RB_OLS = NewNamed<QRadioButton>(GroupBox_ShopLink, "RB_OLS",
                                        QStringLiteral("Online Shop (Quobel)"));
        RB_CPQ = NewNamed<QRadioButton>(GroupBox_ShopLink, "RB_CPQ", QStringLiteral("CPQ"));
        RB_OLS->setChecked(true);
        l->addWidget(RB_OLS);
        l->addWidget(RB_CPQ);
    }
    root->addWidget(GroupBox_ShopLink);

    GroupBox_PL_Alignment = NewNamed<QGroupBox>(this, "GroupBox_PL_Alignment", QString());
    {
        auto *l = new QGridLayout(GroupBox_PL_Alignment);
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
        const QList<QRadioButton *> buttons = {PL_BOTTOM, PL_TOP,  PL_LEFT,
                                               PL_RIGHT,  PL_NONE, PL_INTEGRATED};
        for (int i = 0; i < buttons.size(); ++i)
            l->addWidget(buttons[i], i / 3, i % 3);
    }
    root->addWidget(GroupBox_PL_Alignment);

    auto *options = new QGridLayout;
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
    connect(ButtonOK, &QPushButton::clicked, this, &QDialog::accept);
    options->addWidget(CheckBoxStayOnTop, 0, 0);
    options->addWidget(SpinEditMaxHistoryItems, 0, 1);
    options->addWidget(CBBrowser, 0, 2);
    options->addWidget(SpinEditMaxPhotoWidth, 1, 1);
    options->addWidget(CheckBoxButtonsWithText, 2, 0);
    options->addWidget(CheckBox_ShowTreePicPopup, 3, 0);
    options->addWidget(CheckBox_ZAR_Copy, 4, 0);
    options->addWidget(ButtonCheckforNewVersion, 4, 2);
    root->addLayout(options);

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
    root->addWidget(LabelUserDomain);
    root->addWidget(LabelUserID);
    root->addWidget(LabelWindowsLanguageID);
    root->addWidget(LabelVersion);
    root->addWidget(ButtonOK, 0, Qt::AlignRight);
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
    return 2;
}

void TSettings::OverwriteLanguageClick()
{
    LanguageCB_Settings->setEnabled(OverwriteLanguage->isChecked());
}

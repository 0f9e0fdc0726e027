#pragma once

#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

// The settings dialog. Its controls hold the option values that the rest of the program
// reads directly; the settings store keeps them between runs.
class TSettings : public QDialog
{
    Q_OBJECT

public:
    explicit TSettings(QWidget *parent = nullptr);

    // The executable's version text ("2026.12").
    static QString GetFileVersionText();

    QGroupBox *GroupBoxOfflineFiles;
    QPushButton *ButtonOfflinePictures;
    QPushButton *ButtonOfflineDocumentation;
    QPushButton *ButtonOfflineDatasheets;
    QPushButton *ButtonOfflineOperatingInstructions;
    QLabel *LabelOfflineUsage;

    QGroupBox *GroupBoxMatchCode;
    QLabel *Label7;
    QCheckBox *CheckBoxMatchcode;
    QCheckBox *CBLiveIDCodeSearch;

    QGroupBox *GroupBoxProductRange;
    QRadioButton *WW;
    QRadioButton *PR_DACH;
    QRadioButton *PR_EMEA;
    QRadioButton *PR_IN;
    QRadioButton *PR_GCN;
    QRadioButton *PR_NAM;
    QRadioButton *PR_NAS;
    QRadioButton *PR_SAM;
    QRadioButton *PR_SEA;
    QRadioButton *RBLimited;
    QLabel *LabelHint;

    QGroupBox *GroupBoxLanguageSettings;
    QComboBox *LanguageCB_Settings;
    QCheckBox *OverwriteLanguage;

    QGroupBox *GroupBox_ShopLink;
    QRadioButton *RB_OLS;
    QRadioButton *RB_CPQ;

    QGroupBox *GroupBox_PL_Alignment;
    QRadioButton *PL_BOTTOM;
    QRadioButton *PL_TOP;
    QRadioButton *PL_LEFT;
    QRadioButton *PL_RIGHT;
    QRadioButton *PL_NONE;
    QRadioButton *PL_INTEGRATED;

    QCheckBox *CheckBoxStayOnTop;
    QSpinBox *SpinEditMaxHistoryItems;
    QSpinBox *SpinEditMaxPhotoWidth;
    QComboBox *CBBrowser;
    QCheckBox *CheckBoxButtonsWithText;
    QCheckBox *CheckBox_ShowTreePicPopup;
    QCheckBox *CheckBox_ZAR_Copy;
    QPushButton *ButtonCheckforNewVersion;
    QPushButton *ButtonOK;

    // Hidden, never shown: stored options without a visible control.
    QCheckBox *CheckBoxOutdatedProducts;
    std::array<QCheckBox *, 9> CB900x; // CB9000 .. CB9008

    QLabel *LabelWindowsLanguageID;
    QLabel *LabelUserID;
    QLabel *LabelUserDomain;
    QLabel *LabelVersion;

    // The product-range buttons in range-number order 2..10.
    QRadioButton *ProductRangeButton(int range) const;
    // The range number (2..10) of the checked button; 2 when none is checked.
    int CheckedProductRange() const;

    void OverwriteLanguageClick();
};

#pragma once

#include "core/VersionCheck.h"

#include <QDialog>
#include <QFont>
#include <QSize>
#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

// The settings dialog. Its controls hold the option values that the rest of the program
// reads directly; the settings store keeps them between runs. Controls are placed by
// position, as the opening stacks the groups and lays out the rows below them.
class TSettings : public QDialog
{
    Q_OBJECT

public:
    explicit TSettings(QWidget *parent = nullptr);

    // The executable's version text ("2026.12").
    static QString GetFileVersionText();

    // The running program's version, set when the dialog is made.
    QString FInstalledVersion;
    // The version service's last answer; "-1" for none.
    QString FOnlineVersion = QStringLiteral("-1");
    // "You are already running the latest version" in the language shown.
    QString FLatestVersionText;
    // The version service of the main window's web base, asked at once with the hourglass
    // (the windows keep repainting; Esc leaves the query and throws ECallAbandoned).
    TOnlineVersion GetOnlineVersion() const;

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
    std::array<QLabel *, 6> PL_Images; // Image2, Image4 .. Image8

    QCheckBox *CheckBoxStayOnTop;
    QSpinBox *SpinEditMaxHistoryItems;
    QSpinBox *SpinEditMaxPhotoWidth;
    QComboBox *CBBrowser;
    // Captions of the two spin boxes and the browser box.
    QLabel *LabelMaxHistoryItems;
    QLabel *LabelMaxPhotoWidth;
    QLabel *LabelBrowser;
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
    // The range number (2..10) of the checked button; 0 when none is checked.
    int CheckedProductRange() const;

    // Design height of the add-to-basket group (the opening sets 0 to hide it).
    static constexpr int kShopLinkHeight = 46;
    // The system caption height that the dialog's height counts in.
    int CaptionHeight() const;
    // Sizes the controls to their captions, stacks the groups 5 pixels apart and lays out
    // the dialog below the last one.
    void StackGroups();
    static constexpr QSize kPlacementPictureSize{40, 28};

    void FormShow();
    void OverwriteLanguageClick();
    // A product-range button was pressed: the range applies after a restart.
    void WWMouseDown();
    // The main window's checks of the four offline packages.
    void ButtonOfflinePicturesClick();
    void ButtonOfflineDocumentationClick();
    void ButtonOfflineDatasheetsClick();
    void ButtonOfflineOperatingInstructionsClick();
    // Asks the version service at once whether a newer release exists: the new-version
    // window for a newer one, a message otherwise.
    void ButtonCheckforNewVersionClick();

    // Left-aligns a button's caption when it is wider than the button, so that its start
    // stays readable.
    static void FitButtonCaption(QPushButton *button);
    static bool CaptionLeftAligned(const QPushButton *button);

protected:
    void showEvent(QShowEvent *event) override;

private:
    static constexpr int kSpinBoxWidth = 64;
    static constexpr int kBrowserBoxWidth = 130;
    // Left edges of the middle (spin boxes) and right (browser) columns of the bottom rows.
    struct BottomColumns
    {
        int middle = 0;
        int right = 0;
    };

    // The dialog's own face, set on the dialog when it is first laid out or shown.
    void ApplyDialogFont();
    QFont FDialogFont;
    bool FDialogFontApplied = false;

    int FittingClientWidth() const;
    int ProductRangeColumnWidth(int column) const;
    int LanguageBoxWidth() const;
    int CheckButtonWidth() const;
    int PlacementColumnWidth(int i) const;
    BottomColumns bottomColumns() const;
    void LayoutOfflineFiles(int groupWidth);
    void LayoutMatchCode(int groupWidth);
    void LayoutProductRange(int groupWidth);
    void LayoutLanguage(int groupWidth);
    void LayoutShopLink(int groupWidth);
    void LayoutPlacement(int groupWidth);
    void LayoutBottomRows(int h);
};

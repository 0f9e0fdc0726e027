#pragma once

#include <QDialog>
#include <array>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QListWidget;
class QPushButton;

// The export options dialog of the parts lists, shared by the formatted copy and the
// workbook export: the columns in the user's order and their selection, the pictures, the
// link kinds and their additional languages, the table options and, for the workbook, the
// lists to export. The main window fills the column and link lists at its first activation
// and keeps every option in the settings; each caller sets captions and shows or hides the
// option groups before it shows the dialog, and reads the options after it closed.
//
// The dialog only keeps its options consistent. Its rules run when the user clicks a box
// (a box set by the program runs none; the settings loader runs them itself).
class TExportForm : public QDialog
{
    Q_OBJECT

public:
    explicit TExportForm(QWidget *parent = nullptr);

    // The results of its three buttons; closing it otherwise rejects it (0).
    static constexpr int kResultCopy = 1;
    static constexpr int kResultWord = 4;
    static constexpr int kResultOutlook = 12;

    // The four additional link languages: item text (ending with a tab) and path.
    static constexpr int kLinkLanguages = 24;
    static QString LinkLanguageText(int index);
    static QString LinkLanguagePath(int index);

    // The width of the dialog, never narrower than its visible options need.
    void SetClientWidth(int width);
    // Stays above `window` when that window stays above the others.
    void KeepAbove(const QWidget *window);
    // The OK button centred under the options, or at the right edge beside Word and
    // Outlook.
    void SetOkButtonCentred(bool centred);

    // --- rules ---------------------------------------------------------------------------
    void FormShow();
    // Checks "all" exactly when the columns at places 0 to 11, every link kind, the symbol
    // and the small photo are checked; runs no rule of that box.
    void CheckForSelection();
    // Every option takes the state, each without its rule.
    void SetAllCombosTo(bool state);
    static void SetCheckBox(QAbstractButton *box, bool state);
    void CheckBoxAllCheckedClick();
    void CBExportClick();
    void ButtonUpClick();
    void ButtonDownClick();
    void Anything_Clicked();
    void CB_AllLinksClick();
    void CBAddLinkLanguageClick();
    void CB_QuickDataClick();
    void CB_QuickData_SingleCellClick();
    void ImageAsLinkClick();
    void Label13Click();
    void CBPartslistClick();
    void CheckBoxAllInOneTabClick();
    void CheckBoxSelectAllClick();
    // The name-position boxes are offered exactly while "all in one" can be chosen.
    void ShowNamePositions();
    // The link entry toggled by a click on its text: unchecked and grayed become checked,
    // checked becomes unchecked. Nothing for a disabled entry or a row outside the list.
    void ToggleLinkItem(int row);

    // --- controls ------------------------------------------------------------------------
    QCheckBox *CB_Photo_BIG;
    QCheckBox *CB_Photo_SMALL;
    QCheckBox *CB_Symbol;
    QCheckBox *CB_AsLinks;
    QLabel *ImageAsLink;
    // Each entry carries its parts-list column (0..19) as Qt::UserRole.
    QListWidget *CBExport;
    QPushButton *ButtonUp;
    QPushButton *ButtonDown;
    QCheckBox *CB_QuickData;
    QCheckBox *CB_QuickData_SingleCell;
    QCheckBox *CBQRCodeTypeWanted;
    QCheckBox *CBQRCodePartNoWanted;
    QCheckBox *CBMultiLine;
    QCheckBox *CB_AllLinks;
    QListWidget *CBExportLinks;
    QCheckBox *CBQRCodeLinksWanted;
    QLabel *ImageQRCode;
    QLabel *LabelAddLangauge;
    std::array<QCheckBox *, 5> CBAddLinkLanguage{}; // 1..4
    std::array<QComboBox *, 5> AddLinkLanguage{};   // 1..4
    QListWidget *LB_LangQuobel;
    QCheckBox *CBTypeLink;
    QLabel *Image1;
    QCheckBox *CBWithTableHeader;
    QCheckBox *CBWithLineNumbers;
    QCheckBox *CB_ColourCodes;
    QLabel *Label13;
    QLabel *Label1;
    QLabel *LabelOutdatedProductLegendSmall;
    QCheckBox *CBSelItemsOnly;
    QCheckBox *CBBasketLink;
    QCheckBox *CheckBoxAllChecked;

    QGroupBox *GroupBoxSelAll4Export;
    std::array<QCheckBox *, 11> CBPartslist{}; // 1..10
    QCheckBox *CheckBoxSelectAll;
    QCheckBox *CheckBoxAllInOneTab;
    QLabel *LabelPartsListNames;
    QCheckBox *In_Column;
    QCheckBox *In_Row;

    QPushButton *ButtonWord;
    QPushButton *ButtonOutlook;
    QPushButton *ButtonExportOK;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void CreateOptions(QHBoxLayout *root);
    void CreatePartsListGroup(QHBoxLayout *root);
    void ConnectRules();
    int SelectedColumn() const;
    void MoveColumn(int from, int to);

    QHBoxLayout *m_buttons = nullptr;
};

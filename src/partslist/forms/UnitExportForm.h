#pragma once

#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

// The export options dialog of the parts lists: the columns in the user's order and their
// selection, the pictures, the link kinds and their additional languages, and the table
// options. The main window fills the column and link lists at its first activation and
// keeps every option in the settings.
class TExportForm : public QDialog
{
    Q_OBJECT

public:
    explicit TExportForm(QWidget *parent = nullptr);

    // The four additional link languages: item text (ending with a tab) and path.
    static constexpr int kLinkLanguages = 24;
    static QString LinkLanguageText(int index);
    static QString LinkLanguagePath(int index);

    QCheckBox *CB_Photo_BIG;
    QCheckBox *CB_Photo_SMALL;
    QCheckBox *CB_Symbol;
    QCheckBox *CB_AsLinks;
    // Each entry carries its parts-list column (0..19) as Qt::UserRole.
    QListWidget *CBExport;
    QCheckBox *CB_QuickData;
    QCheckBox *CB_QuickData_SingleCell;
    QCheckBox *CBQRCodeTypeWanted;
    QCheckBox *CBQRCodePartNoWanted;
    QCheckBox *CBMultiLine;
    QListWidget *CBExportLinks;
    QCheckBox *CBQRCodeLinksWanted;
    QLabel *LabelAddLangauge;
    std::array<QCheckBox *, 5> CBAddLinkLanguage{}; // 1..4
    std::array<QComboBox *, 5> AddLinkLanguage{};   // 1..4
    QListWidget *LB_LangQuobel;
    QCheckBox *CBTypeLink;
    QCheckBox *CBWithTableHeader;
    QCheckBox *CBWithLineNumbers;
    QCheckBox *CB_ColourCodes;
    QCheckBox *CBBasketLink;
    QPushButton *ButtonExportOK;

    // Rules that keep the options consistent; setting a box runs them as a click does.
    void CBAddLinkLanguageClick();
    void CB_QuickDataClick();
    void CB_QuickData_SingleCellClick();
};

#pragma once

#include <QDialog>
#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;

// The multi-export dialog: which columns, pictures and links a copy of several result rows
// (or of one article's complete information) carries, and where it goes: the copy button,
// Word or Outlook. Its caller sets the captions and the boxes offered before it shows it.
class TExportFormMulit : public QDialog
{
    Q_OBJECT

public:
    explicit TExportFormMulit(QWidget *parent = nullptr);

    // The results of its three buttons; closing it otherwise rejects it (0).
    static constexpr int kResultCopy = 1;
    static constexpr int kResultWord = 4;
    static constexpr int kResultOutlook = 12;

    // A click on the star label toggles its box; one on a colour label the colour codes.
    void LabelStarClick();
    void LabelGreenClick();

    QCheckBox *CB_PartNo;
    QCheckBox *CB_Type;
    QCheckBox *CB_Description;
    QCheckBox *CB_PackagingUnit;
    QCheckBox *CB_QuickData;
    std::array<QCheckBox *, 9> CB_AddInfoMulit; // CB_AddInfo1Mulit .. CB_AddInfo9Mulit
    QCheckBox *CB_Drawing;
    QCheckBox *CB_Symbol;
    QGroupBox *GroupBoxLinks;
    QCheckBox *CB_Doku;
    QCheckBox *CB_Manual;
    QCheckBox *CB_DataSheet;
    QCheckBox *CB_RelDataSheet;
    QCheckBox *CB_Acc;
    QCheckBox *CB_CAD;
    QCheckBox *CB_EPLAN;
    QCheckBox *CB_Spare;
    QCheckBox *CB_Add2Basket;
    QCheckBox *CBWithLineNumbers;
    QCheckBox *CB_ColourCodes;
    QLabel *LabelGreen;
    QLabel *LabelOrange;
    QLabel *LabelRed;
    QCheckBox *CB_Star;
    QLabel *LabelStar;
    QPushButton *ButtonOK;
    QPushButton *Button1; // Outlook
    QPushButton *Button2; // Word
};

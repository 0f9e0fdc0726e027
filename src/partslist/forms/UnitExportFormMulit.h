#pragma once

#include <QDialog>

#include <array>

class QCheckBox;

// The multi-export dialog: which columns a copy of several result rows carries.
class TExportFormMulit : public QDialog
{
    Q_OBJECT

public:
    explicit TExportFormMulit(QWidget *parent = nullptr);

    QCheckBox *CBWithLineNumbers;
    QCheckBox *CB_Star;
    QCheckBox *CB_ColourCodes;
    QCheckBox *CB_Type;
    QCheckBox *CB_PartNo;
    QCheckBox *CB_Description;
    QCheckBox *CB_Symbol;
    QCheckBox *CB_Drawing;
    QCheckBox *CB_Doku;
    QCheckBox *CB_Manual;
    QCheckBox *CB_DataSheet;
    QCheckBox *CB_Acc;
    QCheckBox *CB_CAD;
    QCheckBox *CB_Spare;
    QCheckBox *CB_Add2Basket;
    std::array<QCheckBox *, 9> CB_AddInfoMulit; // CB_AddInfo1Mulit .. CB_AddInfo9Mulit
    QCheckBox *CB_EPLAN;
    QCheckBox *CB_QuickData;
    QCheckBox *CB_PackagingUnit;
    QCheckBox *CB_RelDataSheet;
};

#include "partslist/forms/UnitExportFormMulit.h"

#include <QCheckBox>
#include <QGridLayout>

TExportFormMulit::TExportFormMulit(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ExportFormMulit"));
    auto *layout = new QGridLayout(this);
    int n = 0;
    const auto box = [&](const char *name, const char *caption) {
        auto *c = new QCheckBox(QString::fromLatin1(caption), this);
        c->setObjectName(QString::fromLatin1(name));
        layout->addWidget(c, n / 3, n % 3);
        ++n;
        return c;
    };
    CBWithLineNumbers = box("CBWithLineNumbers", "with line numbers");
    CB_Star = box("CB_Star", "*");
    CB_ColourCodes = box("CB_ColourCodes", "Colour codes");
    CB_Type = box("CB_Type", "Type");
    CB_PartNo = box("CB_PartNo", "Part no.");
    CB_Description = box("CB_Description", "Description");
    CB_Symbol = box("CB_Symbol", "Symbol");
    CB_Drawing = box("CB_Drawing", "Drawing");
    CB_Doku = box("CB_Doku", "Documentation");
    CB_Manual = box("CB_Manual", "Operating instruct.");
    CB_DataSheet = box("CB_DataSheet", "Data sheet");
    CB_Acc = box("CB_Acc", "Accessories");
    CB_CAD = box("CB_CAD", "CAD");
    CB_Spare = box("CB_Spare", "Spare parts");
    CB_Add2Basket = box("CB_Add2Basket", "Add to Online Basket");
    for (int k = 0; k < 9; ++k) {
        const QByteArray name = "CB_AddInfo" + QByteArray::number(k + 1) + "Mulit";
        CB_AddInfoMulit[k] = box(name.constData(), "");
    }
    CB_EPLAN = box("CB_EPLAN", "EPLAN");
    CB_QuickData = box("CB_QuickData", "data sheet values");
    CB_PackagingUnit = box("CB_PackagingUnit", "Packaging Unit");
    CB_RelDataSheet = box("CB_RelDataSheet", "Datasheet Product Reliability");
}

#include "partslist/forms/DrillTemp.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TDrillTempForm::TDrillTempForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DrillTempForm"));
    setWindowTitle(QStringLiteral("CAD"));
    auto *layout = new QVBoxLayout(this);
    CBDrillTemplate = new QRadioButton(QStringLiteral("Drill template"), this);
    CBDrillTemplate->setObjectName(QStringLiteral("CBDrillTemplate"));
    CBFullCAD = new QRadioButton(QStringLiteral("Full featured CAD model"), this);
    CBFullCAD->setObjectName(QStringLiteral("CBFullCAD"));
    CBFullCAD->setChecked(true);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // Named so that the language switch finds them.
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("ButtonOK"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("ButtonCancel"));
    // OK answers 1, Cancel anything else.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { done(1); });
    connect(buttons, &QDialogButtonBox::rejected, this, [this] { done(2); });
    layout->addWidget(CBDrillTemplate);
    layout->addWidget(CBFullCAD);
    layout->addWidget(buttons);
}

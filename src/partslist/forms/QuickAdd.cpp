#include "partslist/forms/QuickAdd.h"

#include "platform/forms/NamedWidget.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

TQuickAddForm::TQuickAddForm(QWidget *parent) : QDialog(parent, Qt::Dialog)
{
    setObjectName(QStringLiteral("QuickAddForm"));
    setWindowTitle(QStringLiteral("QuickAdd"));
    resize(360, 240);
    auto *layout = new QVBoxLayout(this);

    GroupBoxSeparator = NewNamed<QGroupBox>(this, "GroupBoxSeparator");
    GroupBoxSeparator->setTitle(QStringLiteral("Separator"));
    auto *separators = new QHBoxLayout(GroupBoxSeparator);
    RBTAB = NewNamed<QRadioButton>(GroupBoxSeparator, "RBTAB");
    RBTAB->setText(QStringLiteral("TAB"));
    RBSemicolon = NewNamed<QRadioButton>(GroupBoxSeparator, "RBSemicolon");
    RBSemicolon->setText(QStringLiteral("<;>"));
    separators->addWidget(RBTAB);
    separators->addWidget(RBSemicolon);
    RBTAB->setChecked(true);
    layout->addWidget(GroupBoxSeparator);

    auto *layouts = new QButtonGroup(this);
    RB1 = NewNamed<QRadioButton>(this, "RB1");
    RB2 = NewNamed<QRadioButton>(this, "RB2");
    PanelQC = NewNamed<QWidget>(this, "PanelQC");
    auto *customer = new QHBoxLayout(PanelQC);
    RB_CustPartNo = NewNamed<QRadioButton>(PanelQC, "RB_CustPartNo");
    customer->addWidget(RB_CustPartNo);
    for (QRadioButton *b : {RB1, RB2, RB_CustPartNo}) {
        layouts->addButton(b);
        b->setAccessibleName(b->objectName());
    }
    RB1->setChecked(true);
    layout->addWidget(RB1);
    layout->addWidget(RB2);
    layout->addWidget(PanelQC);
    // Offered only when the customer search keys are not typed directly.
    RB_CustPartNo->hide();
    PanelQC->hide();

    connect(RBTAB, &QRadioButton::toggled, this, [this] { RBChange(); });
}

void TQuickAddForm::RBChange()
{
    FSeparator = RBTAB->isChecked() ? QStringLiteral("\t") : QStringLiteral(";");
}

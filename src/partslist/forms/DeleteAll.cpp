/*
 * Shows ten check boxes for the parts lists, with one to set them all and one for resetting names.
 * The dialog empties nothing itself: it only ends as accepted or rejected, and the choices are
 * read from its check boxes, the lists through CBPartslist.
 */
#include "partslist/forms/DeleteAll.h"

#include "platform/forms/NamedWidget.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

// CustomizeWindowHint with only the title hint leaves the title bar without a close button.
TPartsListFormDeleteAllItems::TPartsListFormDeleteAllItems(QWidget *parent)
    : QDialog(parent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("PartsListFormDeleteAllItems"));
    setWindowTitle(QStringLiteral("Delete all items?"));
    setModal(true);
    auto *layout = new QVBoxLayout(this);

    GroupBoxDeleteAll = NewNamed<QGroupBox>(this, "GroupBoxDeleteAll");
    GroupBoxDeleteAll->setTitle(windowTitle());
    auto *grid = new QGridLayout(GroupBoxDeleteAll);
    // Each list's number decides its widget name, caption and grid cell: list 7 lands in row 1,
    // column 1, as 6 % 5 and 6 / 5 are both 1.
    for (int n = 1; n <= kLists; ++n) {
        const QByteArray name = "CBPartslist" + QByteArray::number(n);
        auto *box = NewNamed<QCheckBox>(GroupBoxDeleteAll, name.constData());
        box->setText(QStringLiteral("Parts list %1").arg(n));
        // Lists 1 to 5 on the left, 6 to 10 on the right.
        grid->addWidget(box, (n - 1) % 5, (n - 1) / 5);
        // Stored under n itself, so slot 0 stays null and CBPartslist must be called with 1 to 10.
        m_lists[static_cast<size_t>(n)] = box;
    }
    layout->addWidget(GroupBoxDeleteAll);

    CheckBoxSelectAll = NewNamed<QCheckBox>(this, "CheckBoxSelectAll");
    CheckBoxSelectAll->setText(QStringLiteral("Select all"));
    CheckBoxResetSelectedNames = NewNamed<QCheckBox>(this, "CheckBoxResetSelectedNames");
    CheckBoxResetSelectedNames->setText(QStringLiteral("Reset selected parts lists names"));
    layout->addWidget(CheckBoxSelectAll);
    layout->addWidget(CheckBoxResetSelectedNames);

    auto *buttons = new QDialogButtonBox(this);
    Button1 = NewNamed<QPushButton>(this, "Button1");
    Button1->setText(QStringLiteral("OK"));
    Button1->setDefault(true);
    ButtonCancel = NewNamed<QPushButton>(this, "ButtonCancel");
    ButtonCancel->setText(QStringLiteral("Cancel"));
    // The roles decide which signal of the button box a click raises, and so whether the dialog is
    // accepted or rejected.
    buttons->addButton(Button1, QDialogButtonBox::AcceptRole);
    buttons->addButton(ButtonCancel, QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Uses clicked, not toggled, so setting the box from code leaves the ten lists alone.
    connect(CheckBoxSelectAll, &QCheckBox::clicked, this, [this] { CheckBoxSelectAllClick(); });
}

void TPartsListFormDeleteAllItems::CheckBoxSelectAllClick()
{
    // Works one way only: changing a single list later does not change CheckBoxSelectAll.
    for (int n = 1; n <= kLists; ++n)
        CBPartslist(n)->setChecked(CheckBoxSelectAll->isChecked());
}

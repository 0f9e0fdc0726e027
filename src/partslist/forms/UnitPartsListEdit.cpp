/*
 * Builds the modal dialog for one row of a parts list and moves its seven texts in and out as one
 * RowEditor::TFields value. The form changes no row itself: the arrow, get-data and configure
 * buttons are passed on as signals, and OK accepts the dialog. The get-data buttons share their
 * enabled state between the text handlers, which switch them on, and DisableGetDataButtons, which
 * switches them off. A caller that fills the form and wants them off must therefore call SetFields
 * first and DisableGetDataButtons after it.
 */
#include "partslist/forms/UnitPartsListEdit.h"

#include "platform/DesignScale.h"
#include "platform/forms/AccessibleNames.h"
#include "platform/forms/NamedWidget.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

using RowEditor::Field;

namespace {

// The buddy must exist before its label, so the constructor creates the fields first.
QLabel *caption(QWidget *parent, const char *name, const QString &text, QLineEdit *buddy)
{
    auto *l = NewNamed<QLabel>(parent, name);
    l->setText(text);
    AccessibleNames::SetBuddy(l, buddy);
    return l;
}

// The button shows only an icon, so the hint serves both as the tooltip and as the name a screen
// reader announces.
QToolButton *pictureButton(QWidget *parent, const char *name, QStyle::StandardPixmap picture,
                           const QString &hint)
{
    auto *b = NewNamed<QToolButton>(parent, name);
    b->setIcon(parent->style()->standardIcon(picture));
    b->setToolTip(hint);
    b->setAccessibleName(hint);
    b->setAutoRaise(true);
    return b;
}

} // namespace

TPartsListEditForm::TPartsListEditForm(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("PartsListEditForm"));
    setModal(true);

    EditTableLineNo = NewNamed<QLineEdit>(this, "EditTableLineNo");
    EditTableLinePTN = NewNamed<QLineEdit>(this, "EditTableLinePTN");
    EditTableLineTYP = NewNamed<QLineEdit>(this, "EditTableLineTYP");
    EditTableLineDES = NewNamed<QLineEdit>(this, "EditTableLineDES");
    EditTableLineID1 = NewNamed<QLineEdit>(this, "EditTableLineID1");
    EditTableLineID2 = NewNamed<QLineEdit>(this, "EditTableLineID2");
    EditRemarks = NewNamed<QLineEdit>(this, "EditRemarks");
    LabelNo = caption(this, "LabelNo", QStringLiteral("x"), EditTableLineNo);
    LabelPTN = caption(this, "LabelPTN", QStringLiteral("PartNo"), EditTableLinePTN);
    LabelTYP = caption(this, "LabelTYP", QStringLiteral("Type"), EditTableLineTYP);
    LabelDES = caption(this, "LabelDES", QStringLiteral("des."), EditTableLineDES);
    LabelID1 = caption(this, "LabelID1", QStringLiteral("ID1"), EditTableLineID1);
    LabelID2 = caption(this, "LabelID2", QStringLiteral("ID2"), EditTableLineID2);
    LabelRemarks = caption(this, "LabelRemarks", QStringLiteral("Remarks"), EditRemarks);
    EditTableLineNo->setMaximumWidth(70);
    EditTableLineNo->setAlignment(Qt::AlignRight);

    BtnGetDataForPartNo = pictureButton(this, "BtnGetDataForPartNo", QStyle::SP_BrowserReload,
                                        QStringLiteral("Get data for part number"));
    BtnGetDataForType = pictureButton(this, "BtnGetDataForType", QStyle::SP_BrowserReload,
                                      QStringLiteral("Get data for type"));
    BtnConfigureAgain = pictureButton(this, "BtnConfigureAgain", QStyle::SP_FileDialogDetailedView,
                                      QStringLiteral("Configure again"));
    ButtonLeft = NewNamed<QPushButton>(this, "ButtonLeft");
    ButtonLeft->setText(QStringLiteral("<"));
    ButtonLeft->setAccessibleName(QStringLiteral("Previous row"));
    ButtonEditNextItem = NewNamed<QPushButton>(this, "ButtonEditNextItem");
    ButtonEditNextItem->setText(QStringLiteral(">"));
    ButtonEditNextItem->setAccessibleName(QStringLiteral("Next row"));
    ButtonOK = NewNamed<QPushButton>(this, "ButtonOK");
    ButtonOK->setText(QStringLiteral("OK"));
    // Push buttons inside a QDialog are auto-default unless told otherwise, and the dialog clicks
    // its default button on Enter. The tool buttons need no such step, as QToolButton has no
    // default state.
    for (QPushButton *b : {ButtonLeft, ButtonEditNextItem, ButtonOK}) {
        // Enter belongs to the fields.
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    ButtonLeft->setFixedWidth(DesignScale::Px(36));
    ButtonEditNextItem->setFixedWidth(DesignScale::Px(36));

    // Quantity, part number and type in the first row; the texts and codes below.
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);
    grid->addWidget(LabelNo, 0, 0);
    grid->addWidget(LabelPTN, 0, 1);
    grid->addWidget(LabelTYP, 0, 3);
    grid->addWidget(EditTableLineNo, 1, 0);
    // The field and its button share a nested row so that the button stays beside the field; the
    // stretch factor 1 gives the field the spare width.
    auto *partNo = new QHBoxLayout;
    partNo->setSpacing(1);
    partNo->addWidget(EditTableLinePTN, 1);
    partNo->addWidget(BtnGetDataForPartNo);
    grid->addLayout(partNo, 1, 1, 1, 2);
    auto *type = new QHBoxLayout;
    type->setSpacing(1);
    type->addWidget(EditTableLineTYP, 1);
    type->addWidget(BtnGetDataForType);
    grid->addLayout(type, 1, 3, 1, 2);
    grid->addWidget(LabelDES, 2, 0);
    grid->addWidget(EditTableLineDES, 2, 1, 1, 4);
    grid->addWidget(LabelID1, 3, 0);
    auto *codes = new QHBoxLayout;
    codes->setSpacing(6);
    // The factors 3 and 2 split what the label, button and gaps leave: of 500 pixels, ID1 takes
    // about 300 and ID2 about 200.
    codes->addWidget(EditTableLineID1, 3);
    codes->addSpacing(4);
    codes->addWidget(LabelID2);
    codes->addWidget(EditTableLineID2, 2);
    codes->addWidget(BtnConfigureAgain);
    grid->addLayout(codes, 3, 1, 1, 4);
    grid->addWidget(LabelRemarks, 4, 0);
    grid->addWidget(EditRemarks, 4, 1, 1, 4);
    // Columns 1 and 3 carry the part number and the type, so the type field gets about twice the
    // width of the part number when the dialog is widened.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 2);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(ButtonLeft);
    buttons->addWidget(ButtonEditNextItem);
    buttons->addStretch(1);
    buttons->addWidget(ButtonOK);

    // Constructed on the dialog, this becomes its layout and takes ownership of the grid and the
    // button row, so neither is deleted here.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 8, 10, 8);
    layout->addLayout(grid);
    // Extra height goes between the fields and the buttons, which stay at the bottom edge.
    layout->addStretch(1);
    layout->addLayout(buttons);

    // The fields in their order, then OK.
    QWidget *order[] = {EditTableLineNo,  EditTableLinePTN, EditTableLineTYP, EditTableLineDES,
                        EditTableLineID1, EditTableLineID2, EditRemarks,      ButtonOK};
    // Eight widgets give seven pairs; the condition on i + 1 keeps the last access inside the
    // array. OK is created after the other buttons, so without the last pair they would stand
    // between the remarks and OK.
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);
    for (QLineEdit *e : {EditTableLineNo, EditTableLinePTN, EditTableLineTYP, EditTableLineDES,
                         EditTableLineID1, EditTableLineID2, EditRemarks})
        e->installEventFilter(this);

    connect(ButtonOK, &QPushButton::clicked, this, &QDialog::accept);
    // Signal connected to signal: the form emits its own signal for the click, and the window that
    // listens does the work.
    connect(ButtonLeft, &QPushButton::clicked, this, &TPartsListEditForm::ButtonLeftClick);
    connect(ButtonEditNextItem, &QPushButton::clicked, this,
            &TPartsListEditForm::ButtonEditNextItemClick);
    connect(BtnGetDataForPartNo, &QToolButton::clicked, this,
            &TPartsListEditForm::BtnGetDataForPartNoClick);
    connect(BtnGetDataForType, &QToolButton::clicked, this,
            &TPartsListEditForm::BtnGetDataForTypeClick);
    connect(BtnConfigureAgain, &QToolButton::clicked, this,
            &TPartsListEditForm::BtnConfigureAgainClick);
    // textChanged also fires for setText, unlike textEdited, so filling the form from code enables
    // the button just as typing does.
    connect(EditTableLinePTN, &QLineEdit::textChanged, this,
            [this] { BtnGetDataForPartNo->setEnabled(true); });
    connect(EditTableLineTYP, &QLineEdit::textChanged, this,
            [this] { BtnGetDataForType->setEnabled(true); });
    // New buttons are enabled by default; here they start disabled until a text changes.
    DisableGetDataButtons();
    resize(532, 211);
    AccessibleNames::Apply(this);
}

// The switch has no default branch, so a compiler can warn when a new Field value is not handled
// here.
QLineEdit *TPartsListEditForm::Edit(Field field) const
{
    switch (field) {
    case Field::Quantity:
        return EditTableLineNo;
    case Field::PartNo:
        return EditTableLinePTN;
    case Field::Type:
        return EditTableLineTYP;
    case Field::Designation:
        return EditTableLineDES;
    case Field::ID1:
        return EditTableLineID1;
    case Field::ID2:
        return EditTableLineID2;
    case Field::Remarks:
        return EditRemarks;
    }
    // Reached only for a value outside the enumerators; callers such as FocusField then still get
    // a usable field instead of a null pointer.
    return EditTableLinePTN;
}

// The values are matched by position, so their order must follow the members of TFields; all seven
// are texts, and a swapped pair would compile unnoticed. They are returned as typed, neither
// trimmed nor checked, the quantity included.
RowEditor::TFields TPartsListEditForm::Fields() const
{
    return {EditTableLineNo->text(),  EditTableLinePTN->text(), EditTableLineTYP->text(),
            EditTableLineDES->text(), EditTableLineID1->text(), EditTableLineID2->text(),
            EditRemarks->text()};
}

// setText emits textChanged only when the text differs: a new part number with the same type
// enables just the first get-data button.
void TPartsListEditForm::SetFields(const RowEditor::TFields &f)
{
    EditTableLineNo->setText(f.Quantity);
    EditTableLinePTN->setText(f.PartNo);
    EditTableLineTYP->setText(f.Type);
    EditTableLineDES->setText(f.Designation);
    EditTableLineID1->setText(f.ID1);
    EditTableLineID2->setText(f.ID2);
    EditRemarks->setText(f.Remarks);
}

void TPartsListEditForm::FocusField(Field field)
{
    QLineEdit *e = Edit(field);
    e->setFocus(Qt::OtherFocusReason);
    e->selectAll();
}

void TPartsListEditForm::DisableGetDataButtons()
{
    BtnGetDataForPartNo->setEnabled(false);
    BtnGetDataForType->setEnabled(false);
}

bool TPartsListEditForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Follows the tab order set in the constructor: Enter in the quantity leads to the
            // part number, and Enter in the remarks leads to OK without pressing it.
            focusNextChild();
            // Consumes the key, so neither the line edit nor the dialog's own Enter handling sees
            // it.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

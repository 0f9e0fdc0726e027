/*
 * Builds the dialog for pasting part numbers and keeps its controls, example picture and Add
 * button in step. The radio buttons and check boxes hold the layout; Layout() reads it into a
 * value and SetLayout() writes one back. Changes flow one way: a radio button or the memo leads to
 * RBChange(), which rewrites texts and enabled states and ends in CB_Click(), which sets
 * visibility and the Add button. The m_applying flag silences both while SetLayout() is switching
 * several controls. The dialog adds nothing to a list itself; Add just accepts it.
 */
#include "partslist/forms/QuickAdd.h"

#include "platform/forms/AccessibleNames.h"
#include "platform/forms/NamedWidget.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// The parent owns the box while the layout only places it. They are separate arguments because the
// customer boxes belong to PanelQC and the others to the dialog.
QCheckBox *box(QWidget *parent, QBoxLayout *row, const char *name, const QString &text,
               bool checked)
{
    auto *b = NewNamed<QCheckBox>(parent, name);
    b->setText(text);
    b->setChecked(checked);
    row->addWidget(b);
    return b;
}

QHBoxLayout *row(QBoxLayout *into)
{
    auto *r = new QHBoxLayout;
    r->setSpacing(6);
    into->addLayout(r);
    return r;
}

// The hand cursor marks the label as clickable. Top alignment matters because the labels are
// columns of one picture: their first lines have to sit at the same height for the rows to line
// up.
QLabel *exampleLabel(QWidget *parent, QBoxLayout *into, const char *name)
{
    auto *l = NewNamed<QLabel>(parent, name);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setCursor(Qt::PointingHandCursor);
    into->addWidget(l, 0, Qt::AlignTop);
    return l;
}

// A text four times, one per line.
QString fourLines(const QString &text)
{
    // For ";" this gives ";\n;\n;\n;", one separator beside each of the four example lines.
    return QStringList(4, text).join(u'\n');
}

} // namespace

// The controls get their initial states before any signal is connected, so no handler runs on a
// half-built dialog. The RBChange() call near the end then brings labels and buttons into line
// once.
TQuickAddForm::TQuickAddForm(QWidget *parent) : QDialog(parent, Qt::Dialog)
{
    setObjectName(QStringLiteral("QuickAddForm"));
    setWindowTitle(QStringLiteral("QuickAdd"));
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);

    LabelHint = NewNamed<QLabel>(this, "LabelHint");
    LabelHint->setText(QStringLiteral("Simply paste your part numbers here"));
    layout->addWidget(LabelHint);

    auto *middle = row(layout);
    QuickAddMemo = NewNamed<QPlainTextEdit>(this, "QuickAddMemo");
    QuickAddMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    QuickAddMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QuickAddMemo->setAccessibleName(LabelHint->text());
    AccessibleNames::SetBuddy(LabelHint, QuickAddMemo);
    middle->addWidget(QuickAddMemo, 1);

    auto *choices = new QVBoxLayout;
    middle->addLayout(choices);
    GroupBoxSeparator = NewNamed<QGroupBox>(this, "GroupBoxSeparator");
    GroupBoxSeparator->setTitle(QStringLiteral("Separator"));
    // Both separator buttons have the group box as parent, which makes them exclusive among
    // themselves and independent of the layout buttons.
    auto *separators = new QHBoxLayout(GroupBoxSeparator);
    RBTAB = NewNamed<QRadioButton>(GroupBoxSeparator, "RBTAB");
    RBTAB->setText(QStringLiteral("TAB"));
    RBSemicolon = NewNamed<QRadioButton>(GroupBoxSeparator, "RBSemicolon");
    RBSemicolon->setText(QStringLiteral("<;>"));
    separators->addWidget(RBTAB);
    separators->addWidget(RBSemicolon);
    separators->addStretch(1);
    RBTAB->setChecked(true);
    choices->addWidget(GroupBoxSeparator);

    // Needed because the three layout buttons have different parents: RB_CustPartNo sits in
    // PanelQC, RB1 and RB2 in the dialog. Qt's automatic exclusiveness works per parent, so
    // without the group RB1 and RB_CustPartNo could both be checked.
    auto *layouts = new QButtonGroup(this);
    auto *first = row(choices);
    RB1 = NewNamed<QRadioButton>(this, "RB1");
    first->addWidget(RB1);
    QA_No = box(this, first, "QA_No", QStringLiteral("no."), true);
    QA_PartNo = box(this, first, "QA_PartNo", QStringLiteral("PartNo"), true);
    QA_Type = box(this, first, "QA_Type", QStringLiteral("Type / ID"), true);
    QA_Comment = box(this, first, "QA_Comment", QStringLiteral("Remarks"), false);
    first->addStretch(1);
    auto *second = row(choices);
    RB2 = NewNamed<QRadioButton>(this, "RB2");
    second->addWidget(RB2);
    QA_PartNo2 = box(this, second, "QA_PartNo2", QStringLiteral("PartNo"), true);
    QA_No2 = box(this, second, "QA_No2", QStringLiteral("no."), true);
    QA_Type2 = box(this, second, "QA_Type2", QStringLiteral("Type / ID"), true);
    QA_Comment2 = box(this, second, "QA_Comment2", QStringLiteral("Remarks"), false);
    second->addStretch(1);
    PanelQC = NewNamed<QWidget>(this, "PanelQC");
    QPalette yellow = PanelQC->palette();
    yellow.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0xC0));
    PanelQC->setPalette(yellow);
    PanelQC->setAutoFillBackground(true);
    auto *customer = new QHBoxLayout(PanelQC);
    customer->setContentsMargins(0, 2, 2, 2);
    RB_CustPartNo = NewNamed<QRadioButton>(PanelQC, "RB_CustPartNo");
    customer->addWidget(RB_CustPartNo);
    QC_No = box(PanelQC, customer, "QC_No", QStringLiteral("no."), false);
    QC_CustPartNo = box(PanelQC, customer, "QC_CustPartNo", QStringLiteral("CustPartNo"), true);
    customer->addStretch(1);
    choices->addWidget(PanelQC);
    for (QRadioButton *b : {RB1, RB2, RB_CustPartNo})
        layouts->addButton(b);
    RB1->setAccessibleName(QStringLiteral("Quantity first"));
    RB2->setAccessibleName(QStringLiteral("Part number first"));
    RB_CustPartNo->setAccessibleName(QStringLiteral("Customer part numbers"));
    RB1->setChecked(true);
    // The remark columns and the pause have no effect.
    QA_Comment->hide();
    QA_Comment2->hide();
    SpinEditPause = NewNamed<QSpinBox>(this, "SpinEditPause");
    SpinEditPause->setAccessibleName(QStringLiteral("Pause"));
    SpinEditPause->hide();
    // Offered only when the customer search keys are not typed directly.
    PanelQC->hide();

    auto *example = row(choices);
    LabelBeispiel = NewNamed<QLabel>(this, "LabelBeispiel");
    LabelBeispiel->setText(QStringLiteral("Example"));
    example->addWidget(LabelBeispiel);
    ButtonExample = NewNamed<QPushButton>(this, "ButtonExample");
    ButtonExample->setText(QStringLiteral("\u2193"));
    ButtonExample->setToolTip(QStringLiteral("Example"));
    ButtonExample->setAccessibleName(QStringLiteral("Example"));
    // In a dialog, push buttons are auto-default unless told otherwise, and Enter could then
    // trigger this one. Add is treated the same way.
    ButtonExample->setAutoDefault(false);
    example->addWidget(ButtonExample);
    example->addStretch(1);
    auto *picture = row(choices);
    picture->setSpacing(3);
    LabelNo1 = exampleLabel(this, picture, "LabelNo1");
    LabelNo2 = exampleLabel(this, picture, "LabelNo2");
    LabelPartNo1 = exampleLabel(this, picture, "LabelPartNo1");
    LabelPartNo2 = exampleLabel(this, picture, "LabelPartNo2");
    LabelType1 = exampleLabel(this, picture, "LabelType1");
    LabelType2 = exampleLabel(this, picture, "LabelType2");
    LabelType3 = exampleLabel(this, picture, "LabelType3");
    // The separator columns are coloured to stand apart from the data columns next to them.
    for (QLabel *l : {LabelNo2, LabelPartNo2, LabelType2})
        l->setStyleSheet(QStringLiteral("color: #1900D0;"));
    picture->addStretch(1);
    choices->addStretch(1);

    AddRecomAcc = NewNamed<QCheckBox>(this, "AddRecomAcc");
    AddRecomAcc->setText(
        QStringLiteral("add item with its recommended accessories (if available)*"));
    AddAllAcc = NewNamed<QCheckBox>(this, "AddAllAcc");
    AddAllAcc->setText(QStringLiteral(
        "add item with all its accessories (be careful, list can become huge quickly)*"));
    LabelHintAddRecAcc = NewNamed<QLabel>(this, "LabelHintAddRecAcc");
    LabelHintAddRecAcc->setText(
        QStringLiteral("* make sure to check quantities and delete unwanted accessories "));
    layout->addWidget(AddRecomAcc);
    layout->addWidget(AddAllAcc);
    layout->addWidget(LabelHintAddRecAcc);

    PanelBottom = NewNamed<QWidget>(this, "PanelBottom");
    auto *bottom = new QHBoxLayout(PanelBottom);
    bottom->setContentsMargins(0, 0, 0, 0);
    bottom->addStretch(1);
    ButtonAdd = NewNamed<QPushButton>(PanelBottom, "ButtonAdd");
    ButtonAdd->setText(QStringLiteral("Add"));
    ButtonAdd->setAutoDefault(false);
    // At the right edge of the bottom panel.
    bottom->addWidget(ButtonAdd);
    layout->addWidget(PanelBottom);

    resize(720, 420);

    // A switch emits toggled twice, from the button going off and from the one going on. Acting
    // only on the latter runs RBChange() once, when the new state is complete.
    for (QRadioButton *b : {RBTAB, RBSemicolon, RB1, RB2, RB_CustPartNo})
        connect(b, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                RBChange();
        });
    for (QCheckBox *b :
         {QA_No, QA_PartNo, QA_Type, QA_PartNo2, QA_No2, QA_Type2, QC_No, QC_CustPartNo})
        connect(b, &QCheckBox::toggled, this, [this] { CB_Click(); });
    connect(QuickAddMemo, &QPlainTextEdit::textChanged, this, [this] { QuickAddMemoChange(); });
    connect(ButtonExample, &QPushButton::clicked, this, [this] { ButtonExampleClick(); });
    // QLabel has no clicked signal, so clicks on the picture are caught in eventFilter().
    for (QLabel *l :
         {LabelNo1, LabelNo2, LabelPartNo1, LabelPartNo2, LabelType1, LabelType2, LabelType3})
        l->installEventFilter(this);
    // Text and choices stay in the controls, so Lines() and Layout() can still be read after the
    // dialog has closed.
    connect(ButtonAdd, &QPushButton::clicked, this, &QDialog::accept);
    // Must come after all widgets are created, as it writes to the labels, the boxes and, through
    // CB_Click(), the Add button.
    RBChange();
    AccessibleNames::Apply(this);
}

TQuickAddLayout TQuickAddForm::Layout() const
{
    TQuickAddLayout l;
    // Quantity first is the fallback when neither of the other two buttons is checked. The box
    // states below are read for all three layouts, including the disabled ones, so a round trip
    // through SetLayout() loses nothing.
    l.Layout = RB_CustPartNo->isChecked() ? TQuickAddLayout::Kind::CustomerPartNo
               : RB2->isChecked()         ? TQuickAddLayout::Kind::PartNoFirst
                                          : TQuickAddLayout::Kind::QuantityFirst;
    l.TabSeparator = RBTAB->isChecked();
    l.QA_No = QA_No->isChecked();
    l.QA_PartNo = QA_PartNo->isChecked();
    l.QA_Type = QA_Type->isChecked();
    l.QA_PartNo2 = QA_PartNo2->isChecked();
    l.QA_No2 = QA_No2->isChecked();
    l.QA_Type2 = QA_Type2->isChecked();
    l.QC_No = QC_No->isChecked();
    l.QC_CustPartNo = QC_CustPartNo->isChecked();
    return l;
}

void TQuickAddForm::SetLayout(const TQuickAddLayout &l)
{
    // Each setChecked below may emit toggled and call a handler. With the flag set these return at
    // once, so none works on a mixture of the old and new layout.
    m_applying = true;
    switch (l.Layout) {
    case TQuickAddLayout::Kind::QuantityFirst:
        RB1->setChecked(true);
        break;
    case TQuickAddLayout::Kind::PartNoFirst:
        RB2->setChecked(true);
        break;
    case TQuickAddLayout::Kind::CustomerPartNo:
        RB_CustPartNo->setChecked(true);
        break;
    }
    (l.TabSeparator ? RBTAB : RBSemicolon)->setChecked(true);
    QA_No->setChecked(l.QA_No);
    QA_PartNo->setChecked(l.QA_PartNo);
    QA_Type->setChecked(l.QA_Type);
    QA_PartNo2->setChecked(l.QA_PartNo2);
    QA_No2->setChecked(l.QA_No2);
    QA_Type2->setChecked(l.QA_Type2);
    QC_No->setChecked(l.QC_No);
    QC_CustPartNo->setChecked(l.QC_CustPartNo);
    // Cleared before the call, or RBChange() would return without doing anything. This one refresh
    // stands in for all those suppressed above.
    m_applying = false;
    RBChange();
}

// Splitting is left to QuickAdd::MemoLines, the same path for pasted, typed and example text.
QStringList TQuickAddForm::Lines() const
{
    return QuickAdd::MemoLines(QuickAddMemo->toPlainText());
}

void TQuickAddForm::RBChange()
{
    if (m_applying)
        return;
    FSeparator = RBTAB->isChecked() ? QStringLiteral("\t") : QStringLiteral(";");
    const QString mark = (RBTAB->isChecked() ? RBTAB : RBSemicolon)->text();
    // Three line breaks push the mark down to the fourth line. LabelType3 is built the same way,
    // so the separator and the order code stand beside each other in that row only.
    LabelType2->setText(QStringLiteral("\n\n\n") + mark);
    LabelNo2->setText(fourLines(mark));
    LabelPartNo2->setText(fourLines(mark));
    const bool first = RB1->isChecked();
    const bool second = RB2->isChecked();
    // Only the chosen layout's boxes can be changed. The others keep their check marks for when
    // their layout is chosen again.
    for (QCheckBox *b : {QA_No, QA_PartNo, QA_Type})
        b->setEnabled(first);
    for (QCheckBox *b : {QA_PartNo2, QA_No2, QA_Type2})
        b->setEnabled(second);
    for (QCheckBox *b : {QC_No, QC_CustPartNo})
        b->setEnabled(RB_CustPartNo->isChecked());
    const QuickAdd::TExampleColumns sample = QuickAdd::ExampleColumns();
    const QString quantities = sample.Quantities.join(u'\n');
    const QString partNos = sample.PartNos.join(u'\n');
    // The labels stay in place and swap contents: LabelNo1 is the left column, holding quantities
    // when RB1 is checked and part numbers otherwise, so also for customer part numbers.
    // LabelPartNo1 takes the other column.
    LabelNo1->setText(first ? quantities : partNos);
    LabelPartNo1->setText(first ? partNos : quantities);
    LabelType1->setText(sample.Types.join(u'\n'));
    LabelType3->setText(QStringLiteral("\n\n\n") + sample.OrderCode);
    // Runs last because visibility and the Add button depend on the new layout.
    CB_Click();
}

void TQuickAddForm::CB_Click()
{
    if (m_applying)
        return;
    const TQuickAddLayout layout = Layout();
    const QuickAdd::TExampleLabels shown = QuickAdd::ExampleLabels(layout);
    // As the two labels swap contents, their visibility has to swap too. With quantity first,
    // unticking the quantity hides LabelNo1; with the part number first it hides LabelPartNo1.
    LabelNo1->setVisible(shown.QuantityFirst ? shown.Quantity : shown.PartNo);
    LabelPartNo1->setVisible(shown.QuantityFirst ? shown.PartNo : shown.Quantity);
    LabelNo2->setVisible(shown.FirstSeparator);
    LabelPartNo2->setVisible(shown.SecondSeparator);
    for (QLabel *l : {LabelType1, LabelType2, LabelType3})
        l->setVisible(shown.Type);
    // One answer governs three controls: a layout that cannot be added offers no example either,
    // and the hint is greyed out.
    const bool add = QuickAdd::AddEnabled(layout);
    ButtonAdd->setEnabled(add);
    ButtonExample->setVisible(add);
    LabelHint->setEnabled(add);
}

void TQuickAddForm::QuickAddMemoChange()
{
    TQuickAddLayout layout = Layout();
    // Works on a copy that may be adjusted to the pasted lines. Only a real difference is written
    // back to the controls; otherwise a plain refresh is enough. Neither branch touches the memo,
    // so this handler does not trigger itself.
    QuickAdd::ApplyMemoChange(layout, Lines());
    if (layout != Layout())
        SetLayout(layout);
    else
        RBChange();
}

void TQuickAddForm::ButtonExampleClick()
{
    // Replaces whatever the memo holds. Setting the text emits textChanged, so the example passes
    // through QuickAddMemoChange() just as pasted lines do.
    QuickAddMemo->setPlainText(QuickAdd::ExampleLines(Layout()).join(u'\n'));
}

bool TQuickAddForm::eventFilter(QObject *watched, QEvent *event)
{
    // Acts on release, whichever mouse button was used, and returns true so that the label does
    // not get the event as well. Everything else takes the normal path through QDialog.
    if (event->type() == QEvent::MouseButtonRelease && qobject_cast<QLabel *>(watched)) {
        ButtonExampleClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

#pragma once

#include "partslist/QuickAddLines.h"

#include <QDialog>
#include <QString>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QWidget;

// The quick-add dialog: pasted lines into a parts list, with the separator and the column
// layout the lines follow. Pasting chooses the separator and, for lines of one column, the
// column; the example shows the chosen layout and fills the memo with four sample lines. Its
// buttons and boxes keep their states between openings (the separator and the layout also
// between runs of the program, through the settings).
class TQuickAddForm : public QDialog
{
    Q_OBJECT

public:
    explicit TQuickAddForm(QWidget *parent = nullptr);

    QPlainTextEdit *QuickAddMemo;
    QLabel *LabelHint;
    QGroupBox *GroupBoxSeparator;
    QRadioButton *RBTAB;
    QRadioButton *RBSemicolon;
    // The column layouts: quantity first, part number first, customer part numbers.
    QRadioButton *RB1;
    QCheckBox *QA_No;
    QCheckBox *QA_PartNo;
    QCheckBox *QA_Type;
    QCheckBox *QA_Comment;
    QRadioButton *RB2;
    QCheckBox *QA_PartNo2;
    QCheckBox *QA_No2;
    QCheckBox *QA_Type2;
    QCheckBox *QA_Comment2;
    QWidget *PanelQC;
    QRadioButton *RB_CustPartNo;
    QCheckBox *QC_No;
    QCheckBox *QC_CustPartNo;
    QSpinBox *SpinEditPause;
    QCheckBox *AddRecomAcc;
    QCheckBox *AddAllAcc;
    QLabel *LabelHintAddRecAcc;
    QLabel *LabelBeispiel;
    QPushButton *ButtonExample;
    // The example picture: first column, its separators, second column, its separators, the
    // type codes, and the separator and order code after the fourth one.
    QLabel *LabelNo1;
    QLabel *LabelNo2;
    QLabel *LabelPartNo1;
    QLabel *LabelPartNo2;
    QLabel *LabelType1;
    QLabel *LabelType2;
    QLabel *LabelType3;
    QWidget *PanelBottom;
    QPushButton *ButtonAdd;

    // The separator of the checked separator button: a tab or ";".
    QString FieldSeparator() const { return FSeparator; }
    // The boxes as a layout, and back.
    TQuickAddLayout Layout() const;
    void SetLayout(const TQuickAddLayout &layout);
    // The memo's lines as a run counts them.
    QStringList Lines() const;

    // Follows the radio buttons: separator, example, enabled boxes.
    void RBChange();
    // Follows the check boxes: example labels, Add, example button and hint.
    void CB_Click();
    void QuickAddMemoChange();
    void ButtonExampleClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString FSeparator = QStringLiteral("\t");
    bool m_applying = false;
};

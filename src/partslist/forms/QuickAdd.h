#pragma once

#include <QDialog>
#include <QString>

class QGroupBox;
class QRadioButton;
class QWidget;

// The quick-add dialog: pasted lines into a parts list, with the separator and the column
// layout the lines follow.
class TQuickAddForm : public QDialog
{
    Q_OBJECT

public:
    explicit TQuickAddForm(QWidget *parent = nullptr);

    QGroupBox *GroupBoxSeparator;
    QRadioButton *RBTAB;
    QRadioButton *RBSemicolon;
    // The column layouts: quantity first, part number first, customer part numbers.
    QRadioButton *RB1;
    QRadioButton *RB2;
    QRadioButton *RB_CustPartNo;
    QWidget *PanelQC;

    // The separator of the checked separator button: a tab or ";".
    QString FieldSeparator() const { return FSeparator; }
    // Follows the separator buttons.
    void RBChange();

private:
    QString FSeparator = QStringLiteral("\t");
};

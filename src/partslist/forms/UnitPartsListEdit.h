#pragma once

#include "partslist/RowEditor.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// The row editor of a parts list: the quantity, codes, texts and remarks of one row. Its
// buttons ask the parts-list window (the signals), which applies the fields to the row,
// steps to a neighbour, fills the row from the catalogue or runs the configurator again.
// Enter in a field moves to the next one.
class TPartsListEditForm : public QDialog
{
    Q_OBJECT

public:
    explicit TPartsListEditForm(QWidget *parent = nullptr);

    RowEditor::TFields Fields() const;
    void SetFields(const RowEditor::TFields &fields);
    // The field of a double-clicked column, focused with its text selected.
    void FocusField(RowEditor::Field field);
    QLineEdit *Edit(RowEditor::Field field) const;
    // Both get-data buttons disabled; typing in their field enables them again.
    void DisableGetDataButtons();

    QLineEdit *EditTableLineNo;
    QLineEdit *EditTableLinePTN;
    QLineEdit *EditTableLineTYP;
    QLineEdit *EditTableLineDES;
    QLineEdit *EditTableLineID1;
    QLineEdit *EditTableLineID2;
    QLineEdit *EditRemarks;
    QLabel *LabelNo;
    QLabel *LabelPTN;
    QLabel *LabelTYP;
    QLabel *LabelDES;
    QLabel *LabelID1;
    QLabel *LabelID2;
    QLabel *LabelRemarks;
    QPushButton *ButtonOK;
    QToolButton *BtnGetDataForPartNo;
    QToolButton *BtnGetDataForType;
    QToolButton *BtnConfigureAgain;
    QPushButton *ButtonLeft;
    QPushButton *ButtonEditNextItem;

signals:
    void ButtonEditNextItemClick();
    void ButtonLeftClick();
    void BtnGetDataForPartNoClick();
    void BtnGetDataForTypeClick();
    void BtnConfigureAgainClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

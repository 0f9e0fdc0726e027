#pragma once

#include "partslist/Alternatives.h"

#include <QDialog>
#include <QImage>
#include <array>
#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// The alternatives dialog of parts-list rows: the row's article beside up to three
// alternatives, with pictures, designations and packaging units. Its result (done) says what
// the parts-list window applies: replace the row by an alternative, insert one or all below
// it, skip the row or end the action (Alternatives::Result). The dialog lives for the whole
// program run; each use overwrites every field.
class TFormAlternative : public QDialog
{
    Q_OBJECT

public:
    explicit TFormAlternative(QWidget *parent = nullptr);

    void FormCreate();
    // The texts and quantities of one row's dialog, and the pictures (null: none).
    void ShowRow(const Alternatives::TDialog &dialog, const QImage &original,
                 const std::array<QImage, 3> &alternatives);
    // Shows the dialog modally, centred on `over`; its result.
    int Ask(QWidget *over);
    // The texts of the three quantity fields.
    std::array<QString, 3> Quantities() const;

    void CADCompareAlternativeClick(int k);
    void CADCompareAlternative1Click() { CADCompareAlternativeClick(0); }
    void CADCompareAlternative2Click() { CADCompareAlternativeClick(1); }
    void CADCompareAlternative3Click() { CADCompareAlternativeClick(2); }
    void AlternativeDatasheetCompareClick();
    void LabelAlternative1ReplaceClick() { done(Alternatives::Result::Replace[0]); }
    void LabelAlternative2ReplaceClick() { done(Alternatives::Result::Replace[1]); }
    void LabelAlternative3ReplaceClick() { done(Alternatives::Result::Replace[2]); }

    // Tests answer the next dialogs instead of the user: each answerer gets the filled
    // dialog and returns its result.
    using Answerer = std::function<int(TFormAlternative &dialog)>;
    static void QueueAnswer(Answerer answerer);
    static void ClearAnswers();

    // The row's article.
    QGroupBox *GroupBoxOriginalProduct;
    QLabel *ImageOriginal;
    QLineEdit *EditQuantity;
    QLabel *LabelPartNo;
    QLabel *LabelTypeCode;
    QLabel *LabelDESCRIPTION;
    QLabel *LabelPU;

    // Alternatives 1 to 3 (index 0 to 2).
    struct TAlternativeArea
    {
        QGroupBox *GroupBox = nullptr;
        QLabel *Image = nullptr;
        QLineEdit *Quantity = nullptr;
        QLabel *PartNo = nullptr;
        QLabel *Type = nullptr;
        QLabel *Description = nullptr;
        QLabel *PU = nullptr;
        QLabel *Difference = nullptr;
        QToolButton *CADCompare = nullptr;
        QToolButton *Replace = nullptr;
        QToolButton *InsertBelow = nullptr;
    };
    std::array<TAlternativeArea, 3> Areas;

    QLabel *LabelRemarks;
    QLineEdit *EditAlternativeRemark;
    QToolButton *BtnAlternativeALLInsertBelow;
    QPushButton *AlternativeDatasheetCompare;
    QPushButton *ButtonSkipAll;
    QPushButton *ButtonSkip;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void CreateComponents();
    TAlternativeArea CreateArea(int k);

    Alternatives::TDialog m_dialog;
};

#pragma once

#include <QDialog>
#include <QString>
#include <array>
#include <functional>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class TLnkLabel;

// Edits one additional search key of the customer files: the customer's part number for an
// article, its codes, a documentation link, a photo and a symbol, four texts and the
// article's membership in the editable product filters. The dialog only collects the input;
// the main window fills it, shows it and writes what it holds back to the files.
class TAdd2AdditionalSearchKeyForm : public QDialog
{
    Q_OBJECT

public:
    explicit TAdd2AdditionalSearchKeyForm(QWidget *parent = nullptr);

    QLabel *LabelCustPartNo;
    QLineEdit *EditCustPartNo;
    QLabel *LabelVarkoPartNo;
    QLineEdit *EditVarkoPartNo;
    QLabel *LabelCustID1;
    QLineEdit *EditCustID1;
    QLabel *LabelCustID2;
    QLineEdit *EditCustID2;
    std::array<QLabel *, 5> LabelAddInfo{};   // 1..4
    std::array<QLineEdit *, 5> EditAddInfo{}; // 1..4
    QFrame *Bevel1;
    QLabel *LabelPhoto;
    QLineEdit *EditPathToPhoto;
    QLabel *LabelSymbol;
    QLineEdit *EditPathToSymbol;
    QLabel *LabelLinkToDocumentation;
    QLineEdit *EditCustDocURL;
    QPushButton *ButtonTestURL;
    std::array<QLabel *, 4> LabelExample{}; // 1..3
    QLabel *Label6;
    QFrame *Bevel;
    QPushButton *ButtonAdd;
    QPushButton *ButtonCancel;
    // Holds the link that ButtonTestURL opens.
    TLnkLabel *LnkLabelCustDocURL;
    QLabel *LabelPleaseNote;
    std::array<QCheckBox *, 10> Filter{};   // 1..9
    std::array<QLabel *, 10> LabelFilter{}; // 1..9

    // Opens a link as the link labels do ("%exedir%" expanded, through the desktop); the
    // main window provides it.
    std::function<void(const QString &link)> OpenLink;

    // Places the self-sizing captions after the opener changed them.
    void AlignLabels();

    void EditCustPartNoChange();
    void EditCustDocURLChange();
    void ButtonTestURLClick();
    void FilterClick();
    void LabelFilterClick(int k);
    void ButtonCancelClick();

protected:
    void showEvent(QShowEvent *event) override;
};

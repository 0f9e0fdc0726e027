#pragma once

#include <QDialog>
#include <array>

class QCheckBox;
class QGroupBox;
class QPushButton;

// Which of the ten lists to empty, and whether to reset their names. The parts-list window
// sets the captions and the proposed list before it shows the dialog.
class TPartsListFormDeleteAllItems : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kLists = 10;

    explicit TPartsListFormDeleteAllItems(QWidget *parent = nullptr);

    // CBPartslist1 .. CBPartslist10 (index 0 unused).
    QCheckBox *CBPartslist(int n) const { return m_lists[static_cast<size_t>(n)]; }
    // Sets the ten list boxes to the state of CheckBoxSelectAll.
    void CheckBoxSelectAllClick();

    QGroupBox *GroupBoxDeleteAll;
    QCheckBox *CheckBoxSelectAll;
    QCheckBox *CheckBoxResetSelectedNames;
    QPushButton *Button1;
    QPushButton *ButtonCancel;

private:
    std::array<QCheckBox *, kLists + 1> m_lists{};
};

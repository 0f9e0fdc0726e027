#pragma once

#include <QComboBox>

// A combo box as wide as its least number of characters and an icon whatever its items: the
// size of a box with QComboBox::AdjustToMinimumContentsLengthWithIcon. Qt makes a box's
// drop-down list as soon as that policy is set, long before the list is opened; this box
// comes to the same size without it, and its list is made when it is first needed.
class TMinimumLengthComboBox : public QComboBox
{
public:
    explicit TMinimumLengthComboBox(QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
};

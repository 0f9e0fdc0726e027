#pragma once

#include <QLabel>

// A label whose text the user can select. Qt lays such a text out again at its first drawing
// after a change of size, and the new layout asks for the label to be drawn once more, though
// the drawing under way already shows it; this label is drawn once.
class TSelectableLabel : public QLabel
{
public:
    explicit TSelectableLabel(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

#pragma once

#include <QDialog>

class QRadioButton;

// Asks whether a drill template or the full CAD model is wanted.
class TDrillTempForm : public QDialog
{
    Q_OBJECT

public:
    explicit TDrillTempForm(QWidget *parent = nullptr);

    QRadioButton *CBDrillTemplate;
    QRadioButton *CBFullCAD;
};

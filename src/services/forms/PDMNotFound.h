#pragma once

#include <QDialog>

// Shown when the CAD part-data manager is not installed.
class TPDMNotFoundForm : public QDialog
{
    Q_OBJECT

public:
    explicit TPDMNotFoundForm(QWidget *parent = nullptr);
};

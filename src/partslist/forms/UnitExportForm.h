#pragma once

#include <QDialog>

// The export options dialog of the parts lists.
class TExportForm : public QDialog
{
    Q_OBJECT

public:
    explicit TExportForm(QWidget *parent = nullptr);
};

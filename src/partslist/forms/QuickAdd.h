#pragma once

#include <QDialog>

// The quick-add dialog: pasted lines into a parts list.
class TQuickAddForm : public QDialog
{
    Q_OBJECT

public:
    explicit TQuickAddForm(QWidget *parent = nullptr);
};

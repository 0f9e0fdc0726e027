#pragma once

#include <QDialog>

// The row editor of a parts list.
class TPartsListEditForm : public QDialog
{
    Q_OBJECT

public:
    explicit TPartsListEditForm(QWidget *parent = nullptr);
};

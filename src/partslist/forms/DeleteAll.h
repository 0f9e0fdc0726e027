#pragma once

#include <QDialog>

// Which of the ten lists to empty, and whether to reset their names.
class TPartsListFormDeleteAllItems : public QDialog
{
    Q_OBJECT

public:
    explicit TPartsListFormDeleteAllItems(QWidget *parent = nullptr);
};

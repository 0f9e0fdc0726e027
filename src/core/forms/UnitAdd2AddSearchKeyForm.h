#pragma once

#include <QDialog>

// Edits one additional search key of the customer files.
class TAdd2AdditionalSearchKeyForm : public QDialog
{
    Q_OBJECT

public:
    explicit TAdd2AdditionalSearchKeyForm(QWidget *parent = nullptr);
};

#pragma once

#include <QDialog>

// The alternatives dialog of parts-list rows.
class TFormAlternative : public QDialog
{
    Q_OBJECT

public:
    explicit TFormAlternative(QWidget *parent = nullptr);
};

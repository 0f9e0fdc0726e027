#pragma once

#include <QWidget>

// The operating-instructions window.
class TFormOpInstr : public QWidget
{
    Q_OBJECT

public:
    explicit TFormOpInstr(QWidget *parent = nullptr);
};

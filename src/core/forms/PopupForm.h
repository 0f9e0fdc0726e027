#pragma once

#include <QWidget>

// The popup list window.
class TPopupForm : public QWidget
{
    Q_OBJECT

public:
    explicit TPopupForm(QWidget *parent = nullptr);
};

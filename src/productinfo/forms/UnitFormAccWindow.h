#pragma once

#include <QWidget>

// The reverse-accessories window.
class TFormAccWindow : public QWidget
{
    Q_OBJECT

public:
    explicit TFormAccWindow(QWidget *parent = nullptr);
};

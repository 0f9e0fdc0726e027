#pragma once

#include <QWidget>

// The parts-list window with its ten lists.
class TPartListForm : public QWidget
{
    Q_OBJECT

public:
    explicit TPartListForm(QWidget *parent = nullptr);
};

#pragma once

#include <QDialog>

// Tells the user that a new version can be downloaded.
class TNewVersiondialog : public QDialog
{
    Q_OBJECT

public:
    explicit TNewVersiondialog(QWidget *parent = nullptr);
};

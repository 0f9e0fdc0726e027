#pragma once

#include <QDialog>

class QLabel;

// Tells the user that a new version can be downloaded.
class TNewVersiondialog : public QDialog
{
    Q_OBJECT

public:
    explicit TNewVersiondialog(QWidget *parent = nullptr);

    // The link to the download page.
    QLabel *Label_Sharepoint;
    // The download page, set at the main window's first activation.
    QString FDownloadUrl;
};

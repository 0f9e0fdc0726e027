#pragma once

#include <QDialog>
#include <memory>

class ILinkOpener;
class QLabel;
class QPushButton;

// Shown when the CAD part-data manager is not installed: how to install it, and a link
// that registers an installation folder chosen by hand.
class TPDMNotFoundForm : public QDialog
{
    Q_OBJECT

public:
    explicit TPDMNotFoundForm(QWidget *parent = nullptr);

    void LabelFindPDMInstallationClick();
    void Label_FTPServerClick();
    void BtnCloseClick();

    // The download page of the part-data manager on the maker's download server.
    static QString DownloadPage();

    QLabel *Label_Add_Info;
    QLabel *Label6;
    QLabel *Label2;
    QLabel *Label_FTPServer;
    QLabel *Label3;
    QLabel *Label1;
    QLabel *Label5;
    QPushButton *BtnClose;
    QLabel *LabelFindPDMInstallation;

    // Opens the download page (tests put their own in place).
    std::shared_ptr<ILinkOpener> LinkOpener;
};

#pragma once

#include <QDialog>
#include <functional>
#include <memory>

class ILinkOpener;
class IProcessStarter;
class QFrame;
class QLabel;
class QPushButton;
struct TNewVersionNotice;

// Tells the user that a new version can be downloaded: both version numbers, the download
// page and the program folder, and, where the program may replace its own file, the
// automatic update. Made once with the main window and shown again for each notice, not
// modal and above the other windows. The upper part holds the versions and the update; the
// lower part, shown when the window has its full height, the steps of an update by hand.
class TNewVersiondialog : public QDialog
{
    Q_OBJECT

public:
    explicit TNewVersiondialog(QWidget *parent = nullptr);
    ~TNewVersiondialog() override;

    QLabel *Image1;
    QLabel *Label_Add_Info;
    QLabel *InstVers;
    QLabel *LabelVAlt; // installed version
    QLabel *NewVers;
    QLabel *LabelVNeu; // new version
    QLabel *Label3;    // caption of the automatic update
    QPushButton *BtnAutoUpdate;
    QLabel *Label5;       // what the automatic update does
    QPushButton *Button3; // OK
    QFrame *Bevel1;
    QLabel *Label6;                 // caption of the download page
    QLabel *Label_Sharepoint;       // link to the download page
    QLabel *Label2;                 // caption of the program folder
    QLabel *Label_my_File_Location; // the program folder, opened when clicked

    // The download page, set at the main window's first activation.
    QString FDownloadUrl;

    // Heights of the window with its frame's caption (the system caption height added
    // where the notice asks for it).
    static constexpr int kUpdateHeight = 165;
    static constexpr int kFullHeight = 325;
    int CaptionHeight() const;

    // Fills the window for a newer version and shows it: the automatic update as the notice
    // says, with the window cut down to the versions and the update; without it, the whole
    // window with the steps by hand. onDemand: the settings dialog's check, whose height
    // counts the caption in.
    void ShowNotice(const TNewVersionNotice &notice, const QString &programFolder, bool onDemand);

    // Downloads and checks the new program, puts it in place, saves the settings and the
    // parts lists as a close does and starts it; then this program ends. A failure leaves
    // the running program as it was and shows the steps by hand.
    void BtnAutoUpdateClick();
    void Button3Click();
    void Label_SharepointClick();
    void Label_my_File_LocationClick();

    // What the update works with; tests put their own in place. ExePath: the running
    // program's file. HttpsOnly: only a verified https download (a test's local server
    // speaks plain http). SaveBeforeRestart: the main window's save of a close (its error,
    // empty on success). EndProgram: the end of the program once the new one runs.
    QString ExePath;
    bool HttpsOnly = true;
    std::shared_ptr<ILinkOpener> LinkOpener;
    std::shared_ptr<IProcessStarter> ProcessStarter;
    std::function<QString()> SaveBeforeRestart;
    std::function<void()> EndProgram;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void ShowAutoUpdate(bool shown);
    // The steps by hand after a failed update.
    void ShowManualSteps();
    void LayoutControls();
    void SetShownText(QLabel *label, const QString &text);
    int m_clientHeight = kFullHeight;
    QString m_programFolder;
};

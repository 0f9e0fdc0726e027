/*
 * Builds a fixed-width help window that leads the user through installing the part-data manager,
 * or connects a copy that is already on the disk. The constructor makes the labels first and then
 * arranges them in a warning row, a framed list of steps and a bottom row. Two labels act as
 * links: one opens the download page through LinkOpener, the other asks for a folder, checks it
 * for start.env and registers it. Neither link closes the window, and both success and failure are
 * told in message boxes. A registered folder takes effect after a restart.
 */
#include "services/forms/PDMNotFound.h"

#include "core/Deployment.h"
#include "core/DesktopLinks.h"
#include "core/forms/MessageDialogs.h"
#include "platform/PathCase.h"
#include "platform/forms/FileDialogs.h"
#include "services/PartDataMgrUtils.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// A label that runs its handler when clicked with the left button.
class TClickLabel : public QLabel
{
public:
    TClickLabel(const QString &text, std::function<void()> onClick, QWidget *parent)
        : QLabel(text, parent), m_onClick(std::move(onClick))
    {
        setCursor(Qt::PointingHandCursor);
        // A plain label takes no keyboard focus; without this the key handler below would not be
        // reached by tabbing.
        setFocusPolicy(Qt::TabFocus);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // The release must still lie inside the label, so pressing on the link and dragging off it
        // before letting go cancels the click.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_onClick();
        QLabel::mouseReleaseEvent(event);
    }
    void keyPressEvent(QKeyEvent *event) override
    {
        // Return is used up here when a link has the focus, so it follows the link and does not
        // press the dialog's default button. Other keys pass on, which lets Escape still close the
        // dialog.
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Space)
            m_onClick();
        else
            QLabel::keyPressEvent(event);
    }

private:
    std::function<void()> m_onClick;
};

// The object name serves lookups, the accessible name gives screen readers the full text. Bold is
// set on a copy of the label's own font, so family and size stay as inherited.
QLabel *newLabel(QWidget *parent, const char *name, const QString &text, bool bold = false)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setAccessibleName(text);
    if (bold) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

// The colour noted below is written blue, green, red: DC is blue, 91 green and 00 red, which gives
// #0091DC in the style sheet's red, green, blue order.
void linkStyle(QLabel *label)
{
    QFont f = label->font();
    f.setUnderline(true);
    label->setFont(f);
    // $00DC9100 as the window shows it.
    label->setStyleSheet(QStringLiteral("color: #0091DC;"));
}

// A picture of the style's, made when the dialog is first shown: the style draws the icon
// from its theme only then, not while the program starts.
class TStandardPicture : public QLabel
{
public:
    TStandardPicture(QWidget *parent, QStyle::StandardPixmap which) : QLabel(parent), m_which(which)
    {
        // The fixed size reserves the place while the picture is still missing, so the row does
        // not shift when it is drawn. The 24 pixel icon leaves 2 pixels free on each side.
        setFixedSize(28, 28);
    }

protected:
    void showEvent(QShowEvent *event) override
    {
        // Show events come again each time the window is reopened; the flag keeps the picture from
        // being made twice.
        if (!m_made) {
            m_made = true;
            setPixmap(style()->standardIcon(m_which).pixmap(24, 24));
        }
        QLabel::showEvent(event);
    }

private:
    QStyle::StandardPixmap m_which;
    bool m_made = false;
};

QLabel *picture(QWidget *parent, QStyle::StandardPixmap which)
{
    return new TStandardPicture(parent, which);
}

} // namespace

// The font and palette set on the dialog reach its labels by inheritance. The widgets exist before
// the layouts are built, since the layouts only arrange them.
TPDMNotFoundForm::TPDMNotFoundForm(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      LinkOpener(std::make_shared<TDesktopLinkOpener>())
{
    setObjectName(QStringLiteral("PDMNotFoundForm"));
    setWindowTitle(QStringLiteral("No valid installation of PartDataManager found."));
    // 553 pixels wide; a font wider than the intended one wraps the long lines and the
    // window grows downwards instead of cutting them.
    setFixedWidth(553);
    setMinimumHeight(257);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    p.setColor(QPalette::WindowText, QColor(55, 55, 55));
    setPalette(p);
    QFont f(QStringLiteral("Trebuchet MS"));
    f.setPixelSize(13);
    setFont(f);

    Label_Add_Info = newLabel(
        this, "Label_Add_Info",
        QStringLiteral(
            "There was no installation of the Varko PARTdataManager found on your computer"),
        true);
    Label6 = newLabel(this, "Label6", QStringLiteral("Please proceed as following"), true);
    Label2 = newLabel(this, "Label2", QStringLiteral("1. Download the latest ZIP file from the "));
    // The handler calls the method and holds no opener of its own, so an opener put into
    // LinkOpener later is the one used at the click.
    Label_FTPServer = new TClickLabel(
        QStringLiteral("Varko FTP server"), [this] { Label_FTPServerClick(); }, this);
    Label_FTPServer->setObjectName(QStringLiteral("Label_FTPServer"));
    Label_FTPServer->setAccessibleName(Label_FTPServer->text());
    linkStyle(Label_FTPServer);
    Label3 = newLabel(this, "Label3",
                      QStringLiteral("2. Unpack the ZIP files and run varko_offline_*.msi to "
                                     "install. (Admin rights required)"));
    Label1 = newLabel(this, "Label1",
                      QStringLiteral("The *.cab files must be in the same folder as the *.msi "
                                     "for installation."));
    Label5 = newLabel(this, "Label5",
                      QStringLiteral("3. Restart Pardex after the installation is finished."));
    BtnClose = new QPushButton(QStringLiteral("OK"), this);
    BtnClose->setObjectName(QStringLiteral("BtnClose"));
    BtnClose->setAccessibleName(BtnClose->text());
    // Return presses OK unless a link label has the focus.
    BtnClose->setDefault(true);
    connect(BtnClose, &QPushButton::clicked, this, [this] { BtnCloseClick(); });
    LabelFindPDMInstallation = new TClickLabel(
        QStringLiteral("Click here to manually select the path to PARTdataManager"),
        [this] { LabelFindPDMInstallationClick(); }, this);
    LabelFindPDMInstallation->setObjectName(QStringLiteral("LabelFindPDMInstallation"));
    LabelFindPDMInstallation->setAccessibleName(LabelFindPDMInstallation->text());
    linkStyle(LabelFindPDMInstallation);

    // These are the texts that may not fit the fixed width on one line; wrapping lets them grow in
    // height.
    for (QLabel *l : {Label_Add_Info, Label3, Label1})
        l->setWordWrap(true);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(8);
    auto *head = new QHBoxLayout;
    head->addWidget(picture(this, QStyle::SP_MessageBoxWarning));
    head->addWidget(Label_Add_Info, 1);
    column->addLayout(head);
    column->addWidget(Label6);

    auto *steps = new QFrame(this);
    steps->setObjectName(QStringLiteral("FrameSteps"));
    steps->setFrameShape(QFrame::Box);
    // The selector limits the border to this frame. A bare border rule would also reach the labels
    // inside it, as QLabel is a QFrame and child widgets inherit the style sheet.
    steps->setStyleSheet(QStringLiteral("#FrameSteps { border: 1px solid #C8C8C8; }"));
    auto *stepLines = new QVBoxLayout(steps);
    stepLines->setContentsMargins(10, 6, 10, 6);
    stepLines->setSpacing(4);
    auto *download = new QHBoxLayout;
    download->setSpacing(0);
    download->addWidget(Label2);
    download->addWidget(Label_FTPServer);
    download->addStretch(1);
    stepLines->addLayout(download);
    stepLines->addWidget(Label3);
    // Sets the note about the cab files in under step 2, to which it belongs.
    Label1->setIndent(14);
    stepLines->addWidget(Label1);
    stepLines->addWidget(Label5);
    // The labels were made as children of the dialog; they have to belong to the frame whose
    // layout places them.
    for (QLabel *l : {Label2, Label3, Label1, Label5})
        l->setParent(steps);
    Label_FTPServer->setParent(steps);
    column->addWidget(steps);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(picture(this, QStyle::SP_DirOpenIcon));
    bottom->addWidget(LabelFindPDMInstallation, 1);
    bottom->addWidget(BtnClose);
    // Takes up spare height, so the link and the OK button stay at the lower edge.
    column->addStretch(1);
    column->addLayout(bottom);
}

// A configured server may end in slashes; all of them are cut, since the path brings its own. A
// value ending in two slashes loses both and the result has exactly one between server and path.
QString TPDMNotFoundForm::DownloadPage()
{
    QString server = Deployment::value(QStringLiteral("DownloadServer"),
                                       QStringLiteral("https://download.example.invalid"));
    while (server.endsWith(u'/'))
        server.chop(1);
    return server +
           QStringLiteral("/Public/DEREVEDOR/SOFTWARE_SERVICE/CAD_Tools/Varko_PARTdataManager/");
}

// Works in two stages: start.env must lie in the chosen folder, then the registration decides
// whether the installation is complete. The window stays open after a failure, so another folder
// can be tried.
void TPDMNotFoundForm::LabelFindPDMInstallationClick()
{
    FileDialogs::Request request;
    request.title =
        QStringLiteral("Select your PARTdataManager Directory (containing start.env file)");
    request.acceptLabel = QStringLiteral("Choose this directory");
    const std::optional<QString> chosen = FileDialogs::GetExistingFolder(this, request);
    // Cancelling the folder dialog is no error and shows no message.
    if (!chosen)
        return;
    const QString folder = *chosen;
    // Checked before registering, so a wrong folder gets a message naming the missing file and
    // nothing is registered.
    if (!PathCase::FileExists(folder, QStringLiteral("start.env"))) {
        MessageDialogs::Show(this, MessageDialogs::Kind::Error, windowTitle(),
                             QStringLiteral("The file \"start.env\" cannot be found in the "
                                            "directory: ") +
                                 folder);
        return;
    }
    if (RegisterPartDataMgrFolder(folder))
        MessageDialogs::Show(this, MessageDialogs::Kind::Information, windowTitle(),
                             QStringLiteral("Successfully connected PARTdataManager with Pardex. "
                                            "Please restart Pardex to finalize."));
    else
        MessageDialogs::Show(this, MessageDialogs::Kind::Error, windowTitle(),
                             QStringLiteral("No complete installation of PARTdataManager was "
                                            "found in the directory: ") +
                                 folder);
}

// Without an opener the click does nothing.
void TPDMNotFoundForm::Label_FTPServerClick()
{
    if (LinkOpener)
        LinkOpener->OpenUrl(QUrl(DownloadPage()));
}

// Closing only hides the dialog, as it is not set to be deleted on close. StartLocalCad shows the
// same object again.
void TPDMNotFoundForm::BtnCloseClick()
{
    close();
}

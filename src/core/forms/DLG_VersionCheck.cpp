#include "core/forms/DLG_VersionCheck.h"

#include "core/DesktopLinks.h"
#include "core/ProgramGlobals.h"
#include "core/SelfUpdate.h"
#include "core/VersionCheck.h"
#include "core/forms/ActionIcons.h"
#include "core/forms/FormRefs.h"
#include "core/forms/LnkLabel.h"
#include "core/forms/MainForm.h"
#include "core/forms/MainFormSettings.h"
#include "core/forms/MessageDialogs.h"
#include "core/forms/SettingsDLG.h"
#include "platform/Exceptions.h"
#include "platform/ProcessStarter.h"
#include "platform/forms/AccessibleNames.h"
#include "platform/forms/NamedWidget.h"
#include "platform/forms/ServiceCall.h"
#include "platform/forms/WaitCursor.h"

#include <QApplication>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QUrl>
#include <algorithm>

namespace {

constexpr int kClientWidth = 540;
constexpr int kMargin = 12;
constexpr int kTextLeft = 56;
constexpr int kLinkHeight = 54; // three lines of a long address

// The main window's save of a close; its error, empty when it went well.
QString saveAsAtClose()
{
    if (!MainForm || !MainForm->Persistence().FSettingsValues || !Settings)
        return QStringLiteral("The settings cannot be saved now.");
    try {
        MainForm->Persistence().SaveSettings();
    } catch (const Exception &e) {
        return QStringLiteral("The settings could not be saved.\n") + e.Message();
    } catch (const std::exception &e) {
        return QStringLiteral("The settings could not be saved.\n") + QString::fromUtf8(e.what());
    }
    return {};
}

// A long address or path breaks after its separators instead of running out of the window.
QString breakable(const QString &text)
{
    QString shown = text;
    shown.replace(u'/', QStringLiteral("/\u200B"));
    shown.replace(u'\\', QStringLiteral("\\\u200B"));
    return shown;
}

int textWidth(const QWidget *w, const QString &text)
{
    return QFontMetrics(w->font()).horizontalAdvance(text);
}

} // namespace

TNewVersiondialog::TNewVersiondialog(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint),
      ExePath(QCoreApplication::applicationFilePath()),
      LinkOpener(std::make_shared<TDesktopLinkOpener>()),
      ProcessStarter(std::make_shared<TProcessStarter>()), SaveBeforeRestart(saveAsAtClose),
      EndProgram([] { QCoreApplication::quit(); })
{
    setObjectName(QStringLiteral("NewVersiondialog"));
    setWindowTitle(QStringLiteral("There is a new version available for download"));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    QFont f;
    f.setFamilies({QStringLiteral("Trebuchet MS"), QStringLiteral("Liberation Sans"),
                   QStringLiteral("Arial")});
    f.setPixelSize(13);
    setFont(f);

    Image1 = NewNamed<QLabel>(this, "Image1");
    Label_Add_Info = NewNamed<QLabel>(this, "Label_Add_Info", windowTitle());
    QFont bold = font();
    bold.setBold(true);
    Label_Add_Info->setFont(bold);
    InstVers = NewNamed<QLabel>(this, "InstVers", QStringLiteral("Installed version"));
    LabelVAlt = NewNamed<QLabel>(this, "LabelVAlt");
    NewVers = NewNamed<QLabel>(this, "NewVers", QStringLiteral("New version"));
    LabelVNeu = NewNamed<QLabel>(this, "LabelVNeu");
    Label3 = NewNamed<QLabel>(this, "Label3", QStringLiteral("Update automatically"));
    BtnAutoUpdate = NewNamed<QPushButton>(this, "BtnAutoUpdate");
    BtnAutoUpdate->setIcon(ActionIcons::Tile(QStringLiteral("\u21E9")));
    BtnAutoUpdate->setIconSize(QSize(24, 24));
    AccessibleNames::SetBuddy(Label3, BtnAutoUpdate);
    Label5 =
        NewNamed<QLabel>(this, "Label5", QStringLiteral("The program restarts after the update"));
    QPalette grey = Label5->palette();
    grey.setColor(QPalette::WindowText, QColor(0x60, 0x60, 0x60));
    Label5->setPalette(grey);
    Button3 = NewNamed<QPushButton>(this, "Button3", QStringLiteral("OK"));
    Button3->setDefault(true);
    Bevel1 = NewNamed<QFrame>(this, "Bevel1");
    Bevel1->setFrameShape(QFrame::HLine);
    Bevel1->setFrameShadow(QFrame::Sunken);
    Label6 = NewNamed<QLabel>(this, "Label6", QStringLiteral("Download page"));
    auto *sharepoint = NewNamed<TLnkLabel>(this, "Label_Sharepoint");
    Label_Sharepoint = sharepoint;
    Label2 = NewNamed<QLabel>(this, "Label2", QStringLiteral("Program folder"));
    auto *folder = NewNamed<TLnkLabel>(this, "Label_my_File_Location");
    Label_my_File_Location = folder;
    for (QLabel *l : {Label_Sharepoint, Label_my_File_Location}) {
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }

    connect(BtnAutoUpdate, &QPushButton::clicked, this, [this] { BtnAutoUpdateClick(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(sharepoint, &TLnkLabel::clicked, this, [this] { Label_SharepointClick(); });
    connect(folder, &TLnkLabel::clicked, this, [this] { Label_my_File_LocationClick(); });
    // Laid out for the captions and the notice of the moment it is shown: every showing goes
    // through ShowNotice, and its face is looked up only then.
}

TNewVersiondialog::~TNewVersiondialog() = default;

void TNewVersiondialog::showEvent(QShowEvent *event)
{
    // The icon is looked up in the theme when the window is first seen, not with the main
    // window, which rarely shows this one.
    if (Image1->pixmap().isNull())
        Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    QDialog::showEvent(event);
}

int TNewVersiondialog::CaptionHeight() const
{
    return style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
}

void TNewVersiondialog::LayoutControls()
{
    const int w = kClientWidth;
    // The captions' column fits the longest caption of the language shown.
    int captions = 120;
    for (const QLabel *l : {InstVers, NewVers, Label3, Label6, Label2})
        captions = std::max(captions, textWidth(l, l->text()) + 12);
    const int value = kTextLeft + captions;
    const int valueWidth = w - kMargin - value;

    Image1->setGeometry(kMargin, 10, 32, 32);
    Label_Add_Info->setGeometry(kTextLeft, 10, w - kMargin - kTextLeft, 22);
    InstVers->setGeometry(kTextLeft, 38, captions, 18);
    LabelVAlt->setGeometry(value, 38, valueWidth, 18);
    NewVers->setGeometry(kTextLeft, 58, captions, 18);
    LabelVNeu->setGeometry(value, 58, valueWidth, 18);
    // With the update, OK stands beside it and the steps by hand are below what the window
    // cut down to the update shows; without it, the steps follow the versions and OK closes
    // the window at its foot.
    const bool update = !BtnAutoUpdate->isHidden();
    const int okWidth = std::max(80, textWidth(Button3, Button3->text()) + 24);
    Button3->setGeometry(w - kMargin - okWidth, update ? 82 : m_clientHeight - 40, okWidth, 28);
    Label3->setGeometry(kTextLeft, 87, captions, 18);
    BtnAutoUpdate->setGeometry(value, 82, 36, 28);
    Label5->setGeometry(value, 112, w - kMargin - value, 18);
    const int steps = update ? 170 : 90;
    Bevel1->setGeometry(kMargin, steps, w - 2 * kMargin, 2);
    Label6->setGeometry(kTextLeft, steps + 14, captions, 18);
    Label_Sharepoint->setGeometry(value, steps + 14, valueWidth, kLinkHeight);
    Label2->setGeometry(kTextLeft, steps + 78, captions, 18);
    Label_my_File_Location->setGeometry(value, steps + 78, valueWidth, kLinkHeight);
    setFixedSize(w, m_clientHeight);
}

void TNewVersiondialog::SetShownText(QLabel *label, const QString &text)
{
    label->setText(breakable(text));
    label->setAccessibleName(text);
    label->setToolTip(text);
}

void TNewVersiondialog::ShowAutoUpdate(bool shown)
{
    for (QWidget *w : {static_cast<QWidget *>(Label3), static_cast<QWidget *>(BtnAutoUpdate),
                       static_cast<QWidget *>(Label5)})
        w->setVisible(shown);
    BtnAutoUpdate->setAccessibleName(Label3->text());
    BtnAutoUpdate->setToolTip(Label3->text() + QStringLiteral(": ") + Label5->text());
}

void TNewVersiondialog::ShowNotice(const TNewVersionNotice &notice, const QString &programFolder,
                                   bool onDemand)
{
    ShowAutoUpdate(notice.AutoUpdate);
    // The window's heights count its caption; without the update it keeps its full height.
    const int outer = notice.AutoUpdate ? kUpdateHeight + (onDemand ? CaptionHeight() : 0)
                                        : kFullHeight + CaptionHeight();
    m_clientHeight = outer - CaptionHeight();
    m_programFolder = programFolder;
    SetShownText(Label_my_File_Location, programFolder);
    SetShownText(Label_Sharepoint, FDownloadUrl);
    LabelVAlt->setText(notice.InstalledText);
    LabelVNeu->setText(notice.OnlineText);
    LayoutControls();
    // Shown over a modal dialog (the settings), it takes the input itself; else the other
    // windows stay usable.
    if (!isVisible())
        setWindowModality(QApplication::activeModalWidget() ? Qt::ApplicationModal : Qt::NonModal);
    show();
    raise();
    activateWindow();
}

void TNewVersiondialog::ShowManualSteps()
{
    ShowAutoUpdate(false);
    m_clientHeight = kFullHeight;
    LayoutControls();
}

void TNewVersiondialog::BtnAutoUpdateClick()
{
    TSelfUpdateRequest request;
    request.ExePath = ExePath;
    request.DownloadUrl = SelfUpdateDownloadUrl();
    request.PublicKey = UpdatePublicKey();
    request.UserAgent = UserAgentText;
    request.HttpsOnly = HttpsOnly;
    TSelfUpdateResult result;
    try {
        const TWaitCursor wait(this);
        result = ServiceCall::Run([request] { return RunSelfUpdate(request); });
    } catch (const ECallAbandoned &) {
        // Left by the user: the download is gone, the program as it was.
        ShowManualSteps();
        return;
    }
    if (!result.Ok) {
        ShowManualSteps();
        MessageDialogs::Show(
            this, MessageDialogs::Kind::Error, QApplication::applicationDisplayName(),
            result.Detail.isEmpty() ? result.Message
                                    : result.Message + QStringLiteral("\n\n") + result.Detail);
        return;
    }
    // The new program is in place; it starts only once this one's settings are saved.
    const QString error = RestartAfterSave(SaveBeforeRestart, *ProcessStarter, ExePath);
    if (!error.isEmpty()) {
        ShowAutoUpdate(false);
        MessageDialogs::Show(this, MessageDialogs::Kind::Error,
                             QApplication::applicationDisplayName(), error);
        return;
    }
    if (EndProgram)
        EndProgram();
}

void TNewVersiondialog::Button3Click()
{
    close();
}

void TNewVersiondialog::Label_SharepointClick()
{
    const DesktopLinks::Target target = DesktopLinks::Classify(FDownloadUrl, ProgramFolder);
    if (target.kind != DesktopLinks::Target::Kind::Refused && LinkOpener)
        LinkOpener->OpenUrl(target.url);
}

void TNewVersiondialog::Label_my_File_LocationClick()
{
    if (!m_programFolder.isEmpty() && LinkOpener)
        LinkOpener->OpenUrl(QUrl::fromLocalFile(m_programFolder));
}

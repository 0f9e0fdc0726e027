/*
 * Posts the call XML to a web page inside a dialog and takes the page's answering request itself
 * instead of letting it go out. InitConfigurator has to run before the window is shown, because it
 * creates the capture object that decides about requests; without one, each request is blocked.
 * The first show creates the browser, whose Created signal installs the request filter and then
 * sends the POST. A result or cancel request starts TimerClose, while m_awaitingBody holds the
 * closing back until the result's body has arrived. CloseWith leads to done(), where the placement
 * is saved and the borrowed cursors are given back.
 */
#include "services/forms/RIZudBrowserMainF.h"

#include "core/WorkArea.h"
#include "core/forms/MessageDialogs.h"
#include "platform/Exceptions.h"
#include "platform/forms/FrameCorner.h"
#include "services/RIZudBrowserUtils.h"
#include "services/WindowPlacement.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QWidget *panel(QWidget *parent, const char *name, const QString &accessible)
{
    auto *w = new QWidget(parent);
    w->setObjectName(QString::fromLatin1(name));
    w->setAccessibleName(accessible);
    return w;
}

// The parent must not have a layout yet: the memo installs its own, and Qt does not put a second
// layout on the same widget.
QPlainTextEdit *memo(QWidget *parent, const char *name, const QString &accessible)
{
    auto *m = new QPlainTextEdit(parent);
    m->setObjectName(QString::fromLatin1(name));
    m->setAccessibleName(accessible);
    m->setLineWrapMode(QPlainTextEdit::NoWrap);
    m->setReadOnly(true);
    m->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto *layout = new QVBoxLayout(parent);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m);
    return m;
}

const QString kCloseQuestion =
    QStringLiteral("Really close configurator?\r\n\r\nAll changes will be lost.");

} // namespace

TRIZudBrowser_MainFForm_Edge::TRIZudBrowser_MainFForm_Edge(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("RIZudBrowser_MainFForm"));
    setWindowTitle(QStringLiteral("RIZudBrowser"));
    setAccessibleName(QStringLiteral("Configurator"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    resize(1153, 640);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    PanelClose = panel(this, "PanelClose", QStringLiteral("Result"));
    PanelClose->setFixedHeight(41);
    auto *close = new QHBoxLayout(PanelClose);
    close->setContentsMargins(8, 4, 8, 4);
    ButtonExecuteAgain = new QPushButton(QStringLiteral("Execute again"), PanelClose);
    ButtonExecuteAgain->setObjectName(QStringLiteral("ButtonExecuteAgain"));
    // Keeps keyboard focus from making this the dialog's default button in place of Close Window.
    ButtonExecuteAgain->setAutoDefault(false);
    ButtonCloseWindow = new QPushButton(QStringLiteral("Close Window"), PanelClose);
    ButtonCloseWindow->setObjectName(QStringLiteral("ButtonCloseWindow"));
    ButtonCloseWindow->setDefault(true);
    close->addWidget(ButtonExecuteAgain);
    close->addStretch(1);
    close->addWidget(ButtonCloseWindow);
    // Hidden unless InitConfigurator is asked for the debug panels. In a plain run neither button
    // can be reached, and the window ends through the timer, a failed capture or its own close
    // command.
    PanelClose->hide();
    layout->addWidget(PanelClose);
    connect(ButtonExecuteAgain, &QPushButton::clicked, this, [this] { ButtonExecuteAgainClick(); });
    connect(ButtonCloseWindow, &QPushButton::clicked, this, [this] { ButtonCloseWindowClick(); });

    Panel1 = panel(this, "Panel1", QStringLiteral("Configurator"));
    layout->addWidget(Panel1, 1);
    auto *client = new QHBoxLayout(Panel1);
    client->setContentsMargins(0, 0, 0, 0);
    // The splitters' handles show with the panels beside them.
    Splitter1 = new QSplitter(Qt::Horizontal, Panel1);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->setHandleWidth(6);
    Splitter1->setChildrenCollapsible(false);
    client->addWidget(Splitter1);
    PanelInput = panel(Splitter1, "PanelInput", QStringLiteral("Call XML"));
    MemoInput = memo(PanelInput, "MemoInput", QStringLiteral("Call XML"));
    Splitter1->addWidget(PanelInput);
    Splitter2 = new QSplitter(Qt::Horizontal, Splitter1);
    Splitter2->setObjectName(QStringLiteral("Splitter2"));
    Splitter2->setHandleWidth(6);
    Splitter2->setChildrenCollapsible(false);
    Splitter1->addWidget(Splitter2);
    PanelBrowser = panel(Splitter2, "PanelBrowser", QStringLiteral("Configurator page"));
    auto *browser = new QVBoxLayout(PanelBrowser);
    browser->setContentsMargins(0, 0, 0, 0);
    WVWindowParent1 = panel(PanelBrowser, "WVWindowParent1", QStringLiteral("Configurator page"));
    auto *parentLayout = new QVBoxLayout(WVWindowParent1);
    parentLayout->setContentsMargins(0, 0, 0, 0);
    browser->addWidget(WVWindowParent1);
    Splitter2->addWidget(PanelBrowser);
    PanelOutput = panel(Splitter2, "PanelOutput", QStringLiteral("Log"));
    MemoOutput = memo(PanelOutput, "MemoOutput", QStringLiteral("Log"));
    Splitter2->addWidget(PanelOutput);
    // Index 1 of Splitter1 is Splitter2 and index 0 of Splitter2 is the page, so extra width goes
    // to the page and not to the two memos.
    Splitter1->setStretchFactor(1, 1);
    Splitter2->setStretchFactor(0, 1);
    PanelInput->hide();
    PanelOutput->hide();
    // The sizes split the 1153 pixels the window starts with: 350 for the call XML leaves 803, of
    // which the log takes 340 and the page 463.
    Splitter1->setSizes({350, 1153 - 350});
    Splitter2->setSizes({1153 - 350 - 340, 340});

    TimerClose = new QTimer(this);
    TimerClose->setObjectName(QStringLiteral("TimerClose"));
    // Not started here. It runs only after a request has been taken as result or cancel, so the
    // first check for closing comes 100 ms later and outside the browser's filter call.
    TimerClose->setInterval(100);
    connect(TimerClose, &QTimer::timeout, this, [this] { TimerCloseTimer(); });
}

// After an ordinary close FormClose has emptied the list and the loop does nothing. The cursors
// were popped from the top, so they go back from the end of the list: popped as B, A they are
// pushed as A, B, and B is on top again.
TRIZudBrowser_MainFForm_Edge::~TRIZudBrowser_MainFForm_Edge()
{
    // A window freed while it was still shown gives the cursors back.
    for (auto it = m_lentCursors.rbegin(); it != m_lentCursors.rend(); ++it)
        QApplication::setOverrideCursor(*it);
}

void TRIZudBrowser_MainFForm_Edge::InitConfigurator(bool debugPanels, const QString &url,
                                                    const QString &callXml)
{
    m_debugPanels = debugPanels;
    m_url = url;
    m_callXml = callXml;
    if (debugPanels) {
        for (QWidget *w : {PanelClose, PanelInput, PanelOutput})
            w->show();
    }
    MemoInput->setPlainText(callXml);
    setWindowTitle(SelectXmlNodeText(
        QStringLiteral("/Parameters/Price/Property[@Name=\"RIZUD\"]/@Value"), callXml));
    // The capture learns the address to watch for from the call XML itself. emplace drops an
    // earlier capture together with any result it held.
    m_capture.emplace(PostTargetOfCallXml(callXml), debugPanels, QUrl(url));
    m_awaitingBody = false;
    m_bodyUnreadable = false;
}

QString TRIZudBrowser_MainFForm_Edge::ResultText() const
{
    return m_capture ? m_capture->ResultText() : QString();
}

// --- showing and closing -------------------------------------------------------------------

void TRIZudBrowser_MainFForm_Edge::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Show events also come when a minimised window is restored. A second FormShow would create
    // another browser and send the call again.
    if (!m_shownOnce) {
        m_shownOnce = true;
        FormShow();
    }
}

void TRIZudBrowser_MainFForm_Edge::FormShow()
{
    const std::optional<TWindowPlacement> stored =
        ReadWindowPlacement(RegistryRoot::CurrentUser, kBrowserPlacementKey, kBrowserWindowName);
    switch (RestoreAction(stored, true)) {
    // Apply relies on a stored placement being present, as it is dereferenced without a further
    // check.
    case TPlacementAction::Apply:
        move(stored->NormalLeft, stored->NormalTop);
        // The placement holds corners, not a size: left 100 and right 900 give a width of 800.
        // Corners that coincide or are swapped would give zero or less, so each side is kept at 1
        // or more.
        resize(qMax(1, stored->NormalRight - stored->NormalLeft),
               qMax(1, stored->NormalBottom - stored->NormalTop));
        break;
    case TPlacementAction::Centre:
        // The whole screen is used here, including what a taskbar covers; KeepOnWorkArea at the
        // end of this method corrects the position if needed.
        if (const QScreen *screen = QGuiApplication::primaryScreen())
            move(CentredTopLeft(screen->size(), frameGeometry().size()));
        break;
    case TPlacementAction::None:
        break;
    }

    // The caller's hourglass stays on its own window; over the page the page's cursors show.
    while (const QCursor *cursor = QApplication::overrideCursor()) {
        // Copied before the restore, because restoring removes the stack entry the pointer refers
        // to.
        m_lentCursors.push_back(*cursor);
        QApplication::restoreOverrideCursor();
    }

    WebBrowser = EmbeddedBrowser::Create(WVWindowParent1, TBrowserOptions{});
    WebBrowser->setObjectName(QStringLiteral("WebBrowser"));
    WebBrowser->setAccessibleName(QStringLiteral("Configurator page"));
    WVWindowParent1->layout()->addWidget(WebBrowser);
    connect(WebBrowser, &TEmbeddedBrowser::Created, this, [this] { WebBrowserAfterCreated(); });
    // The message does not close the window; the user still ends it with the close command.
    connect(WebBrowser, &TEmbeddedBrowser::InitializationError, this, [this](const QString &m) {
        MessageDialogs::Show(this, MessageDialogs::Kind::Error, QStringLiteral("Error"), m);
    });
    connect(WebBrowser, &TEmbeddedBrowser::Captured, this,
            [this](const QByteArray &body) { WebBrowserResultBody(body); });
    connect(WebBrowser, &TEmbeddedBrowser::CaptureFailed, this,
            [this] { WebBrowserCaptureFailed(); });

    // Done now and again once the window has its frame, because until then frameGeometry() may not
    // include the title bar and borders.
    KeepOnWorkArea();
    FrameCorner::WhenFramed(*this, [this] { KeepOnWorkArea(); });
}

void TRIZudBrowser_MainFForm_Edge::KeepOnWorkArea()
{
    // Only the position is corrected, never the size. Frame corners are used throughout, since
    // move() on a top-level window also places the frame's corner.
    QList<QRect> areas;
    for (const QScreen *screen : QGuiApplication::screens())
        areas.append(screen->availableGeometry());
    const QRect frame = frameGeometry();
    const QPoint place = WorkArea::MoveInto(frame, WorkArea::ForWindow(frame, areas));
    if (place != frame.topLeft())
        move(place);
}

void TRIZudBrowser_MainFForm_Edge::closeEvent(QCloseEvent *event)
{
    // The event is refused in each case, because the window is to disappear through done() only.
    // m_closing is set before done() runs, so a close event arriving while the dialog ends does
    // not bring up the question.
    event->ignore();
    if (m_closing)
        return;
    // The window's own close command: the user confirms that the configuration is dropped.
    if (MessageDialogs::Ask(this, QStringLiteral("Confirm"), kCloseQuestion))
        CloseWith(2);
}

void TRIZudBrowser_MainFForm_Edge::reject()
{
    // QDialog::reject would end the dialog without asking. Going through close() brings up the
    // question in closeEvent, and the two do not loop, since closeEvent here does not call
    // QDialog::closeEvent, which would call reject().
    close();
}

void TRIZudBrowser_MainFForm_Edge::CloseWith(int modalResult)
{
    m_closing = true;
    done(modalResult);
}

void TRIZudBrowser_MainFForm_Edge::done(int result)
{
    // Has to come before QDialog::done hides the window, so that the placement is read from the
    // window as the user left it and the cursors are back before the caller goes on.
    FormClose();
    QDialog::done(result);
}

void TRIZudBrowser_MainFForm_Edge::FormClose()
{
    TimerClose->stop();
    TWindowPlacement p;
    // A maximised or minimised window is saved with the geometry it would return to. If Qt has no
    // valid one, and for a window in its normal state, pos() and size() are used.
    const QRect normal = isMaximized() || isMinimized() ? normalGeometry() : QRect();
    const QPoint corner = normal.isValid() ? normal.topLeft() : pos();
    const QSize size = normal.isValid() ? normal.size() : this->size();
    p.NormalLeft = corner.x();
    p.NormalTop = corner.y();
    // Left plus width, not QRect::right(), which is one less. With left 100 and width 800 this
    // stores 900, and FormShow gets 800 back by subtracting.
    p.NormalRight = corner.x() + size.width();
    p.NormalBottom = corner.y() + size.height();
    try {
        SaveWindowPlacement(RegistryRoot::CurrentUser, kBrowserPlacementKey, p, kBrowserWindowName);
    } catch (const Exception &) {
        // A placement that cannot be kept costs the next start its place, nothing more.
    }
    for (auto it = m_lentCursors.rbegin(); it != m_lentCursors.rend(); ++it)
        QApplication::setOverrideCursor(*it);
    // Emptied so that the destructor does not push the same cursors a second time.
    m_lentCursors.clear();
}

// --- the page and its requests -------------------------------------------------------------

void TRIZudBrowser_MainFForm_Edge::WebBrowserAfterCreated()
{
    // The filter has to be in place before the POST goes out, or requests of the page could pass
    // without being asked about.
    WebBrowser->SetRequestFilter([this](const QByteArray &method, const QUrl &url) {
        return WebBrowserWebResourceRequested(method, url);
    });
    NavigateWithCallXml();
}

void TRIZudBrowser_MainFForm_Edge::NavigateWithCallXml()
{
    WebBrowser->NavigatePost(QUrl(m_url), BrowserConfiguratorCallBody(m_callXml),
                             QByteArrayLiteral("application/x-www-form-urlencoded"));
}

TRequestAnswer
TRIZudBrowser_MainFForm_Edge::WebBrowserWebResourceRequested(const QByteArray &method,
                                                             const QUrl &url)
{
    if (!m_capture)
        return TRequestAnswer::Block;
    // Read before OnRequest so that it speaks of earlier requests only. Read afterwards, the
    // result's own request could look like a late one and be blocked instead of captured.
    const bool pending = m_capture->pending() != TConfiguratorCapture::Pending::None;
    const TCaptureDecision decision = m_capture->OnRequest(method, url);
    if (pending) {
        // The page goes no further once it has answered; a result whose body is still on
        // its way is not cut off.
        if (!m_awaitingBody)
            StopLater();
        return TRequestAnswer::Block;
    }
    if (decision == TCaptureDecision::PassThrough)
        return TRequestAnswer::Proceed;
    if (m_debugPanels)
        AppendLog(QStringLiteral("BeforeNavigate ") + url.toString());
    switch (decision) {
    case TCaptureDecision::Result:
        // Capture makes the browser deliver the body later through WebBrowserResultBody. The timer
        // already runs meanwhile, but its ticks do nothing while this flag is set.
        m_awaitingBody = true;
        TimerClose->start();
        return TRequestAnswer::Capture;
    case TCaptureDecision::Cancel:
        // A cancel has no body to wait for, so loading is stopped and the next timer tick may
        // close the window.
        StopLater();
        TimerClose->start();
        if (m_debugPanels)
            AppendLog(QString());
        return TRequestAnswer::Block;
    // Other decisions block the request without starting the timer, so the page stays open and
    // usable.
    default:
        if (m_debugPanels)
            AppendLog(QString());
        return TRequestAnswer::Block;
    }
}

void TRIZudBrowser_MainFForm_Edge::WebBrowserResultBody(const QByteArray &body)
{
    // Drops a body nobody waits for any more, for instance after Execute again. The flag is set
    // only once a capture exists, which is why m_capture is used below without a check.
    if (!m_awaitingBody)
        return;
    m_awaitingBody = false;
    m_capture->SetResultBody(body);
    if (!m_debugPanels)
        return;
    const QString decoded = m_capture->ResultText();
    if (!decoded.isEmpty()) {
        QString xml = ExtractPostedXml(decoded);
        // Text that is not XML is logged as extracted. If formatting reports an error, it is shown
        // first and the text FormatXml returned is logged all the same.
        if (IsXml(xml)) {
            QString error;
            xml = FormatXml(xml, &error);
            if (!error.isEmpty())
                MessageDialogs::Show(this, MessageDialogs::Kind::Error, QStringLiteral("Exception"),
                                     error);
        }
        AppendLog(QStringLiteral("   ") + xml);
        AppendLog(QString());
    }
    AppendLog(QString());
}

void TRIZudBrowser_MainFForm_Edge::WebBrowserCaptureFailed()
{
    if (!m_awaitingBody)
        return;
    // The configuration ends without a result; the entry reports the unreadable body.
    m_awaitingBody = false;
    // Set before closing, because the result 2 is also what a confirmed close gives;
    // BodyUnreadable() lets the caller tell the two apart.
    m_bodyUnreadable = true;
    CloseWith(2);
}

void TRIZudBrowser_MainFForm_Edge::StopLater()
{
    // Not from within the browser's own question about a request.
    QTimer::singleShot(0, this, [this] {
        // Tested when the call runs, not when it is queued: a result may have been taken in
        // between, and stopping then could cut off its body.
        if (WebBrowser && !m_awaitingBody)
            WebBrowser->Stop();
    });
}

void TRIZudBrowser_MainFForm_Edge::AppendLog(const QString &line)
{
    MemoOutput->appendPlainText(line);
    // The view follows the newest line and returns to the left edge, as the memo does not wrap and
    // a long line would otherwise be seen from somewhere in its middle.
    MemoOutput->verticalScrollBar()->setValue(MemoOutput->verticalScrollBar()->maximum());
    MemoOutput->horizontalScrollBar()->setValue(0);
}

// --- timers and buttons --------------------------------------------------------------------

void TRIZudBrowser_MainFForm_Edge::TimerCloseTimer()
{
    // A result closes once its body is here (or could not be read).
    if (m_awaitingBody)
        return;
    // Stopped before the question, so a capture that does not close by itself is asked once and
    // the window then waits for the user. If a body arrives 350 ms after the timer started, the
    // ticks at 100, 200 and 300 ms return early and the one at 400 ms gets here.
    TimerClose->stop();
    if (m_capture && m_capture->ClosesByItself())
        CloseWith(m_capture->ModalResult());
}

void TRIZudBrowser_MainFForm_Edge::ButtonCloseWindowClick()
{
    // Closes without the question of the close command and hands on whatever the capture holds by
    // now.
    CloseWith(m_capture ? m_capture->ModalResult() : 2);
}

void TRIZudBrowser_MainFForm_Edge::ButtonExecuteAgainClick()
{
    if (m_capture)
        m_capture->ExecuteAgain();
    // Gives up a body still on its way; if it arrives later, WebBrowserResultBody ignores it. The
    // page is not loaded again here.
    m_awaitingBody = false;
}

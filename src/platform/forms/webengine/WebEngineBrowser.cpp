#include "platform/forms/webengine/WebEngineBrowser.h"

#include "platform/forms/webengine/LoopbackCapture.h"

#include <QTimer>
#include <QVBoxLayout>
#include <QWebEngineHttpRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>

// Every request of the page passes here before it is sent (on the program's thread).
class TRequestGate : public QWebEngineUrlRequestInterceptor
{
public:
    TRequestGate(TLoopbackCapture *capture, QObject *parent)
        : QWebEngineUrlRequestInterceptor(parent), m_capture(capture)
    {
    }
    void interceptRequest(QWebEngineUrlRequestInfo &info) override
    {
        const QUrl url = info.requestUrl();
        // A request captured a moment ago, on its way to be read.
        if (m_capture->Owns(url) || !filter)
            return;
        switch (filter(info.requestMethod(), url)) {
        case TRequestAnswer::Proceed:
            return;
        case TRequestAnswer::Block:
            info.block(true);
            return;
        case TRequestAnswer::Capture: {
            // Sent on with method and body unchanged (a temporary redirect).
            const QUrl to = m_capture->Expect();
            if (to.isEmpty())
                info.block(true);
            else
                info.redirect(to);
            return;
        }
        }
    }
    TEmbeddedBrowser::RequestFilter filter;

private:
    TLoopbackCapture *m_capture;
};

TWebEngineBrowser::TWebEngineBrowser(QWidget *parent, const TBrowserOptions &options)
    : TEmbeddedBrowser(parent), m_view(new QWebEngineView(this)),
      m_capture(new TLoopbackCapture(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    setFocusProxy(m_view);

    // An own profile keeps nothing on disk and shares nothing with the other browsers.
    QWebEngineProfile *profile =
        options.OwnProfile ? new QWebEngineProfile(this) : QWebEngineProfile::defaultProfile();
    if (options.OwnProfile && !options.UserAgent.isEmpty())
        profile->setHttpUserAgent(options.UserAgent);
    auto *page = new QWebEnginePage(profile, m_view);
    m_view->setPage(page);
    if (!options.ContextMenu)
        m_view->setContextMenuPolicy(Qt::NoContextMenu);
    m_gate = new TRequestGate(m_capture, this);
    page->setUrlRequestInterceptor(m_gate);

    connect(m_capture, &TLoopbackCapture::Captured, this, &TEmbeddedBrowser::Captured);
    connect(m_capture, &TLoopbackCapture::Failed, this, &TEmbeddedBrowser::CaptureFailed);
    QTimer::singleShot(0, this, [this] {
        m_ready = true;
        emit Created();
    });
}

TWebEngineBrowser::~TWebEngineBrowser()
{
    // The page goes before its profile and the request gate.
    m_view->page()->setUrlRequestInterceptor(nullptr);
    delete m_view;
}

void TWebEngineBrowser::SetRequestFilter(RequestFilter filter)
{
    m_gate->filter = std::move(filter);
}

void TWebEngineBrowser::Navigate(const QUrl &url)
{
    m_view->load(url);
}

void TWebEngineBrowser::NavigatePost(const QUrl &url, const QByteArray &body,
                                     const QByteArray &contentType)
{
    QWebEngineHttpRequest request(url, QWebEngineHttpRequest::Post);
    request.setHeader(QByteArrayLiteral("Content-Type"), contentType);
    request.setPostData(body);
    m_view->load(request);
}

void TWebEngineBrowser::Stop()
{
    m_view->stop();
}

#include "platform/forms/webengine/WebEngineView.h"

#include "platform/forms/webengine/LoopbackCapture.h"

#include <QWebEngineHttpRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>

// Every request of the page passes here before it is sent (on the program's thread).
class TRequestGate : public QWebEngineUrlRequestInterceptor
{
public:
    TRequestGate(TLoopbackCapture *capture, const TWebViewEvents *events, QObject *parent)
        : QWebEngineUrlRequestInterceptor(parent), m_capture(capture), m_events(events)
    {
    }
    void interceptRequest(QWebEngineUrlRequestInfo &info) override
    {
        const QUrl url = info.requestUrl();
        // A request captured a moment ago, on its way to be read.
        if (m_capture->Owns(url) || !m_events->request)
            return;
        switch (m_events->request(info.requestMethod(), url)) {
        case TRequestAnswer::Proceed:
            return;
        case TRequestAnswer::Block:
            info.block(true);
            return;
        case TRequestAnswer::Capture: {
            // A temporary redirect: the engine sends method and body on unchanged.
            const QUrl to = m_capture->Expect();
            if (to.isEmpty())
                info.block(true);
            else
                info.redirect(to);
            return;
        }
        }
    }

private:
    TLoopbackCapture *m_capture;
    const TWebViewEvents *m_events;
};

namespace {

// A page whose script messages are not printed: they are for the page's own developers.
class TQuietPage : public QWebEnginePage
{
public:
    using QWebEnginePage::QWebEnginePage;

protected:
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString &, int,
                                  const QString &) override
    {
    }
};

} // namespace

TWebEngineView::TWebEngineView(QWidget *parent, const TBrowserOptions &options)
    : m_view(new QWebEngineView(parent)), m_capture(new TLoopbackCapture(m_view)),
      m_gate(new TRequestGate(m_capture, &m_events, m_view))
{
    // Both profiles keep nothing on disk; an own one shares nothing with the other browsers.
    QWebEngineProfile *profile =
        options.OwnProfile ? new QWebEngineProfile(m_view) : QWebEngineProfile::defaultProfile();
    if (options.OwnProfile && !options.UserAgent.isEmpty())
        profile->setHttpUserAgent(options.UserAgent);
    auto *page = new TQuietPage(profile, m_view);
    m_view->setPage(page);
    if (!options.ContextMenu)
        m_view->setContextMenuPolicy(Qt::NoContextMenu);
    page->setUrlRequestInterceptor(m_gate);

    QObject::connect(m_capture, &TLoopbackCapture::Captured, m_view, [this](const QByteArray &b) {
        if (m_events.captured)
            m_events.captured(b);
    });
    QObject::connect(m_capture, &TLoopbackCapture::Failed, m_view, [this] {
        if (m_events.captureFailed)
            m_events.captureFailed();
    });
}

TWebEngineView::~TWebEngineView()
{
    // The page goes before its profile and the request gate (children made after it).
    m_view->page()->setUrlRequestInterceptor(nullptr);
    delete m_view->page();
    delete m_view;
}

QWidget *TWebEngineView::Widget()
{
    return m_view;
}

void TWebEngineView::SetEvents(TWebViewEvents events)
{
    m_events = std::move(events);
}

void TWebEngineView::Navigate(const QUrl &url)
{
    m_view->load(url);
}

void TWebEngineView::NavigatePost(const QUrl &url, const QByteArray &body,
                                  const QByteArray &contentType)
{
    QWebEngineHttpRequest request(url, QWebEngineHttpRequest::Post);
    request.setHeader(QByteArrayLiteral("Content-Type"), contentType);
    request.setPostData(body);
    m_view->load(request);
}

void TWebEngineView::Stop()
{
    m_view->stop();
}

// The module's one entry.
extern "C" __attribute__((visibility("default"))) IWebView *
PardexMakeWebView(QWidget *parent, const TBrowserOptions &options)
{
    return new TWebEngineView(parent, options);
}

#include "platform/forms/WebEngineStart.h"

#include "platform/forms/EmbeddedBrowser.h"

#include <QApplication>
#include <QLibrary>
#include <QLoggingCategory>
#include <QOpenGLContext>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>
#include <unistd.h>

// The context that every OpenGL context of the program shares its resources with, which the
// engine draws its pages through. The application object makes it at its start when asked
// to; made here, it costs nothing to a start that shows no web page.
QT_BEGIN_NAMESPACE
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext *context);
Q_GUI_EXPORT QOpenGLContext *qt_gl_global_share_context();
QT_END_NAMESPACE

namespace {

bool makeShareContext()
{
    if (qt_gl_global_share_context())
        return true;
    auto *context = new QOpenGLContext(qApp);
    context->setFormat(QSurfaceFormat::defaultFormat());
    if (!context->create()) {
        delete context;
        return false;
    }
    qt_gl_set_global_share_context(context);
    return true;
}

QString &modulePath()
{
    static QString path;
    return path;
}

// The module, loaded once and kept until the program ends; the message when it cannot be.
WebViewMaker loadMaker(QString &error)
{
    static WebViewMaker maker = nullptr;
    static QString failure;
    static bool tried = false;
    if (!tried) {
        tried = true;
        if (!makeShareContext()) {
            failure =
                QStringLiteral("The web browser engine needs OpenGL, which is not available.");
            error = failure;
            return nullptr;
        }
        QLibrary module(modulePath().isEmpty() ? QCoreApplication::applicationDirPath() +
                                                     QStringLiteral("/libpardex_webengine.so")
                                               : modulePath());
        module.setLoadHints(QLibrary::PreventUnloadHint);
        maker = reinterpret_cast<WebViewMaker>(module.resolve(kWebViewEntry));
        if (!maker)
            failure = QStringLiteral("The web browser engine could not be loaded: ") +
                      module.errorString();
    }
    error = failure;
    return maker;
}

// A browser whose page is a view of the engine module.
class TModuleBrowser : public TEmbeddedBrowser
{
public:
    TModuleBrowser(QWidget *parent, const TBrowserOptions &options) : TEmbeddedBrowser(parent)
    {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        QString error;
        if (const WebViewMaker maker = loadMaker(error)) {
            m_view.reset(maker(this, options));
            layout->addWidget(m_view->Widget());
            setFocusProxy(m_view->Widget());
            TWebViewEvents events;
            events.request = [this](const QByteArray &method, const QUrl &url) {
                return m_filter ? m_filter(method, url) : TRequestAnswer::Proceed;
            };
            events.captured = [this](const QByteArray &body) { emit Captured(body); };
            events.captureFailed = [this] { emit CaptureFailed(); };
            m_view->SetEvents(std::move(events));
        }
        // Told once the caller has connected to the browser.
        QTimer::singleShot(0, this, [this, error] {
            if (m_view) {
                m_ready = true;
                emit Created();
            } else {
                emit InitializationError(error);
            }
        });
    }
    ~TModuleBrowser() override
    {
        // The view's events reach this browser: it goes first.
        m_view.reset();
    }

    void SetRequestFilter(RequestFilter filter) override { m_filter = std::move(filter); }
    bool Ready() const override { return m_ready; }
    void Navigate(const QUrl &url) override
    {
        if (m_view)
            m_view->Navigate(url);
    }
    void NavigatePost(const QUrl &url, const QByteArray &body,
                      const QByteArray &contentType) override
    {
        if (m_view)
            m_view->NavigatePost(url, body, contentType);
    }
    void Stop() override
    {
        if (m_view)
            m_view->Stop();
    }

private:
    std::unique_ptr<IWebView> m_view;
    RequestFilter m_filter;
    bool m_ready = false;
};

} // namespace

void WebEngineStart::Prepare(const QString &module)
{
    modulePath() = module;
    // Read by the engine when its first object is made.
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    const QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (!flags.split(' ').contains("--disable-gpu"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", (flags.trimmed() + " --disable-gpu").trimmed());
    // The engine's report of its start-up switches is for its own developers.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.info=false"));
    EmbeddedBrowser::SetMaker([](QWidget *parent, const TBrowserOptions &options) {
        return new TModuleBrowser(parent, options);
    });
}

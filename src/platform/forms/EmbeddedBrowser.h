#pragma once

#include "platform/forms/WebView.h"

#include <QWidget>

// The web browser control that windows embed, in place of the platform's: a widget that
// shows web pages, lets its window decide on every request the page makes and hands over
// the body of a request that the window takes for itself. The program registers the maker
// of its engine's browsers at start (WebEngineStart); without one a browser only reports
// that it cannot start.

class TEmbeddedBrowser : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;

    // Asked for every request of the page (its own, its frames', its resources') before it
    // is sent, with the method and the address; none: every request proceeds.
    using RequestFilter = std::function<TRequestAnswer(const QByteArray &method, const QUrl &url)>;
    virtual void SetRequestFilter(RequestFilter filter) = 0;

    // Whether the browser has started and takes navigations (Created came).
    virtual bool Ready() const = 0;
    virtual void Navigate(const QUrl &url) = 0;
    // Opens the address with a POST of the body, sent with that content type.
    virtual void NavigatePost(const QUrl &url, const QByteArray &body,
                              const QByteArray &contentType) = 0;
    virtual void Stop() = 0;

signals:
    // The browser has started (always after the call that made it).
    void Created();
    // It could not start; the message says why.
    void InitializationError(const QString &message);
    // The body of a request the filter captured, as the page sent it.
    void Captured(const QByteArray &body);
    // A captured request whose body could not be read whole in time.
    void CaptureFailed();
};

namespace EmbeddedBrowser {

using Maker = std::function<TEmbeddedBrowser *(QWidget *parent, const TBrowserOptions &)>;
// The engine's maker (an empty one takes it away again).
void SetMaker(Maker maker);
// A new browser in the parent; without a maker one that reports InitializationError.
TEmbeddedBrowser *Create(QWidget *parent, const TBrowserOptions &options);

} // namespace EmbeddedBrowser

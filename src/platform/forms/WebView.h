#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <functional>

class QWidget;

// What the program and its web-engine module share: the engine is a module of its own,
// loaded when the first browser is made, so that a start that shows no web page loads none
// of it. The module makes web views through one entry (kWebViewEntry); everything crosses
// as these plain types.

struct TBrowserOptions
{
    // A profile of the browser's own (nothing shared with the other browsers), else the
    // program's default profile. Neither keeps anything on disk.
    bool OwnProfile = false;
    QString UserAgent; // empty: the engine's
    bool ContextMenu = true;
};

enum class TRequestAnswer {
    Proceed,
    Block,   // the request fails; the page stays
    Capture, // the request is held back from where it was going; its body arrives by the
             // captured event (or the failed one) and the page stays
};

// What a web view tells its owner; every function is called on the program's thread.
struct TWebViewEvents
{
    // Asked for every request of the page (its own, its frames', its resources') before it
    // is sent; none: every request proceeds.
    std::function<TRequestAnswer(const QByteArray &method, const QUrl &url)> request;
    // The body of a request that `request` captured, as the page sent it.
    std::function<void(const QByteArray &body)> captured;
    // A captured request whose body could not be read whole in time.
    std::function<void()> captureFailed;
};

class IWebView
{
public:
    virtual ~IWebView() = default;
    // The view's widget, which the owner lays out.
    virtual QWidget *Widget() = 0;
    virtual void SetEvents(TWebViewEvents events) = 0;
    virtual void Navigate(const QUrl &url) = 0;
    // Opens the address with a POST of the body, sent with that content type.
    virtual void NavigatePost(const QUrl &url, const QByteArray &body,
                              const QByteArray &contentType) = 0;
    virtual void Stop() = 0;
};

// The module's entry: a new view in the parent widget.
using WebViewMaker = IWebView *(*)(QWidget *parent, const TBrowserOptions &options);
inline constexpr const char *kWebViewEntry = "PardexMakeWebView";

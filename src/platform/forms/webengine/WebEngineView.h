#pragma once

#include "platform/forms/WebView.h"

class QWebEngineView;
class TLoopbackCapture;
class TRequestGate;

// A web view of the engine module. Its owner's request function is asked in the engine's
// request interceptor; a captured request is sent on, method and body unchanged, to a
// loop-back server of this view's own, which reads its body.
class TWebEngineView : public IWebView
{
public:
    TWebEngineView(QWidget *parent, const TBrowserOptions &options);
    ~TWebEngineView() override;
    TWebEngineView(const TWebEngineView &) = delete;
    TWebEngineView &operator=(const TWebEngineView &) = delete;

    QWidget *Widget() override;
    void SetEvents(TWebViewEvents events) override;
    void Navigate(const QUrl &url) override;
    void NavigatePost(const QUrl &url, const QByteArray &body,
                      const QByteArray &contentType) override;
    void Stop() override;

private:
    QWebEngineView *m_view;
    TLoopbackCapture *m_capture;
    TRequestGate *m_gate;
    TWebViewEvents m_events;
};

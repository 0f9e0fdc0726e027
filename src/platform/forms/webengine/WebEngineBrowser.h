#pragma once

#include "platform/forms/EmbeddedBrowser.h"

class QWebEngineView;
class TLoopbackCapture;
class TRequestGate;

// The embedded browser on the program's web engine. The window's request filter is asked in
// the engine's request interceptor; a captured request is sent on to a loop-back server of
// this browser's own, which reads its body.
class TWebEngineBrowser : public TEmbeddedBrowser
{
    Q_OBJECT

public:
    TWebEngineBrowser(QWidget *parent, const TBrowserOptions &options);
    ~TWebEngineBrowser() override;

    void SetRequestFilter(RequestFilter filter) override;
    bool Ready() const override { return m_ready; }
    void Navigate(const QUrl &url) override;
    void NavigatePost(const QUrl &url, const QByteArray &body,
                      const QByteArray &contentType) override;
    void Stop() override;

    QWebEngineView *View() const { return m_view; }

private:
    QWebEngineView *m_view;
    TRequestGate *m_gate;
    TLoopbackCapture *m_capture;
    bool m_ready = false;
};

#pragma once

#include "platform/forms/EmbeddedBrowser.h"
#include "services/BrowserConfiguratorResult.h"

#include <QCursor>
#include <QDialog>
#include <optional>
#include <vector>

class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QTimer;

// The web configurator's window: the page is opened with a POST of the call XML, and the
// result the page posts to the call XML's loop-back address is taken here instead of being
// sent. With the debug panels the call XML and a log of the taken requests stand beside the
// page and the window stays open after a result.
class TRIZudBrowser_MainFForm_Edge : public QDialog
{
    Q_OBJECT

public:
    explicit TRIZudBrowser_MainFForm_Edge(QWidget *parent = nullptr);
    ~TRIZudBrowser_MainFForm_Edge() override;

    void InitConfigurator(bool debugPanels, const QString &url, const QString &callXml);

    void NavigateWithCallXml();
    void WebBrowserAfterCreated();
    TRequestAnswer WebBrowserWebResourceRequested(const QByteArray &method, const QUrl &url);
    void WebBrowserResultBody(const QByteArray &body);
    void WebBrowserCaptureFailed();
    void TimerCloseTimer();
    void ButtonCloseWindowClick();
    void ButtonExecuteAgainClick();
    void KeepOnWorkArea();

    // The posted data of the result, URL-decoded (empty without one).
    QString ResultText() const;
    // The result's request came, but its body could not be read.
    bool BodyUnreadable() const { return m_bodyUnreadable; }

    QWidget *PanelClose;
    QPushButton *ButtonExecuteAgain;
    QPushButton *ButtonCloseWindow;
    QWidget *Panel1;
    QSplitter *Splitter1; // input | browser and output
    QWidget *PanelInput;
    QPlainTextEdit *MemoInput;
    QSplitter *Splitter2; // browser | output
    QWidget *PanelBrowser;
    QWidget *WVWindowParent1;
    TEmbeddedBrowser *WebBrowser = nullptr; // made when the window is first shown
    QWidget *PanelOutput;
    QPlainTextEdit *MemoOutput;
    QTimer *TimerClose;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    // Esc asks as the window's close does.
    void reject() override;
    void done(int result) override;

private:
    void FormShow();
    void FormClose();
    void AppendLog(const QString &line);
    void CloseWith(int modalResult);
    void StopLater();

    bool m_debugPanels = false;
    QString m_url;
    QString m_callXml;
    std::optional<TConfiguratorCapture> m_capture;
    bool m_awaitingBody = false;
    bool m_bodyUnreadable = false;
    bool m_shownOnce = false;
    bool m_closing = false;
    // The cursors the program showed when the window opened (the hourglass of the caller):
    // the page shows its own meanwhile.
    std::vector<QCursor> m_lentCursors;
};

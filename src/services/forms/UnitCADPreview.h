#pragma once

#include "services/CadPreviewAddress.h"

#include <QWidget>
#include <functional>

class QTimer;
class QToolButton;
class TEmbeddedBrowser;

// What the preview window needs of the main window.
struct TCadPreviewHost
{
    std::function<TCadPreviewArticle()> ShownArticle;
    // The caption of the main window's CAD-preview button.
    std::function<void(const QString &caption)> SetButtonCaption;
    // Docks the window at the main window's right edge while its align button is down.
    std::function<void()> AlignWindow;
    QString UserAgent;
};

// The online 3D CAD preview of the shown article: a small window above the others, beside
// the main window, with a browser of its own that loads the preview page again each time
// the window is shown.
class TFormCADPreview : public QWidget
{
    Q_OBJECT

public:
    explicit TFormCADPreview(TCadPreviewHost host);

    void ButtonUpdatePreviewClick();
    void BtnAlign3DWindowClick();
    void Timer1Timer();
    void WVBrowser1InitializationError(const QString &message);

    QWidget *PanelButtons;
    QToolButton *ButtonUpdatePreview;
    QToolButton *BtnAlign3DWindow;
    QWidget *WVWindowParent1;
    TEmbeddedBrowser *WVBrowser1 = nullptr; // made at the first show
    QTimer *Timer1;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void FormShow();
    void FormHide();
    void FormResize();

    TCadPreviewHost m_host;
    bool m_firstShowPending = true;
};

// The align button's picture: 1 while it is down, else 0.
void SetAlignButtonDown(QToolButton *button, bool down);

/*
 * Shows a web preview of the current article in a window that stays above the others. The browser
 * is created at the first show, and Timer1 then polls until it is ready before the first page is
 * loaded; later shows load at once. Both ways and the update button go through
 * ButtonUpdatePreviewClick, which asks the host for the article each time. The main window is
 * reached only through the callbacks in m_host, and one left empty is skipped.
 */
#include "services/forms/UnitCADPreview.h"

#include "core/forms/ActionIcons.h"
#include "core/forms/MessageDialogs.h"
#include "platform/forms/EmbeddedBrowser.h"

#include <QApplication>
#include <QShowEvent>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

constexpr int kButtonBarHeight = 33;

QToolButton *barButton(QWidget *parent, const char *name, const QString &glyph, int width)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setFixedSize(width, kButtonBarHeight);
    b->setCursor(Qt::PointingHandCursor);
    b->setAutoRaise(true);
    b->setIcon(ActionIcons::Tile(glyph));
    b->setIconSize(QSize(22, 22));
    return b;
}

} // namespace

void SetAlignButtonDown(QToolButton *button, bool down)
{
    // setChecked() emits toggled but not clicked, so calling this from the button's own click
    // handler does not start that handler again.
    button->setChecked(down);
    button->setProperty("imageIndex", down ? 1 : 0);
    button->setIcon(ActionIcons::Tile(QStringLiteral("\u21E5"), down));
}

TFormCADPreview::TFormCADPreview(TCadPreviewHost host) : m_host(std::move(host))
{
    setObjectName(QStringLiteral("FormCADPreview"));
    setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setAccessibleName(QStringLiteral("3D CAD preview"));
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    resize(489, 479);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The two buttons stand on a bar above the page, placed as the window's width says.
    PanelButtons = new QWidget(this);
    // The bar has no layout; FormResize places both buttons by hand.
    PanelButtons->setObjectName(QStringLiteral("PanelButtons"));
    PanelButtons->setFixedHeight(kButtonBarHeight);
    layout->addWidget(PanelButtons);
    ButtonUpdatePreview =
        barButton(PanelButtons, "ButtonUpdatePreview", QStringLiteral("\u27F3"), 119);
    BtnAlign3DWindow = barButton(PanelButtons, "BtnAlign3DWindow", QStringLiteral("\u21E5"), 46);
    BtnAlign3DWindow->setCheckable(true);
    SetAlignButtonDown(BtnAlign3DWindow, false);
    connect(ButtonUpdatePreview, &QToolButton::clicked, this,
            [this] { ButtonUpdatePreviewClick(); });
    connect(BtnAlign3DWindow, &QToolButton::clicked, this, [this] { BtnAlign3DWindowClick(); });

    WVWindowParent1 = new QWidget(this);
    WVWindowParent1->setObjectName(QStringLiteral("WVWindowParent1"));
    WVWindowParent1->setAccessibleName(QStringLiteral("3D CAD preview"));
    WVWindowParent1->setFocusPolicy(Qt::StrongFocus);
    auto *parentLayout = new QVBoxLayout(WVWindowParent1);
    parentLayout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(WVWindowParent1, 1);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Started by the first FormShow, since there is no browser to wait for before that.
    Timer1->setInterval(200);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
}

void TFormCADPreview::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A window given back by the window manager (after minimising) loads nothing anew.
    if (!event->spontaneous())
        FormShow();
}

void TFormCADPreview::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Minimising can send a hide event too, but a spontaneous one; the main window's button then
    // keeps the caption for a shown preview.
    if (!event->spontaneous())
        FormHide();
}

void TFormCADPreview::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    FormResize();
}

void TFormCADPreview::FormShow()
{
    if (m_firstShowPending) {
        // The page's own menu and the program's user agent are the profile's from the start.
        TBrowserOptions options;
        options.OwnProfile = true;
        options.UserAgent = m_host.UserAgent;
        options.ContextMenu = false;
        WVBrowser1 = EmbeddedBrowser::Create(WVWindowParent1, options);
        WVBrowser1->setObjectName(QStringLiteral("WVBrowser1"));
        WVBrowser1->setAccessibleName(QStringLiteral("3D CAD preview"));
        // Stays hidden until ButtonUpdatePreviewClick has an address to load, so no empty page is
        // seen.
        WVBrowser1->hide();
        WVWindowParent1->layout()->addWidget(WVBrowser1);
        // Focus given to the parent widget goes on to the browser, which ButtonUpdatePreviewClick
        // relies on.
        WVWindowParent1->setFocusProxy(WVBrowser1);
        connect(WVBrowser1, &TEmbeddedBrowser::InitializationError, this,
                [this](const QString &m) { WVBrowser1InitializationError(m); });
        m_firstShowPending = false;
        // Nothing is loaded here, because the new browser may not be ready to navigate yet.
        Timer1->start();
    } else {
        ButtonUpdatePreviewClick();
    }
    if (m_host.SetButtonCaption)
        m_host.SetButtonCaption(QString::fromUtf16(kCadPreviewShownCaption));
}

void TFormCADPreview::FormHide()
{
    if (m_host.SetButtonCaption)
        m_host.SetButtonCaption(QString::fromUtf16(kCadPreviewHiddenCaption));
}

void TFormCADPreview::FormResize()
{
    // The align button sits at the right edge and the update button in the middle. At a width of
    // 489 the first starts at 489 - 46 = 443 and the second at 244 - 59 = 185, as both halves are
    // rounded down.
    BtnAlign3DWindow->move(width() - BtnAlign3DWindow->width(), 0);
    ButtonUpdatePreview->move(width() / 2 - ButtonUpdatePreview->width() / 2, 0);
}

void TFormCADPreview::Timer1Timer()
{
    // Leaves the timer running, so the question comes again 200 ms later. A browser ready after
    // 500 ms is noticed at about 600 ms.
    if (!WVBrowser1 || !WVBrowser1->Ready())
        return;
    Timer1->stop();
    ButtonUpdatePreviewClick();
}

void TFormCADPreview::ButtonUpdatePreviewClick()
{
    // The old page and title go first, so the previous article does not stay visible when there is
    // nothing to load for the current one.
    if (WVBrowser1)
        WVBrowser1->hide();
    setWindowTitle(QString());
    if (!m_host.ShownArticle)
        return;
    const TCadPreviewUpdate update = UpdateCadPreview(m_host.ShownArticle());
    // Without an address the browser stays hidden, but the caption below is still set.
    if (update.Navigate && WVBrowser1) {
        WVBrowser1->Navigate(QUrl(update.Url));
        WVBrowser1->show();
    }
    setWindowTitle(update.Caption);
    if (update.FocusBrowser)
        WVWindowParent1->setFocus();
}

void TFormCADPreview::BtnAlign3DWindowClick()
{
    // The click has toggled the button already.
    SetAlignButtonDown(BtnAlign3DWindow, BtnAlign3DWindow->isChecked());
    // Called after the button has its new state, because the host docks the window according to
    // whether the button is down.
    if (m_host.AlignWindow)
        m_host.AlignWindow();
}

void TFormCADPreview::WVBrowser1InitializationError(const QString &message)
{
    // The user only gets the message; the window stays open and its browser object is kept.
    MessageDialogs::Show(this, MessageDialogs::Kind::Information,
                         QApplication::applicationDisplayName(), message);
}

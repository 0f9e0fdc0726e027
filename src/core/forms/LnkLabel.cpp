/*
 * Draws a one-caption link label by hand and opens its target on a left click. Entering and
 * leaving the label flip m_hover and ask for a repaint, and paintEvent picks the font and pen from
 * that flag. A release inside the label runs OpenLink, which resolves the link against the
 * program's folder, passes it to the opener shared by the labels or else to the desktop, and then
 * emits clicked.
 */
#include "core/forms/LnkLabel.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QMouseEvent>
#include <QPainter>
#include <QUrl>

namespace {

// The function-local static is built on first use, so SetOpener also works during static
// initialisation.
TLnkLabel::Opener &opener()
{
    static TLnkLabel::Opener o;
    return o;
}

// Opens a target through the desktop; a failure (no program for it, target missing) is
// not reported.
void openOnDesktop(const LinkTarget::Target &t)
{
    switch (t.kind) {
    case LinkTarget::Kind::Url:
        QDesktopServices::openUrl(QUrl(t.target, QUrl::TolerantMode));
        break;
    case LinkTarget::Kind::File:
        QDesktopServices::openUrl(QUrl::fromLocalFile(t.target));
        break;
    case LinkTarget::Kind::None:
        break;
    }
}

} // namespace

TLnkLabel::TLnkLabel(QWidget *parent) : QLabel(parent)
{
    // QLabel's size hints then measure the same literal characters that paintEvent draws, even
    // when a caption contains tags.
    setTextFormat(Qt::PlainText);
    QPalette p = palette();
    p.setColor(QPalette::WindowText, Qt::blue);
    setPalette(p);
    QFont plain = font();
    plain.setBold(false);
    plain.setItalic(false);
    plain.setUnderline(false);
    plain.setStrikeOut(false);
    setFont(plain);
    m_hoverFont = plain;
    m_hoverFont.setUnderline(true);
    setCursor(Qt::PointingHandCursor);
}

void TLnkLabel::SetHoverFont(const QFont &font, const QColor &colour)
{
    m_hoverFont = font;
    m_hoverColor = colour;
    update();
}

QString TLnkLabel::ExpandLink(const QString &link)
{
    return LinkTarget::ExpandLink(link, QCoreApplication::applicationDirPath());
}

void TLnkLabel::SetOpener(Opener o)
{
    opener() = std::move(o);
}

void TLnkLabel::OpenLink()
{
    const LinkTarget::Target target =
        LinkTarget::Resolve(m_link, QCoreApplication::applicationDirPath());
    if (target.kind != LinkTarget::Kind::None) {
        if (opener())
            opener()(target);
        else
            openOnDesktop(target);
    }
    // Emitted also when the link resolves to nothing, so a label without a target still works as a
    // button.
    emit clicked();
}

QString TLnkLabel::measuredText() const
{
    return text().isEmpty() ? QStringLiteral(" ") : text();
}

QSize TLnkLabel::sizeHint() const
{
    if (!text().isEmpty())
        return QLabel::sizeHint();
    // An empty caption still measures one line high.
    const QSize line = fontMetrics().size(0, measuredText());
    const QMargins m = contentsMargins();
    // With contents margins of 1 on each side and a margin() of 2, width and height each grow by 1
    // + 1 + 4 = 6, the space paintEvent takes off again.
    return line + QSize(m.left() + m.right() + 2 * margin(), m.top() + m.bottom() + 2 * margin());
}

QSize TLnkLabel::minimumSizeHint() const
{
    return text().isEmpty() ? sizeHint() : QLabel::minimumSizeHint();
}

void TLnkLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    const int flags = static_cast<int>(alignment()) | (wordWrap() ? Qt::TextWordWrap : 0);
    painter.setFont(m_hover ? m_hoverFont : font());
    if (isEnabled()) {
        painter.setPen(m_hover ? m_hoverColor : palette().color(QPalette::WindowText));
        painter.drawText(area, flags, text());
        return;
    }
    // Disabled: embossed, once offset in the highlight colour, then in place in the shadow.
    painter.setPen(palette().color(QPalette::Active, QPalette::Light));
    painter.drawText(area.translated(1, 1), flags, text());
    painter.setPen(palette().color(QPalette::Active, QPalette::Dark));
    painter.drawText(area, flags, text());
}

void TLnkLabel::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    // Qt delivers the release to the label that was pressed even if the mouse has moved off it, so
    // the rectangle test lets the user drag away to cancel.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        OpenLink();
}

void TLnkLabel::enterEvent(QEnterEvent *event)
{
    if (!m_hover) {
        m_hover = true;
        update();
    }
    QLabel::enterEvent(event);
}

void TLnkLabel::leaveEvent(QEvent *event)
{
    if (m_hover) {
        m_hover = false;
        update();
    }
    QLabel::leaveEvent(event);
}

#include "core/forms/LnkLabel.h"

#include "core/ProgramGlobals.h"
#include "core/TextHelpers.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QMouseEvent>
#include <QUrl>

TLnkLabel::TLnkLabel(QWidget *parent) : QLabel(parent)
{
    m_normalFont = font();
    m_hoverFont = font();
    m_hoverFont.setUnderline(true);
    QPalette p = palette();
    p.setColor(QPalette::WindowText, Qt::blue);
    setPalette(p);
    setCursor(Qt::PointingHandCursor);
}

void TLnkLabel::SetHoverFont(const QFont &font)
{
    m_hoverFont = font;
    showFont();
}

QString TLnkLabel::ExpandLink(const QString &link)
{
    QString folder = ProgramFolder;
    while (folder.endsWith(u'/'))
        folder.chop(1);
    return TextHelpers::ExpandExeDir(link, folder);
}

void TLnkLabel::OpenLink()
{
    emit clicked();
    const QString link = ExpandLink(m_link).trimmed();
    if (link.isEmpty())
        return;
    // A web address goes to the desktop's browser, anything else is a local path.
    const QUrl url = link.contains(QStringLiteral("://")) ? QUrl(link) : QUrl::fromLocalFile(link);
    if (url.isValid())
        QDesktopServices::openUrl(url);
}

void TLnkLabel::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        OpenLink();
}

void TLnkLabel::enterEvent(QEnterEvent *event)
{
    QLabel::enterEvent(event);
    m_hover = true;
    showFont();
}

void TLnkLabel::leaveEvent(QEvent *event)
{
    QLabel::leaveEvent(event);
    m_hover = false;
    showFont();
}

void TLnkLabel::showFont()
{
    QPalette p = palette();
    p.setColor(QPalette::WindowText, m_hover ? Qt::red : Qt::blue);
    setPalette(p);
    setFont(m_hover ? m_hoverFont : m_normalFont);
}

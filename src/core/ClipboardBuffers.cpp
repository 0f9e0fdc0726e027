#include "core/ClipboardBuffers.h"

#include "core/Deployment.h"
#include "core/TextHelpers.h"

QByteArray ClipboardBuffers::LinkFontTag()
{
    return QByteArrayLiteral("<font size=\"3\" face=\"Arial,Geneva,Helvetica,sans-serif\">");
}

QString ClipboardBuffers::IconFolder()
{
    return Deployment::value(QStringLiteral("IconFolder"),
                             QStringLiteral("https://www.example.invalid/icons/"));
}

void ClipboardBuffers::AddLinkLine(QString &text, QByteArray &html, const QString &caption,
                                   const QByteArray &linkUtf8, const QString &iconFile,
                                   const QString &iconFolder)
{
    const QByteArray shown = TextHelpers::EscapeHtml(caption).toUtf8();
    QByteArray icon;
    if (!iconFile.isEmpty())
        icon = "<img src=\"" + TextHelpers::EscapeHtml(iconFolder + iconFile).toUtf8() + "\">";
    if (!linkUtf8.isEmpty()) {
        const QString link = QString::fromUtf8(linkUtf8);
        text += caption + QStringLiteral(" --> ") + link + QStringLiteral("\r\n");
        html += "<a style=\"color:#0091DC\" href=\"" + TextHelpers::EscapeHtml(link).toUtf8() +
                "\">" + shown + "</a>" + icon + "<br>";
    } else {
        text += caption + QStringLiteral("\r\n");
        html += shown + icon + "<br>";
    }
}

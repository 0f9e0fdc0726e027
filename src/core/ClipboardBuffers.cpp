/*
 * Supplies the fixed parts of the link copies, the font tag and the icon folder, and passes each
 * line on to TExportBuffers, which adds it to both buffers.
 */
#include "core/ClipboardBuffers.h"

#include "core/Deployment.h"
#include "core/ExportBuffers.h"

QByteArray ClipboardBuffers::LinkFontTag()
{
    return QByteArrayLiteral("<font size=\"3\" face=\"Arial,Geneva,Helvetica,sans-serif\">");
}

QString ClipboardBuffers::IconFolder()
{
    QString server = Deployment::value(QStringLiteral("DownloadServer"),
                                       QStringLiteral("https://download.example.invalid"));
    // All slashes at the end go, so a configured address with or without them gives a single slash
    // before the fixed path.
    while (server.endsWith(u'/'))
        server.chop(1);
    return server + QStringLiteral("/Public/DEREVEDOR/SOFTWARE_SERVICE/Pictures/icon/");
}

void ClipboardBuffers::AddLinkLine(QString &text, QByteArray &html, const QString &caption,
                                   const QByteArray &linkUtf8, const QString &iconFile,
                                   const QString &iconFolder)
{
    TExportBuffers(text, html).AddLinkLine(caption, linkUtf8, iconFile, iconFolder);
}

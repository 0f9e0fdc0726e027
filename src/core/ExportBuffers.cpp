/*
 * Appends escaped text and links to the caller's HTML buffer, and writes caption lines to the text
 * and HTML buffers together.
 */
#include "core/ExportBuffers.h"

#include "core/HtmlEscape.h"

void TExportBuffers::HtmlText(QStringView text)
{
    m_html += HtmlEscape::Text(text).toUtf8();
}

void TExportBuffers::HtmlAttribute(QStringView value)
{
    m_html += HtmlEscape::Attribute(value).toUtf8();
}

bool TExportBuffers::OpenAnchor(QStringView link, const char *before, const char *after)
{
    // Nothing has been written when the link is refused, so CloseAnchor(false) keeps the markup
    // balanced.
    if (!HtmlEscape::IsAllowedLink(link))
        return false;
    m_html += before;
    HtmlAttribute(link);
    m_html += after;
    return true;
}

void TExportBuffers::AddLinkLine(const QString &caption, const QByteArray &linkUtf8,
                                 const QString &icon, const QString &iconFolder)
{
    const QString link = QString::fromUtf8(linkUtf8);
    const auto image = [&] {
        if (icon.isEmpty())
            return;
        m_html += " <img src=\"";
        HtmlAttribute(QString(iconFolder + icon));
        m_html += "\">";
    };
    if (!link.isEmpty()) {
        m_text += caption + QLatin1String(" --> ") + link + QLatin1String("\r\n");
        // A refused link still shows its caption here, while the text buffer above has the link in
        // any case. Text escaping and attribute escaping differ, so caption and link take separate
        // paths.
        const bool anchor = OpenAnchor(link, "<a style=\"color: #0091DC;\" href=\"", "\">");
        HtmlText(caption);
        CloseAnchor(anchor);
    } else {
        m_text += caption + QLatin1String("\r\n");
        HtmlText(caption);
    }
    image();
    m_html += "<br>";
}

#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

// The two buffers an export fills side by side: plain text, and an HTML fragment in UTF-8.
// The buffers belong to the caller (the main window keeps them between exports); this
// writes into them. Markup of our own goes in as it stands; texts and links from tables,
// files, services and the user go in escaped, and a link of another scheme than http,
// https, mailto and file gets no anchor (its text stays).
class TExportBuffers
{
public:
    TExportBuffers(QString &text, QByteArray &html) : m_text(text), m_html(html) {}

    QString &TextBuffer() const { return m_text; }
    QByteArray &HtmlBuffer() const { return m_html; }

    // Both buffers emptied, the HTML started with `markup`.
    void Reset(const char *markup = "")
    {
        m_text.clear();
        m_html = markup;
    }

    void Text(QStringView text) { m_text += text; }
    void TextLine(QStringView text)
    {
        m_text += text;
        m_text += QLatin1String("\r\n");
    }

    // Markup of our own (UTF-8).
    void Markup(const char *markup) { m_html += markup; }
    // A text between tags.
    void HtmlText(QStringView text);
    // The value of an attribute between its double quotes.
    void HtmlAttribute(QStringView value);

    // Opens an anchor `before` + link + `after` when the link may be one, and says whether
    // it did; the caller closes it with "</a>" then.
    bool OpenAnchor(QStringView link, const char *before, const char *after);
    void CloseAnchor(bool opened)
    {
        if (opened)
            m_html += "</a>";
    }

    // One line in both buffers. With a link: "caption --> link" in the text, an anchor in
    // the HTML; without one the caption alone. An icon name adds the icon after the line's
    // HTML; `iconFolder` is where the icons lie (ending with "/").
    void AddLinkLine(const QString &caption, const QByteArray &linkUtf8, const QString &icon,
                     const QString &iconFolder);

private:
    QString &m_text;
    QByteArray &m_html;
};

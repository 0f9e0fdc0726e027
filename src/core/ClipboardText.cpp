/*
 * Reduces copied text to a plain search entry and tells by length alone whether a text is worth
 * looking at.
 */
#include "core/ClipboardText.h"

#include "core/KV_Str.h"
#include "platform/TrimText.h"

QString ClipboardText::CleanClipboardText(const QString &text)
{
    QString s = text;
    const qsizetype tab = s.indexOf(u'\t');
    if (tab >= 0 && tab < 5)
        s = s.mid(tab + 1);
    QString out;
    out.reserve(s.size());
    for (const QChar c : s) {
        const char16_t u = c.unicode();
        if ((u >= 0x20 && u <= 0x7F) || u == u'\t' || u == u'\n' || u == u'\r')
            out.append(c);
    }
    return out;
}

bool ClipboardText::IsWatchedLength(const QString &text)
{
    // 398 units give 798 bytes and pass, 399 give 800 and fail; an empty text gives 2 and fails
    // too.
    const qsizetype bytes = (text.size() + 1) * 2;
    return bytes > 3 && bytes < 800;
}

QString ClipboardText::SearchEntry(const QString &text)
{
    // Cleaning comes first because it needs the TAB to find its cut.
    QString s = TrimControls(KV_Str::RemoveWhiteSpace(CleanClipboardText(text)));
    s.remove(u'(');
    s.remove(u')');
    return s;
}

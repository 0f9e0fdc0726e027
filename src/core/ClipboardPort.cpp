#include "core/ClipboardPort.h"

#include "platform/X11Selection.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {

// The number after "<name>:" in the header, or -1.
qsizetype headerOffset(const QByteArray &data, const QByteArray &name)
{
    const QByteArray key = name + ':';
    const qsizetype at = data.indexOf(key);
    if (at < 0 || at > 200)
        return -1;
    const qsizetype from = at + key.size();
    const qsizetype end = data.indexOf('\r', from);
    if (end < 0)
        return -1;
    bool ok = false;
    const qsizetype value = data.mid(from, end - from).toLongLong(&ok);
    return ok ? value : -1;
}

// Line breaks as the readers of copied text split lines: CR LF, as every copy of our own
// writes them (other programs here end lines with LF alone).
QString withCrLf(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\n', QStringLiteral("\r\n"));
    return text;
}

} // namespace

std::optional<QString> IClipboardPort::ShortText(qsizetype maxUnits) const
{
    if (!HasText())
        return std::nullopt;
    QString text = Text();
    if (text.size() > maxUnits)
        return std::nullopt;
    return text;
}

TSystemClipboard::TSystemClipboard(QObject *parent) : IClipboardPort(parent)
{
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &IClipboardPort::Changed);
}

bool TSystemClipboard::HasText() const
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasText();
}

QString TSystemClipboard::Text() const
{
    return withCrLf(QGuiApplication::clipboard()->text());
}

std::optional<QString> TSystemClipboard::ShortText(qsizetype maxUnits) const
{
    // Another program's text on X11: asked for its length first. A UTF-16 code unit takes
    // at most three bytes of UTF-8, and every LF may become CR LF.
    if (!QGuiApplication::clipboard()->ownsClipboard()) {
        const X11Selection::Result r =
            X11Selection::ClipboardText(3 * qMax<qsizetype>(0, maxUnits));
        switch (r.outcome) {
        case X11Selection::Outcome::Text: {
            QString text = withCrLf(r.text);
            if (text.size() > maxUnits)
                return std::nullopt;
            return text;
        }
        case X11Selection::Outcome::TooLong:
        case X11Selection::Outcome::NoText:
            return std::nullopt;
        case X11Selection::Outcome::NotAvailable:
            break;
        }
    }
    // Our own text, or no X server to ask: the text is here already.
    if (!TSystemClipboard::HasText())
        return std::nullopt;
    QString text = withCrLf(QGuiApplication::clipboard()->text());
    if (text.size() > maxUnits)
        return std::nullopt;
    return text;
}

void TSystemClipboard::SetText(const QString &text)
{
    auto *data = new QMimeData;
    data->setText(text);
    QGuiApplication::clipboard()->setMimeData(data);
}

void TSystemClipboard::SetTextAndHtml(const QString &text, const QByteArray &cfHtml)
{
    auto *data = new QMimeData;
    data->setText(text);
    if (!cfHtml.isEmpty())
        data->setData(QStringLiteral("text/html"), HtmlDocument(cfHtml));
    QGuiApplication::clipboard()->setMimeData(data);
}

void TSystemClipboard::Clear()
{
    QGuiApplication::clipboard()->clear();
}

QByteArray TSystemClipboard::HtmlDocument(const QByteArray &cfHtml)
{
    const qsizetype start = headerOffset(cfHtml, "StartHTML");
    const qsizetype end = headerOffset(cfHtml, "EndHTML");
    if (start < 0 || end < start || end > cfHtml.size())
        return cfHtml;
    return cfHtml.mid(start, end - start);
}

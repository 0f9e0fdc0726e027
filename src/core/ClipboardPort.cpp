#include "core/ClipboardPort.h"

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

} // namespace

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
    // Other programs here end lines with LF alone; the readers of copied text split lines
    // at CR LF, as every copy of our own writes them.
    QString text = QGuiApplication::clipboard()->text();
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\n', QStringLiteral("\r\n"));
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

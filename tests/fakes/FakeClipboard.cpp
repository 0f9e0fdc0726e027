/*
 * Each change updates the state, and for the window's own calls the log or counter too, before
 * Changed is emitted, so a directly connected slot already sees the result.
 */
#include "fakes/FakeClipboard.h"

namespace fakes {

void FakeClipboard::Copy(const QString &copied, bool isText)
{
    text = isText ? copied : QString();
    hasText = isText;
    emit Changed();
}

QString FakeClipboard::Text() const
{
    ++reads;
    return text;
}

void FakeClipboard::Clear()
{
    text.clear();
    hasText = false;
    ++clears;
    emit Changed();
}

void FakeClipboard::SetText(const QString &written)
{
    text = written;
    hasText = true;
    writes.append(written);
    // The empty entry keeps html in step with writes: the same index means the same write.
    html.append(QByteArray());
    emit Changed();
}

void FakeClipboard::SetImage(const QImage &image)
{
    hasText = false;
    images.append(image);
    emit Changed();
}

void FakeClipboard::SetTextAndHtml(const QString &written, const QByteArray &cfHtml)
{
    text = written;
    hasText = true;
    writes.append(written);
    html.append(cfHtml);
    emit Changed();
}

} // namespace fakes

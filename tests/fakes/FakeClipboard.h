#pragma once

#include "core/ClipboardPort.h"

#include <QList>
#include <QStringList>

namespace fakes {

// The desktop clipboard of a test: Copy plays another program's copy, the window's own
// writes are recorded; every change is signalled as the desktop signals it.
class FakeClipboard : public IClipboardPort
{
public:
    // Another program copies text (or, with hasText false, something else).
    void Copy(const QString &copied, bool isText = true);

    bool HasText() const override { return hasText; }
    QString Text() const override;
    void SetText(const QString &written) override;
    void SetTextAndHtml(const QString &written, const QByteArray &cfHtml) override;
    void SetImage(const QImage &image) override;
    void Clear() override;

    QString text;
    bool hasText = false;
    mutable int reads = 0;  // how often the window read the text
    QStringList writes;     // the window's writes, in order
    QList<QByteArray> html; // the "HTML Format" data of each write (empty for text only)
    QList<QImage> images;   // the pictures the window wrote
    int clears = 0;         // how often the window emptied the clipboard
};

} // namespace fakes

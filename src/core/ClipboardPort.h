#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <optional>

// The program's view of the desktop clipboard: reading another program's text, writing
// its own, and a signal for every change. Tests put a port of their own in its place to
// play the copies of other programs.
class IClipboardPort : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual bool HasText() const = 0;
    virtual QString Text() const = 0;
    // The text only when it is at most `maxUnits` UTF-16 code units long (its line breaks
    // as Text gives them); nothing for a longer text or none. A long text is never held:
    // the desktop clipboard is asked for its length before it is read.
    virtual std::optional<QString> ShortText(qsizetype maxUnits) const;
    // Plain text alone.
    virtual void SetText(const QString &text) = 0;
    // Plain text and HTML as one entry; `cfHtml` is the "HTML Format" data with its
    // header of byte offsets (TextHelpers::BuildCFHtml).
    virtual void SetTextAndHtml(const QString &text, const QByteArray &cfHtml) = 0;
    // Empties the clipboard.
    virtual void Clear() = 0;

signals:
    // The clipboard's content changed: another program's copy or one of our own writes.
    void Changed();
};

// The desktop clipboard (QClipboard): text/plain, and text/html holding the document of
// the "HTML Format" data from its StartHTML offset on.
class TSystemClipboard : public IClipboardPort
{
    Q_OBJECT

public:
    explicit TSystemClipboard(QObject *parent = nullptr);

    bool HasText() const override;
    QString Text() const override;
    std::optional<QString> ShortText(qsizetype maxUnits) const override;
    void SetText(const QString &text) override;
    void SetTextAndHtml(const QString &text, const QByteArray &cfHtml) override;
    void Clear() override;

    // The HTML document of "HTML Format" data: from its StartHTML offset to EndHTML (the
    // whole data when the header cannot be read).
    static QByteArray HtmlDocument(const QByteArray &cfHtml);
};

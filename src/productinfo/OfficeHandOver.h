#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <memory>

class ILinkOpener;

// Handing an export to the word processor or the mail program: a new document with the
// export's HTML, or a new mail with a subject and the HTML as its body, shown to the user and
// never sent. A failure raises Exception with "Could not start Outlook or Word Task", CR LF
// and the reason.

// What the subject of a mail tells of the shown article.
struct THandOverDetails
{
    QString Description; // LabelDESCRIPTION
    QString TypeCode;    // LabelTypeCode
    QString PartNo;      // LabelPartNo
    bool Condensed = false;
    // Information columns 1..4: loaded, and the caption of Label_Add_Info1..4.
    std::array<bool, 5> InfoLoaded{};
    std::array<QString, 5> InfoCaptions;
};

// The subject: unchanged without details; with them the subject (": " after it when it is
// not empty), then description, type code and part number, each followed by a blank, and in
// the condensed layout the captions of the loaded information columns 1 to 4 (a blank only
// after column 1's).
QString HandOverSubject(const QString &subject, bool addDetails, const THandOverDetails &details);

class IOfficeHandOver
{
public:
    virtual ~IOfficeHandOver() = default;
    // A new document holding the HTML.
    virtual void NewDocument(const QByteArray &html) = 0;
    // A new mail with this subject and HTML body, shown and not sent.
    virtual void NewMail(const QString &subject, const QByteArray &htmlBody) = 0;
};

// The export's HTML (the buffer it was given, never the clipboard's content at that moment)
// to a new document or a new mail; the subject only reaches a mail.
void ExportToWordOrOutlook(IOfficeHandOver &handOver, const QString &subject, bool addDetails,
                           bool isWord, const THandOverDetails &details,
                           const QByteArray &htmlBuffer);

// The document file: the clipboard's HTML document around the fragment, declared UTF-8.
QByteArray HandOverDocument(const QByteArray &htmlFragment);

// A mail draft in the Internet message format: "X-Unsent: 1", the subject in RFC 2047
// encoded words, and the HTML body as UTF-8 in base64.
QByteArray MailDraft(const QString &subject, const QByteArray &htmlBody);

// The desktop's way: a new file of a unique name in the export folder (private to the user),
// written by the checked save and opened with the desktop's opener: ".html" for a document,
// ".eml" for a mail draft.
class TDesktopOfficeHandOver : public IOfficeHandOver
{
public:
    TDesktopOfficeHandOver(QString folder, std::shared_ptr<ILinkOpener> opener);

    // The user's export folder, with a trailing "/".
    static QString DefaultFolder();

    void NewDocument(const QByteArray &html) override;
    void NewMail(const QString &subject, const QByteArray &htmlBody) override;

    // The file of the last hand-over.
    const QString &LastFile() const { return m_lastFile; }

private:
    void Open(const QString &suffix, const QByteArray &content);

    QString m_folder;
    std::shared_ptr<ILinkOpener> m_opener;
    QString m_lastFile;
};

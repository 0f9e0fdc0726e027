/*
 * Hands HTML to the desktop's word processor or mail program by writing it to a file and opening
 * that file. ExportToWordOrOutlook chooses between document and mail; TDesktopOfficeHandOver makes
 * an .html file of the one and an .eml draft of the other. Both end in Open, where a failed step
 * throws an Exception whose text begins with kFailure.
 */
#include "productinfo/OfficeHandOver.h"

#include "core/ClipboardPort.h"
#include "core/DesktopLinks.h"
#include "core/TextHelpers.h"
#include "platform/Exceptions.h"
#include "platform/SafeSave.h"
#include "platform/SystemInfo.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace {

const QString kFailure = QStringLiteral("Could not start Outlook or Word Task\r\n");

// UTF-8 bytes of one encoded word: 45 bytes give 60 base64 characters, so that the word
// stays within 75 characters.
constexpr qsizetype kWordBytes = 45;

// Joins the encoded words with a line break and a blank, which mail readers drop between such
// words. A line break inside the text ends up in the base64 and so starts no new header line.
QByteArray encodedWords(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    QByteArray out;
    qsizetype begin = 0;
    while (begin < utf8.size()) {
        // The end moves back while it points at a continuation byte. For 44 ASCII letters and "é",
        // 46 bytes in all, it goes from 45 to 44, and the second word holds the whole "é".
        qsizetype end = std::min(begin + kWordBytes, utf8.size());
        // A character is not split between two words.
        while (end < utf8.size() && end > begin && (static_cast<uchar>(utf8[end]) & 0xC0) == 0x80)
            --end;
        if (!out.isEmpty())
            out += "\r\n ";
        out += "=?utf-8?B?" + utf8.mid(begin, end - begin).toBase64() + "?=";
        begin = end;
    }
    return out;
}

} // namespace

QString HandOverSubject(const QString &subject, bool addDetails, const THandOverDetails &details)
{
    if (!addDetails)
        return subject;
    QString out = subject;
    if (!out.isEmpty())
        out += QStringLiteral(": ");
    // Subject "Offer" with "Relay", "T1" and "123" becomes "Offer: Relay T1 123 "; the closing
    // blank separates any captions that follow.
    out += details.Description + u' ' + details.TypeCode + u' ' + details.PartNo + u' ';
    if (details.Condensed) {
        for (size_t k = 1; k <= 4; ++k) {
            if (!details.InfoLoaded[k])
                continue;
            out += details.InfoCaptions[k];
            if (k == 1)
                out += u' ';
        }
    }
    return out;
}

void ExportToWordOrOutlook(IOfficeHandOver &handOver, const QString &subject, bool addDetails,
                           bool isWord, const THandOverDetails &details,
                           const QByteArray &htmlBuffer)
{
    if (isWord)
        handOver.NewDocument(htmlBuffer);
    else
        handOver.NewMail(HandOverSubject(subject, addDetails, details), htmlBuffer);
}

QByteArray HandOverDocument(const QByteArray &htmlFragment)
{
    QByteArray document = TSystemClipboard::HtmlDocument(TextHelpers::BuildCFHtml(htmlFragment));
    // A local file has no content type header, so the encoding must be named inside it. The 6 is
    // the length of "<head>", which has to occur in exactly this form.
    document.insert(document.indexOf("<head>") + 6, "<meta charset=\"utf-8\">");
    return document;
}

QByteArray MailDraft(const QString &subject, const QByteArray &htmlBody)
{
    // X-Unsent makes Outlook open the file as a draft to edit. The empty line at the end separates
    // the headers from the body.
    QByteArray out = "X-Unsent: 1\r\nSubject: " + encodedWords(subject) +
                     "\r\nMIME-Version: 1.0\r\nContent-Type: text/html; charset=utf-8\r\n"
                     "Content-Transfer-Encoding: base64\r\n\r\n";
    const QByteArray body = htmlBody.toBase64();
    // MIME limits base64 lines to 76 characters: 100 bytes give 136 characters, split into 76 and
    // 60.
    for (qsizetype i = 0; i < body.size(); i += 76)
        out += body.mid(i, 76) + "\r\n";
    return out;
}

TDesktopOfficeHandOver::TDesktopOfficeHandOver(QString folder, std::shared_ptr<ILinkOpener> opener)
    : m_folder(std::move(folder)), m_opener(std::move(opener))
{
    // Open appends the file name directly, so the separator must be there.
    if (!m_folder.endsWith(u'/'))
        m_folder += u'/';
}

QString TDesktopOfficeHandOver::DefaultFolder()
{
    return SystemInfo::LocalAppDataFolder() + QStringLiteral("Exports/");
}

void TDesktopOfficeHandOver::NewDocument(const QByteArray &html)
{
    Open(QStringLiteral(".html"), HandOverDocument(html));
}

void TDesktopOfficeHandOver::NewMail(const QString &subject, const QByteArray &htmlBody)
{
    Open(QStringLiteral(".eml"), MailDraft(subject, htmlBody));
}

void TDesktopOfficeHandOver::Open(const QString &suffix, const QByteArray &content)
{
    const QString failed = SafeSave::MakeFolder(m_folder, SafeSave::Privacy::Private);
    if (!failed.isEmpty())
        throw Exception(kFailure + failed);
    // A name of its own for every hand-over: the program opening the last one may still
    // hold it.
    const QString stem =
        m_folder + QStringLiteral("Export-") +
        QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss-zzz"));
    QString path = stem + suffix;
    // Hand-overs within the same millisecond get "-2", "-3" and so on before the suffix.
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = stem + u'-' + QString::number(n) + suffix;
    const QString notWritten = SafeSave::Write(path, content, SafeSave::Privacy::Private);
    if (!notWritten.isEmpty())
        throw Exception(kFailure + notWritten);
    // Recorded before opening, so the written file is known even if no program opens it. A missing
    // opener counts as a failed opening.
    m_lastFile = path;
    if (!m_opener || !m_opener->OpenUrl(QUrl::fromLocalFile(path)))
        throw Exception(kFailure + QStringLiteral("No program of the desktop opens ") +
                        QDir::toNativeSeparators(path));
}

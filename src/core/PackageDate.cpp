/*
 * Reads a date from fixed character positions at the start of a version text, either from a
 * package member or from a separate file. Both ways end in dateAtStart and differ in how they
 * report failure: the package functions fall back to the zero date, the file function returns
 * nothing.
 */
#include "core/PackageDate.h"

#include "core/DataPackage.h"
#include "platform/BoundedRead.h"
#include "platform/TextCodec.h"
#include "platform/TrimText.h"

#include <QFile>

namespace {

// A whole number of plain digits; an empty or partly numeric field is no number.
std::optional<int> digits(const QString &field)
{
    if (field.isEmpty())
        return std::nullopt;
    int value = 0;
    for (QChar c : field) {
        // Signs and blanks are refused here, which QString::toInt would partly accept.
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

std::optional<QDateTime> dateAtStart(const QString &text)
{
    // "2025-07-01" gives 2025, 7 and 1. "2025-7-1" fails because its month field reads "7-".
    const auto year = digits(text.mid(0, 4));
    const auto month = digits(text.mid(5, 2));
    const auto day = digits(text.mid(8, 2));
    if (!year || !month || !day)
        return std::nullopt;
    // Catches numbers that form no real day, such as 30 February.
    const QDate date(*year, *month, *day);
    if (!date.isValid())
        return std::nullopt;
    return QDateTime(date, QTime(0, 0));
}

} // namespace

QDateTime PackageDateZero()
{
    return QDateTime(QDate(1899, 12, 30), QTime(0, 0));
}

QDateTime ParseVersionDate(const QByteArray &bytes)
{
    QByteArrayView body(bytes);
    if (body.startsWith("\xEF\xBB\xBF"))
        body = body.sliced(3);
    QString text = QString::fromUtf8(body);
    // CR LF pairs go first, then single CR and LF; trimming after each step removes blanks that
    // have come to the ends.
    text = TrimControls(text.remove(QStringLiteral("\r\n")));
    text = TrimControls(text.remove(u'\r'));
    text = TrimControls(text.remove(u'\n'));
    return dateAtStart(text).value_or(PackageDateZero());
}

QDateTime GetPackageDate(const TDataPackage &archive, const QString &fileName)
{
    const QString member = QStringLiteral("Version.txt");
    // Checked outside the try block, so this error reaches the caller, while an EPackageError from
    // reading becomes the zero date.
    if (!archive.hasMember(member))
        throw EPackageError(QStringLiteral("Version.txt not found in file: ") + fileName);
    try {
        // The date stands at the start: the mark, a few blanks and ten characters.
        constexpr qint64 kDateBytes = 256;
        return ParseVersionDate(archive.readMemberStart(member, kDateBytes));
    } catch (const EPackageError &) {
        return PackageDateZero();
    }
}

std::optional<QDateTime> ReadVersionFileDate(const QString &fileName)
{
    const BoundedRead::Result read = BoundedRead::File(fileName);
    if (!read.ok())
        return std::nullopt;
    return dateAtStart(TrimControls(TextCodec::decode(read.bytes)).left(10));
}

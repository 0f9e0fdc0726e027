/*
 * Converts between the bytes of a file and a QString, with the byte-order mark as the only sign of
 * the encoding. decode asks detect and skips the mark; encode puts the mark back, so its Unicode
 * output is detected as the same encoding again. Bytes without a mark go through Windows1252 both
 * ways.
 */
#include "platform/TextCodec.h"

#include "platform/Windows1252.h"

#include <QStringDecoder>
#include <QtEndian>

TextCodec::Encoding TextCodec::detect(const QByteArray &bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return Encoding::Utf8;
    if (bytes.startsWith("\xFF\xFE"))
        return Encoding::Utf16LE;
    if (bytes.startsWith("\xFE\xFF"))
        return Encoding::Utf16BE;
    return Encoding::Ansi;
}

QString TextCodec::decode(const QByteArray &bytes)
{
    switch (detect(bytes)) {
    case Encoding::Utf8: {
        // Only the first mark is one: a second U+FEFF is a character of the text (the
        // library's decoder would take it for a mark of its own and drop it).
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
        return utf8(QByteArrayView(bytes).sliced(3));
    }
    case Encoding::Utf16LE: {
        // The division drops an odd last byte: 7 bytes give (7 - 2) / 2 = 2 units. A file of the
        // mark alone gives an empty text.
        const qsizetype units = (bytes.size() - 2) / 2;
        QString s(units, Qt::Uninitialized);
        qFromLittleEndian<char16_t>(bytes.constData() + 2, units, s.data());
        return s;
    }
    case Encoding::Utf16BE: {
        const qsizetype units = (bytes.size() - 2) / 2;
        QString s(units, Qt::Uninitialized);
        qFromBigEndian<char16_t>(bytes.constData() + 2, units, s.data());
        return s;
    }
    case Encoding::Ansi:
        break;
    }
    return Windows1252::decode(bytes);
}

QByteArray TextCodec::encode(const QString &text, Encoding encoding)
{
    switch (encoding) {
    case Encoding::Utf8:
        return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    case Encoding::Utf16LE: {
        // Two bytes for the mark and two for each UTF-16 unit; a character outside the basic plane
        // is two units and so takes four bytes.
        QByteArray out(2 + text.size() * 2, Qt::Uninitialized);
        out[0] = '\xFF';
        out[1] = '\xFE';
        qToLittleEndian<char16_t>(text.utf16(), text.size(), out.data() + 2);
        return out;
    }
    case Encoding::Utf16BE: {
        QByteArray out(2 + text.size() * 2, Qt::Uninitialized);
        out[0] = '\xFE';
        out[1] = '\xFF';
        qToBigEndian<char16_t>(text.utf16(), text.size(), out.data() + 2);
        return out;
    }
    case Encoding::Ansi:
        break;
    }
    return Windows1252::encode(text);
}

bool TextCodec::fitsAnsi(QStringView text)
{
    // A character the code page lacks comes back as '?' and makes the texts differ, while a real
    // '?' survives the round trip.
    return Windows1252::decode(Windows1252::encode(text)) == text;
}

QByteArray TextCodec::encodeKeeping(const QString &text, Encoding encoding)
{
    // The mark written here makes the next detect report Utf8, so the file changes its encoding
    // for good.
    if (encoding == Encoding::Ansi && !fitsAnsi(text))
        return encode(text, Encoding::Utf8);
    return encode(text, encoding);
}

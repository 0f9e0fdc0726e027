/*
 * Chooses the 16-bit key for a line or text from the file's markers and the user's keys, and hands
 * the text to CustomerCipher. The order of the tests in ProductLineKey and AddInfoKey decides
 * which marker wins when several are set. Reading and writing an information text both go through
 * AddInfoKey, so they agree as long as markers and keys are the same. ScrambleFileLines works
 * apart from this choice, with keys its caller gives.
 */
#include "productinfo/CustomerScrambling.h"

#include "core/Deployment.h"
#include "platform/Exceptions.h"
#include "platform/IniFile.h"
#include "productinfo/CustomerCipher.h"

namespace {

const QString kSettings = QStringLiteral("Settings");

// None, not 0, stands for a text that is no number, because 0 is itself a possible number.
std::optional<int> wholeNumber(const QString &text)
{
    int v = 0;
    if (!TryStrToInt(text, v))
        return std::nullopt;
    return v;
}

EConvertError notAnInteger(const QString &text)
{
    return EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
}

} // namespace

TScrambleMarkers TScrambleMarkers::Read(const TMemIniFile &ini)
{
    TScrambleMarkers m;
    const auto flag = [&](const char *key) {
        return ini.ReadBool(kSettings, QString::fromLatin1(key), false);
    };
    m.Crypted = flag("Crypted");
    m.DCrypted = flag("DCrypted");
    m.FCrypted = flag("FCrypted");
    m.CryptedX = flag("CryptedX");
    m.DCryptedX = flag("DCryptedX");
    m.ECryptedX = flag("ECryptedX");
    m.FCryptedX = flag("FCryptedX");
    return m;
}

TScrambleKeys TScrambleKeys::FromDeployment(int userId, int domainId, bool internalUser)
{
    TScrambleKeys k;
    // The casts keep the low 16 bits: an id of 65537 becomes key 1.
    k.UserId = static_cast<std::uint16_t>(userId);
    k.DomainId = static_cast<std::uint16_t>(domainId);
    // A deployment value takes the place of the cipher's constant. DealerKeyBase and DealerBranded
    // are not set here and keep their defaults.
    k.Internal = static_cast<std::uint16_t>(
        Deployment::intValue(QStringLiteral("ScrambleKeyInternal"), CustomerCipher::kInternalKey));
    k.Everybody = static_cast<std::uint16_t>(Deployment::intValue(
        QStringLiteral("ScrambleKeyEverybody"), CustomerCipher::kEverybodyKey));
    k.InternalUser = internalUser;
    return k;
}

std::optional<std::uint16_t> ProductLineKey(const TScrambleMarkers &m, const TScrambleKeys &k)
{
    // The first usable marker wins. FCryptedX is passed over for a user who is not internal, so a
    // file with FCryptedX and DCryptedX gives that user the domain key. The markers without X play
    // no part for product lines.
    if (m.CryptedX)
        return k.UserId;
    if (m.FCryptedX && k.InternalUser)
        return k.Internal;
    if (m.ECryptedX)
        return k.Everybody;
    if (m.DCryptedX)
        return k.DomainId;
    return std::nullopt;
}

QString DecryptProductLine(const QString &line, const TScrambleMarkers &m, const TScrambleKeys &k)
{
    const std::optional<std::uint16_t> key = ProductLineKey(m, k);
    return key ? CustomerCipher::DecryptText(line, *key) : line;
}

std::optional<std::uint16_t> AddInfoKey(const QString &entryKey, const TScrambleMarkers &m,
                                        const TScrambleKeys &k)
{
    // Tested before any marker: an entry whose part number is no whole number stays plain even
    // under Crypted, whose key does not depend on the number.
    const std::optional<int> n = wholeNumber(entryKey);
    if (!n)
        return std::nullopt;
    using CustomerCipher::EntryKey;
    // A dealer-branded run looks at these two markers only and never falls through to the user or
    // domain keys.
    if (k.DealerBranded) {
        if (m.ECryptedX)
            return EntryKey(k.Everybody, *n);
        if (m.FCryptedX)
            return EntryKey(k.DealerKeyBase, *n);
        return std::nullopt;
    }
    // Crypted, FCrypted and DCrypted use one key for the whole file; the X markers derive a key
    // from each part number. Within the user, internal and domain pairs the fixed key is tried
    // first.
    if (m.Crypted)
        return k.UserId;
    if (m.CryptedX)
        return EntryKey(k.UserId, *n);
    if (m.FCrypted && k.InternalUser)
        return k.Internal;
    if (m.FCryptedX && k.InternalUser)
        return EntryKey(k.Internal, *n);
    if (m.ECryptedX)
        return EntryKey(k.Everybody, *n);
    if (m.DCrypted)
        return k.DomainId;
    if (m.DCryptedX)
        return EntryKey(k.DomainId, *n);
    return std::nullopt;
}

QString DecryptAddInfoValue(int eqPos, const QString &entryKey, const QString &line,
                            const TScrambleMarkers &m, const TScrambleKeys &k)
{
    // The 1-based position of "=" is the 0-based index of the character after it: in "4711=Text"
    // eqPos is 5 and the text starts at index 5.
    const QString t = line.mid(eqPos);
    const std::optional<std::uint16_t> key = AddInfoKey(entryKey, m, k);
    return key ? CustomerCipher::DecryptText(t, *key) : t;
}

QString ScrambleAddInfoValue(const QString &entryKey, const QString &text,
                             const TScrambleMarkers &m, const TScrambleKeys &k)
{
    const std::optional<std::uint16_t> key = AddInfoKey(entryKey, m, k);
    return key ? CustomerCipher::EncryptText(text, *key) : text;
}

std::uint16_t KeyFromText(const QString &text)
{
    const std::optional<int> n = wholeNumber(text);
    if (!n)
        throw notAnInteger(text);
    // Reduced modulo 65536: "65537" gives 1 and "-1" gives 65535.
    return static_cast<std::uint16_t>(*n);
}

void ScrambleFileLines(QStringList &lines, const QString &markerLine, std::uint16_t productKey,
                       std::uint16_t infoBaseKey)
{
    const QString info = QStringLiteral("[Additional_Information]");
    const QString products = QStringLiteral("[Additional_Products]");
    qsizetype header = -1;
    bool productFile = false;
    // The loop runs to the end so that the last header wins, and the kind of file changes together
    // with its position.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i] == info || lines[i] == products) {
            header = i;
            productFile = lines[i] == products;
        }
    }
    if (header < 0)
        throw notAnInteger(QString());

    // The work is done on a copy, because a bad part number can raise halfway through and the
    // caller's lines must then be unchanged.
    QStringList out = lines;
    for (qsizetype i = header + 1; i < out.size(); ++i) {
        QString &line = out[i];
        if (productFile) {
            line = CustomerCipher::EncryptText(line, productKey);
            continue;
        }
        // Only the first "=" separates: "4711=a=b" has the text "a=b". Lines without one, such as
        // blank lines, stay as they are.
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0)
            continue;
        const QString key = line.left(eq);
        const std::optional<int> n = wholeNumber(key);
        if (!n)
            throw notAnInteger(key);
        line = key + u'=' +
               CustomerCipher::EncryptText(line.mid(eq + 1),
                                           CustomerCipher::EntryKey(infoBaseKey, *n));
    }
    // Inserted after the loop, so the indexes above still hold. Directly before the header, the
    // marker belongs to the section above, which must be Settings for TScrambleMarkers::Read to
    // find it.
    out.insert(header, markerLine);
    lines = out;
}

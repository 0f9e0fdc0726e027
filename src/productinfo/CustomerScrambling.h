#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

class TMemIniFile;

// Which keys unscramble a customer file for the user running the program, chosen by the
// marker keys of the file's Settings section.

// The markers of a file (Booleans of section Settings, default false).
struct TScrambleMarkers
{
    bool Crypted = false;
    bool DCrypted = false;
    bool FCrypted = false;
    bool CryptedX = false;
    bool DCryptedX = false;
    bool ECryptedX = false;
    bool FCryptedX = false;

    static TScrambleMarkers Read(const TMemIniFile &ini);
    bool Any() const
    {
        return Crypted || DCrypted || FCrypted || CryptedX || DCryptedX || ECryptedX || FCryptedX;
    }
};

// The keys of this run.
struct TScrambleKeys
{
    std::uint16_t UserId = 0;
    std::uint16_t DomainId = 0;
    std::uint16_t Internal = 0;
    std::uint16_t Everybody = 0;
    std::uint16_t DealerKeyBase = 0;
    bool InternalUser = false;
    bool DealerBranded = false; // the dealer image is shown

    bool operator==(const TScrambleKeys &) const = default;

    // The internal and everybody keys of the deployment (defaults: the cipher's constants).
    static TScrambleKeys FromDeployment(int userId, int domainId, bool internalUser);
};

// The key of a whole product line of an additional-products file; none: the line is plain.
std::optional<std::uint16_t> ProductLineKey(const TScrambleMarkers &markers,
                                            const TScrambleKeys &keys);
QString DecryptProductLine(const QString &line, const TScrambleMarkers &markers,
                           const TScrambleKeys &keys);

// The key of the text of an information entry whose part number is entryKey; none: plain
// (no marker this user may use, or a part number that is not a whole number). In a
// dealer-branded build the everybody key wins over the dealer's.
std::optional<std::uint16_t> AddInfoKey(const QString &entryKey, const TScrambleMarkers &markers,
                                        const TScrambleKeys &keys);
// The plain text of one information line "part number=text"; eqPos is the 1-based position
// of its first "=".
QString DecryptAddInfoValue(int eqPos, const QString &entryKey, const QString &line,
                            const TScrambleMarkers &markers, const TScrambleKeys &keys);
// The text as it goes into the file so that DecryptAddInfoValue gives it back.
QString ScrambleAddInfoValue(const QString &entryKey, const QString &text,
                             const TScrambleMarkers &markers, const TScrambleKeys &keys);

// Scrambling a whole file in place (the lines as read). The data lines follow the line
// "[Additional_Information]" or "[Additional_Products]" (whole line, as written; of both the
// one further down); the marker line goes directly before that header. Product lines are
// scrambled whole with productKey, information texts after their "=" with
// infoBaseKey + the entry's offset. Raises EConvertError for a file with neither header and
// for an information line whose part number is not a whole number; the lines are then
// unchanged.
void ScrambleFileLines(QStringList &lines, const QString &markerLine, std::uint16_t productKey,
                       std::uint16_t infoBaseKey);
// A typed id as a key: a whole number (modulo 65536); raises EConvertError for other text.
std::uint16_t KeyFromText(const QString &text);

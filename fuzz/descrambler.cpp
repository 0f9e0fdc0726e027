// Scrambled texts of customer files: the first two bytes are the key, the rest the text as a
// file holds it (any bytes, also characters outside the alphabet).
#include "productinfo/CustomerCipher.h"
#include "productinfo/CustomerScrambling.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    const auto key = static_cast<std::uint16_t>(data[0] | data[1] << 8);
    const QByteArray text(reinterpret_cast<const char *>(data + 2),
                          static_cast<qsizetype>(size - 2));
    CustomerCipher::DecryptText(text, key);
    const QString line = QString::fromLatin1(text);
    TScrambleMarkers markers;
    markers.CryptedX = true;
    TScrambleKeys keys;
    keys.UserId = key;
    const int eq = CustomerCipher::CharPosEx(u'=', line, 1);
    if (eq > 0)
        DecryptAddInfoValue(eq, line.left(eq - 1), line, markers, keys);
    DecryptProductLine(line, markers, keys);
    return 0;
}

/*
 * Keeps one settings value encrypted with AES128; Read and Write share its name and need the same
 * pass phrase from the caller.
 */
#include "core/EplanToken.h"

#include "core/AES128.h"
#include "core/SettingsStore.h"

namespace {
const QString kValue = QStringLiteral("EPlanPAT");
}

QString EplanToken::Read(const SettingsStore &settings, const QString &passPhrase)
{
    try {
        return AES128::DecryptString(settings.ReadString(kValue), passPhrase);
    } catch (const AES128::EAesError &) {
        // Only EAesError becomes an empty result; any other exception reaches the caller.
        return QString();
    }
}

void EplanToken::Write(SettingsStore &settings, const QString &token, const QString &passPhrase)
{
    if (token.isEmpty())
        return;
    settings.WriteString(kValue, AES128::EncryptString(token, passPhrase));
}

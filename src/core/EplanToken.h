#pragma once

#include <QString>

class SettingsStore;

// The EPLAN personal access token in the settings (`EPlanPAT`): kept encrypted, never in
// the clear.
namespace EplanToken {

// The stored token, decrypted; empty when none is stored. A token that cannot be
// decrypted (damaged, or written with another pass phrase) counts as no token.
QString Read(const SettingsStore &settings, const QString &passPhrase);

// Stores the token encrypted. An empty token writes nothing, so the stored one stays.
void Write(SettingsStore &settings, const QString &token, const QString &passPhrase);

} // namespace EplanToken

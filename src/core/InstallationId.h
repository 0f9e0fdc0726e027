#pragma once

#include <QRandomGenerator>
#include <QString>
#include <functional>

class TRegistryIniFile;

// The installation id ("GUID" setting): eight upper-case hexadecimal digits, made once
// and stored at once.
namespace InstallationId {
QString MakeNew(QRandomGenerator &random);
// Reads the stored id; when none is stored ("X"), makes one and writes it back at once,
// under the store's lock so that instances starting together agree on one id.
QString ReadOrCreate(TRegistryIniFile &settings, QRandomGenerator &random);
// The same, with the generator asked for only when an id is made (seeding one costs time).
QString ReadOrCreate(TRegistryIniFile &settings, const std::function<QRandomGenerator &()> &random);

// "Pardex" + the version text without its last two characters + "[" + the abbreviated
// language name + "];" + the id.
QString ComposeUserAgent(const QString &versionText, const QString &abbreviatedLanguage,
                         const QString &installationId);
} // namespace InstallationId

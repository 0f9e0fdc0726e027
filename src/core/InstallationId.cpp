#include "core/InstallationId.h"

#include "platform/Registry.h"

QString InstallationId::MakeNew(QRandomGenerator &random)
{
    const quint32 n = random.bounded(0xFFFFFFFu);
    return QStringLiteral("%1").arg(n, 8, 16, QLatin1Char('0')).toUpper();
}

QString InstallationId::ReadOrCreate(TRegistryIniFile &settings, QRandomGenerator &random)
{
    return ReadOrCreate(settings, [&random]() -> QRandomGenerator & { return random; });
}

QString InstallationId::ReadOrCreate(TRegistryIniFile &settings,
                                     const std::function<QRandomGenerator &()> &random)
{
    const QString name = QStringLiteral("GUID");
    const QString missing = QStringLiteral("X");
    // An id once stored is never changed, so the one read with the store is final.
    if (QString id = settings.ReadString(QString(), name, missing); id != missing)
        return id;
    // Two first starts on one store make one id: the second waits for the lock, then reads
    // what the first wrote.
    const TRegistryFileLock lock(settings);
    settings.ReloadValue(QString(), name);
    QString id = settings.ReadString(QString(), name, missing);
    if (id == missing) {
        id = MakeNew(random());
        settings.WriteString(QString(), name, id);
        try {
            settings.UpdateFile();
        } catch (const ERegistryException &) {
            // The id serves this run; the close writes the store again and reports a failure.
        }
    }
    return id;
}

QString InstallationId::ComposeUserAgent(const QString &versionText,
                                         const QString &abbreviatedLanguage,
                                         const QString &installationId)
{
    return QStringLiteral("Pardex") + versionText.left(qMax<qsizetype>(0, versionText.size() - 2)) +
           u'[' + abbreviatedLanguage + QStringLiteral("];") + installationId;
}

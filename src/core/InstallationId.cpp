#include "core/InstallationId.h"

#include "platform/Registry.h"

QString InstallationId::MakeNew(QRandomGenerator &random)
{
    const quint32 n = random.bounded(0xFFFFFFFu);
    return QStringLiteral("%1").arg(n, 8, 16, QLatin1Char('0')).toUpper();
}

QString InstallationId::ReadOrCreate(TRegistryIniFile &settings, QRandomGenerator &random)
{
    QString id = settings.ReadString(QString(), QStringLiteral("GUID"), QStringLiteral("X"));
    if (id == QLatin1String("X")) {
        id = MakeNew(random);
        settings.WriteString(QString(), QStringLiteral("GUID"), id);
        try {
            settings.UpdateFile();
        } catch (const ERegistryException &) {
            // The id serves this run; the close writes the store again.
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

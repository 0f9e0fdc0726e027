/*
 * Looks up named settings in a fixed order: override, user file, program file, then the caller's
 * default. The files are loaded at the first lookup that no override answers and kept until
 * reload(); one mutex guards this shared state.
 */
#include "core/Deployment.h"

#include "platform/IniFile.h"
#include "platform/SystemInfo.h"

#include <QCoreApplication>
#include <QHash>
#include <QMutex>
#include <QStandardPaths>
#include <optional>

namespace {

// Read from the web requests' worker threads too (their time-outs), so one lock guards it.
struct DeploymentState
{
    // Not recursive: a function that holds it must not call another one that locks it.
    QMutex mutex;
    std::optional<TMemIniFile> programFile;
    std::optional<TMemIniFile> userFile;
    QHash<QString, QString> overrides; // keys upper-cased
};

DeploymentState &state()
{
    static DeploymentState s;
    return s;
}

// The caller must hold the mutex. An empty optional means "not loaded yet", and each file is
// checked separately.
void ensureLoaded()
{
    DeploymentState &s = state();
    if (!s.programFile) {
        const QString dir =
            QCoreApplication::instance() ? SystemInfo::ProgramFolder() : QStringLiteral("/");
        s.programFile.emplace(dir + QStringLiteral("Deployment.ini"));
    }
    if (!s.userFile) {
        s.userFile.emplace(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                           QStringLiteral("/Varko/PardexDeployment.ini"));
    }
}

const QString kSection = QStringLiteral("Deployment");

} // namespace

QString Deployment::value(const QString &name, const QString &placeholderDefault)
{
    DeploymentState &s = state();
    const QMutexLocker lock(&s.mutex);
    const auto it = s.overrides.constFind(name.toUpper());
    if (it != s.overrides.cend())
        return it.value();
    ensureLoaded();
    // The presence of the entry decides, so the program file is asked only when the user file
    // lacks the name.
    if (s.userFile->ValueExists(kSection, name))
        return s.userFile->ReadString(kSection, name, placeholderDefault);
    return s.programFile->ReadString(kSection, name, placeholderDefault);
}

int Deployment::intValue(const QString &name, int placeholderDefault)
{
    // Takes no lock itself, since value() does. With the default 30, a missing entry travels as
    // "30" and an entry "abc" also ends as 30.
    return StrToIntDef(value(name, QString::number(placeholderDefault)), placeholderDefault);
}

void Deployment::setOverride(const QString &name, const QString &value)
{
    DeploymentState &s = state();
    const QMutexLocker lock(&s.mutex);
    s.overrides.insert(name.toUpper(), value);
}

void Deployment::clearOverrides()
{
    DeploymentState &s = state();
    const QMutexLocker lock(&s.mutex);
    s.overrides.clear();
}

void Deployment::reload()
{
    DeploymentState &s = state();
    const QMutexLocker lock(&s.mutex);
    // Only drops the files; the next lookup that needs them reads them again. Overrides stay in
    // force.
    s.programFile.reset();
    s.userFile.reset();
}

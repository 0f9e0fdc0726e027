/*
 * Keeps one replaceable factory per component and sends each creation through it:
 * CreateActivationContext checks the manifest and packs both paths into a shared read-only
 * context, which CreateMis or CreateConfigStarter passes to its factory. With an empty factory
 * they throw instead. The factories are shared by the whole program without a lock.
 */
#include "services/OfflineComponents.h"

#include "platform/Exceptions.h"

#include <QDir>
#include <QFileInfo>

namespace {

OfflineComponents::MisFactory &misFactory()
{
    // Built at the first call, so a factory can be set even while other units are still
    // initialising their globals.
    static OfflineComponents::MisFactory factory;
    return factory;
}

OfflineComponents::ConfigStarterFactory &configStarterFactory()
{
    static OfflineComponents::ConfigStarterFactory factory;
    return factory;
}

Exception notInstalled(const QString &component, const TActivationContext &context)
{
    return Exception(QStringLiteral("The %1 is not installed on this system (%2)")
                         .arg(component, QDir::toNativeSeparators(context.Manifest)));
}

} // namespace

TActivationContextHandle CreateActivationContext(const QString &manifest,
                                                 const QString &assemblyFolder)
{
    if (!QFileInfo(manifest).isFile())
        throw Exception(QStringLiteral("The system cannot find the file specified: ") +
                        QDir::toNativeSeparators(manifest));
    return std::make_shared<const TActivationContext>(TActivationContext{manifest, assemblyFolder});
}

std::shared_ptr<IOfflineMisApi> OfflineComponents::CreateMis(const TActivationContext &context)
{
    if (misFactory())
        return misFactory()(context);
    throw notInstalled(QStringLiteral("offline material-information component"), context);
}

std::shared_ptr<IOfflineConfigStarter>
OfflineComponents::CreateConfigStarter(const TActivationContext &context)
{
    if (configStarterFactory())
        return configStarterFactory()(context);
    throw notInstalled(QStringLiteral("offline configuration starter"), context);
}

void OfflineComponents::SetMisFactory(MisFactory factory)
{
    // Moving in an empty function makes the test in CreateMis false again, which brings back the
    // exception.
    misFactory() = std::move(factory);
}

void OfflineComponents::SetConfigStarterFactory(ConfigStarterFactory factory)
{
    configStarterFactory() = std::move(factory);
}

/*
 * Makes the activation context of the part-data-manager component and creates components inside
 * it. CreatePartDataMgrContext settles the software folder and the manifest, then keeps the
 * folder, the context handle and a success flag in globals. CreatePartDataMgrApi needs that
 * handle, so it comes second, and it hands the kept folder to the new object. The creation itself
 * goes through a replaceable function; while none is set it raises an exception.
 */
#include "services/PartDataMgrApi.h"

#include "platform/Exceptions.h"
#include "platform/PathCase.h"
#include "services/PartDataMgrUtils.h"

#include <QDir>
#include <QFileInfo>

QString PdmSoftwareFolder;
TActivationContextHandle PdmActivationContext;
bool PdmContextCreated = false;
std::shared_ptr<IPartDataMgrApi> PartDataMgrApi;

namespace {

// A static inside a function exists from its first use, so SetFactory also works while other
// static objects are still being set up.
PartDataMgrComponent::Factory &factory()
{
    static PartDataMgrComponent::Factory f;
    return f;
}

} // namespace

bool CreatePartDataMgrContext(const QString &manifestPath, const QString &softwareFolder)
{
    PdmContextCreated = false;
    PdmSoftwareFolder = softwareFolder;
    QString scriptFolder;
    // With both values given the search is skipped; with only the folder given it still runs, to
    // fill scriptFolder for the manifest below.
    if (manifestPath.isEmpty() || PdmSoftwareFolder.isEmpty())
        FindPartDataMgr(PdmSoftwareFolder, scriptFolder);
    if (PdmSoftwareFolder.isEmpty())
        return false;

    QString manifest = manifestPath;
    if (!manifest.isEmpty()) {
        if (!QFileInfo(manifest).isFile())
            throw Exception(QStringLiteral("Activation manifest not found: %1").arg(manifest));
    } else {
        if (scriptFolder.isEmpty() || !PathCase::FileExists(scriptFolder, kPartDataMgrManifest))
            return false;
        manifest = PathCase::Resolve(scriptFolder, kPartDataMgrManifest);
    }

    try {
        PdmActivationContext =
            CreateActivationContext(manifest, QFileInfo(manifest).absolutePath());
    } catch (...) {
        PdmActivationContext.reset();
        throw;
    }
    PdmContextCreated = true;
    return true;
}

bool IsPartDataMgrContextCreated()
{
    return PdmContextCreated;
}

std::shared_ptr<IPartDataMgrApi> CreatePartDataMgrApi()
{
    if (!PdmActivationContext)
        throw Exception(QStringLiteral("PartDataManager API not available"));
    std::shared_ptr<IPartDataMgrApi> api = PartDataMgrComponent::Create(*PdmActivationContext);
    // A factory may return null, which is handed to the caller as it is.
    if (api)
        api->SetInstallFolder(PdmSoftwareFolder);
    return api;
}

void ReleasePartDataMgrContext()
{
    PdmActivationContext.reset();
    PdmContextCreated = false;
}

std::shared_ptr<IPartDataMgrApi> PartDataMgrComponent::Create(const TActivationContext &context)
{
    if (factory())
        return factory()(context);
    throw Exception(QStringLiteral("The PartDataManager API component is not installed on this "
                                   "system (%1)")
                        .arg(QDir::toNativeSeparators(context.Manifest)));
}

void PartDataMgrComponent::SetFactory(Factory f)
{
    factory() = std::move(f);
}

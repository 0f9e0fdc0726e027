#pragma once

#include "services/OfflineComponents.h"

#include <QString>
#include <functional>
#include <memory>

// The maker's part-data-manager API component, which opens CAD models in the locally
// installed part-data manager. It is used without registration: a context made from its
// manifest in the CAD data's script folder, the component created inside it and then told
// the installation's software folder. This system has no such component: the context is
// made when the manifest is there, and the creation then reports the component as not
// installed. Tests put a stand-in in its place. Every failing call raises Exception.

// What the drill-template query hands back besides its answer; the caller calls it once.
class IPartDataMgrTemplateInfo
{
public:
    virtual ~IPartDataMgrTemplateInfo() = default;
    virtual void Finish() = 0;
};

class IPartDataMgrApi
{
public:
    virtual ~IPartDataMgrApi() = default;
    // Called once right after the creation, before any other call.
    virtual void SetInstallFolder(const QString &softwareFolder) = 0;
    // Whether a drill template exists for the part.
    virtual void HasDrillTemplate(int partNo, std::shared_ptr<IPartDataMgrTemplateInfo> &info,
                                  bool &exists) = 0;
    // Whether CAD data exists for this configuration (X length 0 without one).
    virtual void HasCadData(int partNo, double xLength, const QString &itemsXml, bool &exists) = 0;
    // Open the full model, or the drill template, in the part-data manager; the language is
    // two upper-case letters, the last argument always 0.
    virtual void OpenCadModel(int partNo, double xLength, const QString &itemsXml,
                              const QString &language, const QString &customerPartNo,
                              int reserved) = 0;
    virtual void OpenDrillTemplate(int partNo, double xLength, const QString &itemsXml,
                                   const QString &language, const QString &customerPartNo,
                                   int reserved) = 0;
};

// The software folder found or given; the context of the last creation; whether the last
// CreatePartDataMgrContext made one.
extern QString PdmSoftwareFolder;
extern TActivationContextHandle PdmActivationContext;
extern bool PdmContextCreated;
// The component of the last local CAD start (each start replaces it).
extern std::shared_ptr<IPartDataMgrApi> PartDataMgrApi;

// The manifest of the component in the script folder.
inline const QString kPartDataMgrManifest = QStringLiteral("Varko.PartDataMgr.Api.x86.manifest");

// Makes the component's context. An empty manifest path or software folder is found
// (FindPartDataMgr). False, without a context, when no installation or, without a given
// manifest, no manifest in the script folder is found. A given manifest that does not
// exist raises "Activation manifest not found: <path>"; a context that cannot be made
// raises too and leaves none held.
bool CreatePartDataMgrContext(const QString &manifestPath, const QString &softwareFolder);
bool IsPartDataMgrContextCreated();
// A new component in the held context, already given PdmSoftwareFolder. Raises
// "PartDataManager API not available" without a context, and whatever the creation or
// SetInstallFolder raises.
std::shared_ptr<IPartDataMgrApi> CreatePartDataMgrApi();
void ReleasePartDataMgrContext();

namespace PartDataMgrComponent {
using Factory = std::function<std::shared_ptr<IPartDataMgrApi>(const TActivationContext &)>;
// The component created inside the context; on this system it raises Exception: the
// component is not installed.
std::shared_ptr<IPartDataMgrApi> Create(const TActivationContext &context);
// Put another creation in place of the system's (an empty function gives it back).
void SetFactory(Factory factory);
} // namespace PartDataMgrComponent

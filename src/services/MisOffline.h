#pragma once

#include "services/OfflineComponents.h"

#include <QString>
#include <memory>

// The material-information request and the local components that share the offline
// configurator's folder: the offline material-information component and the offline
// configuration starter (whose operations are in CppOffline.h).

// The request about a part number and the two parts of an order code, asking for order
// code, materials, characteristics and order process.
class TMisRequestXmlBuilder
{
public:
    TMisRequestXmlBuilder(); // Xml := the embedded request template

    // The template with Data/Materials/Requested, Data/Ordercode/Part1 and Part2 set; an
    // empty value removes its element. Raises Exception "Invalid MIS request XML" for a
    // template that does not parse and "Invalid call XML, cannot update" for one without
    // Envelope.
    QString GetRequestXml() const;

    QString Xml;
    QString RequestedMaterial;
    QString OrderCodePart1;
    QString OrderCodePart2;
};

// The manifest that overrides the configuration starter's default one: the configurator
// folder with "%MYDIR%" and "%PROCESS_ARCHITECTURE%" expanded, computed when the units
// start, before the folders are known, so it is empty and the default manifest is used.
extern QString OfflineManifestPath;
void ExpandOfflineManifestPath();

// The shared instances, each replaced by every start and released by its stop.
extern std::shared_ptr<IOfflineConfigStarter> OfflineConfigStarter;
extern std::shared_ptr<IOfflineMisApi> OfflineMisApi;
extern TActivationContextHandle MisActivationContext;

// The component's context from "Varko.OfflineMis.Api.x86.manifest" in the folder
// "OfflineMis" below the given folder (the executable's folder when it is empty); it
// replaces the one held. A missing manifest raises Exception and leaves none held.
void CreateMisOfflineContext(const QString &folder);
// A new component in the held context; Exception "MisOffline not initialized" without one.
std::shared_ptr<IOfflineMisApi> CreateMisOfflineApi();
void ReleaseMisOfflineContext();

// A new component in a new context below OfflineConfiguratorFolder replaces OfflineMisApi
// and is initialised; every failure raises.
void StartMisOffline();
void StopMisOffline();

// The same for the configuration starter.
void StartOfflineConfigurator();
void StopOfflineConfigurator();

// The component's answer to the request XML; its failures raise, and so does a missing
// instance.
QString SendMisOfflineRequest(const std::shared_ptr<IOfflineMisApi> &instance,
                              const QString &requestXml);

/*
 * Builds the material-information request and manages the local components that answer offline. A
 * component is created in two steps, first an activation context from its manifest, then the
 * object from that context, and is released in reverse order. The contexts and objects are kept
 * between calls, the ones declared here as globals without a lock.
 */
#include "services/MisOffline.h"

#include "platform/Exceptions.h"
#include "platform/SystemInfo.h"
#include "services/CppOffline.h"
#include "services/OfflineFolders.h"
#include "services/XmlNodePath.h"
#include "services/XmlTemplates.h"
#include "services/XmlText.h"

#include <QDir>

QString OfflineManifestPath;
std::shared_ptr<IOfflineConfigStarter> OfflineConfigStarter;
std::shared_ptr<IOfflineMisApi> OfflineMisApi;
TActivationContextHandle MisActivationContext;

// --- request ----------------------------------------------------------------------------

TMisRequestXmlBuilder::TMisRequestXmlBuilder()
    : Xml(LoadXmlTemplate(QStringLiteral("MisOfflineRequestXmlTemplate")))
{
}

QString TMisRequestXmlBuilder::GetRequestXml() const
{
    // Parsed anew from Xml at each call, so changed fields take effect and the template text stays
    // as loaded.
    pugi::xml_document document;
    // pugixml drops the XML declaration unless asked to keep it.
    if (!LoadXmlText(document, Xml, pugi::parse_declaration))
        throw Exception(QStringLiteral("Invalid MIS request XML"));
    if (!document.child("Envelope"))
        throw Exception(QStringLiteral("Invalid call XML, cannot update"));
    SetNodeText(document, QStringLiteral("/Envelope/Data/Materials/Requested"), RequestedMaterial);
    SetNodeText(document, QStringLiteral("/Envelope/Data/Ordercode/Part1"), OrderCodePart1);
    SetNodeText(document, QStringLiteral("/Envelope/Data/Ordercode/Part2"), OrderCodePart2);
    return XmlDocumentText(document);
}

// --- components -------------------------------------------------------------------------

void ExpandOfflineManifestPath()
{
    // Starts from the configured folder each time, so a repeated call gives the same result. With
    // "C:/App" as program folder, "%MYDIR%/cfg/%PROCESS_ARCHITECTURE%" becomes "C:/App/cfg/x86".
    OfflineManifestPath = OfflineConfiguratorFolder;
    OfflineManifestPath.replace(QStringLiteral("%MYDIR%"), OfflineProgramFolder);
    OfflineManifestPath.replace(QStringLiteral("%PROCESS_ARCHITECTURE%"), QStringLiteral("x86"));
}

void CreateMisOfflineContext(const QString &folder)
{
    // An empty folder means the program's own; the component is expected in "OfflineMis" below it.
    const QString base = folder.isEmpty() ? SystemInfo::ProgramFolder() : folder;
    const QString assemblyFolder = QDir(base).filePath(QStringLiteral("OfflineMis"));
    const QString manifest =
        QDir(assemblyFolder).filePath(QStringLiteral("Varko.OfflineMis.Api.x86.manifest"));
    // The old context goes first, so if creating the new one throws, none is left and
    // CreateMisOfflineApi refuses to run.
    MisActivationContext.reset();
    MisActivationContext = CreateActivationContext(manifest, assemblyFolder);
}

std::shared_ptr<IOfflineMisApi> CreateMisOfflineApi()
{
    if (!MisActivationContext)
        throw Exception(QStringLiteral("MisOffline not initialized"));
    return OfflineComponents::CreateMis(*MisActivationContext);
}

void ReleaseMisOfflineContext()
{
    MisActivationContext.reset();
}

void StartMisOffline()
{
    CreateMisOfflineContext(OfflineConfiguratorFolder);
    OfflineMisApi = CreateMisOfflineApi();
    // Init comes before any request; if a step throws, the request is not sent.
    OfflineMisApi->Init(true);
}

void StopMisOffline()
{
    // The object goes before the context it was created from. Other holders of the shared pointer
    // still keep it alive.
    OfflineMisApi.reset();
    ReleaseMisOfflineContext();
}

void StartOfflineConfigurator()
{
    // The starter is created only after its context, from the manifest path that
    // ExpandOfflineManifestPath fills in.
    CreateOfflineConfiguratorContext(OfflineConfiguratorFolder, OfflineManifestPath);
    OfflineConfigStarter = CreateOfflineConfigStarter();
}

void StopOfflineConfigurator()
{
    // Starter first, then its context, the reverse of the start.
    OfflineConfigStarter.reset();
    ReleaseOfflineConfiguratorContext();
}

QString SendMisOfflineRequest(const std::shared_ptr<IOfflineMisApi> &instance,
                              const QString &requestXml)
{
    // A null instance, as after StopMisOffline, raises here instead of being called.
    if (!instance)
        throw Exception(QStringLiteral("MisOffline not initialized"));
    return instance->Request(requestXml);
}

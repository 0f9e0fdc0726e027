#pragma once

#include <QString>
#include <functional>
#include <memory>

// The maker's two local components, installed beside the program below its
// "Configurator" folder and used without registration: a context made from the
// component's manifest, and the component created inside it. This system has no such
// component: the context is made when the manifest is there, and the creation then reports
// the component as not installed. Tests put stand-ins in its place.

// The offline material-information component.
class IOfflineMisApi
{
public:
    virtual ~IOfflineMisApi() = default;
    // The response XML to a request XML; a failing call raises Exception.
    virtual QString Request(const QString &requestXml) = 0;
    // Called once right after each creation, always with true.
    virtual void Init(bool value) = 0;
};

// The offline configuration starter. Every operation returns its result JSON ("status",
// "message", "itemsXml", "errors"); a failing call raises Exception.
class IOfflineConfigStarter
{
public:
    virtual ~IOfflineConfigStarter() = default;
    // Opens the configurator and returns when the user has finished.
    virtual QString Configure(const QString &callXml, const QString &itemsXml) = 0;
    // Checks the configuration without the user.
    virtual QString Check(const QString &callXml, const QString &itemsXml, bool optionA,
                          bool optionB, bool optionC, int reserved) = 0;
    // Write the configuration's overview or datasheet as a PDF file.
    virtual QString CreateOverview(const QString &callXml, const QString &second,
                                   const QString &fileName) = 0;
    virtual QString CreateDatasheet(const QString &callXml, const QString &second,
                                    const QString &fileName) = 0;
};

// Made from a component's manifest; components are created inside it.
struct TActivationContext
{
    QString Manifest;
    QString AssemblyFolder;
};
using TActivationContextHandle = std::shared_ptr<const TActivationContext>; // none: null

// The context of the manifest, which must be a file. A missing manifest raises Exception
// with the system's file-not-found text and the manifest's path.
TActivationContextHandle CreateActivationContext(const QString &manifest,
                                                 const QString &assemblyFolder);

namespace OfflineComponents {

using MisFactory = std::function<std::shared_ptr<IOfflineMisApi>(const TActivationContext &)>;
using ConfigStarterFactory =
    std::function<std::shared_ptr<IOfflineConfigStarter>(const TActivationContext &)>;

// Create the component inside the context. On this system both raise Exception: the
// component is not installed.
std::shared_ptr<IOfflineMisApi> CreateMis(const TActivationContext &context);
std::shared_ptr<IOfflineConfigStarter> CreateConfigStarter(const TActivationContext &context);

// Put another creation in place of the system's (an empty function gives it back).
void SetMisFactory(MisFactory factory);
void SetConfigStarterFactory(ConfigStarterFactory factory);

} // namespace OfflineComponents

#pragma once

#include "services/OfflineComponents.h"
#include "services/ServiceExceptions.h"

#include <QString>
#include <memory>

// The offline configuration starter: its context and creation, and its four operations
// with their result codes. Every call into the component runs with all floating-point
// exceptions masked and the caller's mask set again afterwards, also when it raises. The
// component's own failures raise Exception unchanged; the statuses it reports and results
// that cannot be read raise ECppOfflineException.

// The context from the manifest path, or when that is empty from
// "Varko.OfflineConfigStarter.x86.manifest" in "OfflineConfigurationStarter" below the
// folder (the executable's folder when the folder is empty); it replaces the one held. A
// missing manifest raises Exception and leaves none held.
void CreateOfflineConfiguratorContext(const QString &folder, const QString &manifestPath);
// A new component in the held context; Exception "CppOffline not initialized" without one.
// Leaves all floating-point exceptions masked.
std::shared_ptr<IOfflineConfigStarter> CreateOfflineConfigStarter();
void ReleaseOfflineConfiguratorContext();
extern TActivationContextHandle OfflineConfiguratorContext;

// Status 0: ItemsXml := the configured product's items XML, true. Status 1 (the user
// cancelled): false, ItemsXml as it was.
bool OfflineConfigure(const std::shared_ptr<IOfflineConfigStarter> &instance,
                      const QString &CallXml, QString &ItemsXml);

// Status 0: valid, 3: not valid; ItemsXml := the returned items XML in both cases.
bool OfflineCheckConfiguration(const std::shared_ptr<IOfflineConfigStarter> &instance,
                               const QString &CallXml, QString &ItemsXml, bool OptionA,
                               bool OptionB, bool OptionC);

// The component writes the PDF to the file; any status but 0 raises.
void OfflineCreateOverview(const std::shared_ptr<IOfflineConfigStarter> &instance,
                           const QString &CallXml, const QString &Second, const QString &FileName);
void OfflineCreateDatasheet(const std::shared_ptr<IOfflineConfigStarter> &instance,
                            const QString &CallXml, const QString &Second, const QString &FileName);

// Reads a result JSON: the status, the items XML (JSON null reads as empty) and the message,
// followed, when "errors" holds any, by CR LF, "Errors: " and each error ended by CR LF. A
// text that is not such an object raises ECppOfflineException "Error processing
// configuration result: " and the text.
void ReadOfflineConfiguratorResult(const QString &Json, int &Status, QString &ItemsXml,
                                   QString &Message);

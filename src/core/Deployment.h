#pragma once

#include <QString>

// Values that belong to a deployment rather than to the program: host names, service
// endpoints, the API key, the package password, analytics ids, the internal domain.
// They are read from "Deployment.ini" in the program folder and then from
// <user config>/Varko/PardexDeployment.ini (section [Deployment]); the later file wins.
// Each caller names its own placeholder default. Secrets read here are never logged.
namespace Deployment {
QString value(const QString &name, const QString &placeholderDefault);
int intValue(const QString &name, int placeholderDefault);

// Tests and tools set values directly; an empty name list clears every override.
void setOverride(const QString &name, const QString &value);
void clearOverrides();
// Forget the files read (after a test moved the config folder).
void reload();
} // namespace Deployment

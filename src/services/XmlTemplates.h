#pragma once

#include <QString>

// The XML documents the program carries for the offline components: the configuration
// starter's call ("CppOfflineCallXmlTemplate") and the material-information request
// ("MisOfflineRequestXmlTemplate"). Read whole and decoded from UTF-8; a name the program
// does not carry raises EResNotFound.
QString LoadXmlTemplate(const QString &name);

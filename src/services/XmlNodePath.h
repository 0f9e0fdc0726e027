#pragma once

#include <QString>
#include <pugixml.hpp>

// Element paths of the call XML documents: absolute, "/" between element names
// ("/Y25VPC_EXT_CONF_CALL/SD_ITEM/OID"). Each step takes the first child element of that
// name. A path shorter than two characters, not beginning with "/" or with an empty step
// raises Exception "Invalid node path".

// The element at the path; missing elements are created, each as the last child of its
// parent.
pugi::xml_node EnsureNodePath(pugi::xml_document &document, const QString &path);

// Removes the element at the path; false when there is none.
bool RemoveNodeAtPath(pugi::xml_document &document, const QString &path);

// A value that is not empty becomes the element's only text (created when missing); an
// empty value removes the element, so an empty field never leaves an empty element.
void SetNodeText(pugi::xml_document &document, const QString &path, const QString &value);

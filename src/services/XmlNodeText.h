#pragma once

#include <QString>

namespace pugi {
class xml_node;
}

// The text of the first node the XPath selects below the node (an attribute's value, an
// element's text content); empty when none is selected or the path does not compile.
QString SelectXmlNodeText(const pugi::xml_node &node, const char *xpath);

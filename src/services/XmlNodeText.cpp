#include "services/XmlNodeText.h"

#include <pugixml.hpp>

QString SelectXmlNodeText(const pugi::xml_node &node, const char *xpath)
{
    try {
        const pugi::xpath_node found = node.select_node(xpath);
        if (!found)
            return QString();
        // The node's string value: an attribute's value, all text below an element.
        static const pugi::xpath_query stringValue(".");
        return QString::fromStdString(stringValue.evaluate_string(found));
    } catch (const pugi::xpath_exception &) {
        return QString();
    }
}

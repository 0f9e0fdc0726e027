#pragma once

#include "fakes/FakeHttpServer.h"

#include <string>

namespace fakes {

// The web configurator's page as the fake server serves it for the POST that opens it: it
// reads POST_URL from the posted call XML and posts the result there in a form, as
// "xmlParam=" and the result XML, or closes itself through "onloadclose.html".
struct ConfiguratorPage
{
    std::string resultXml;
    bool submits = true;   // posts the result once it has loaded
    bool cancels = false;  // goes to "onloadclose.html" instead
    bool fetches = false;  // posts the result with fetch() instead of the form
    std::string extraHtml; // more of the page (pictures from elsewhere, say)

    FakeAnswer answer(const ReceivedRequest &request) const;
};

// The call XML of a "callxml=" form body (its values as ASCII or Windows-1252 text).
std::string CallXmlOfBody(const std::string &body);
// The text of the first element of that name in the XML; empty when there is none.
std::string ElementText(const std::string &xml, const std::string &name);

} // namespace fakes

/*
 * Builds the HTML that answers the POST opening the configurator. CallXmlOfBody decodes the form
 * body, ElementText picks single values out of the XML, and ConfiguratorPage::answer puts them
 * with the result XML into a form and adds a script that acts once the page has loaded.
 */
#include "fakes/FakeConfiguratorPage.h"

#include <QByteArray>
#include <QString>
#include <QXmlStreamReader>

namespace fakes {

namespace {

// Covers element text and attribute values in double quotes, the two places where answer inserts
// values. Single quotes stay as they are.
std::string escapeHtml(const std::string &text)
{
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

} // namespace

std::string CallXmlOfBody(const std::string &body)
{
    const std::string prefix = "callxml=";
    if (body.compare(0, prefix.size(), prefix) != 0)
        return {};
    QByteArray encoded = QByteArray::fromStdString(body.substr(prefix.size()));
    // Has to come before the percent decoding, or a real plus would be lost: "a%2Bb+c" becomes
    // "a%2Bb c" and then "a+b c".
    encoded.replace('+', ' ');
    return QString::fromLatin1(QByteArray::fromPercentEncoding(encoded)).toStdString();
}

std::string ElementText(const std::string &xml, const std::string &name)
{
    QXmlStreamReader reader(QByteArray::fromStdString(xml));
    while (!reader.atEnd()) {
        // name() is the local name, so a namespace prefix does not matter. Malformed XML ends the
        // loop, as atEnd is also true after an error.
        if (reader.readNext() == QXmlStreamReader::StartElement &&
            reader.name() == QString::fromStdString(name))
            return reader.readElementText().toStdString();
    }
    return {};
}

FakeAnswer ConfiguratorPage::answer(const ReceivedRequest &request) const
{
    const std::string postUrl = ElementText(CallXmlOfBody(request.body), "POST_URL");
    // Once everything of the page has loaded (or failed).
    std::string script;
    // cancels wins over fetches, and fetches over submits. With all three false the script is
    // empty and the form waits for its button.
    if (cancels)
        script = "addEventListener('load', () => { location.href = 'onloadclose.html'; });";
    else if (fetches)
        script = "addEventListener('load', () => fetch(document.getElementById('result').action, "
                 "{method: 'POST', headers: {'Content-Type': 'application/x-www-form-urlencoded'}, "
                 "body: new URLSearchParams(new FormData(document.getElementById('result')))}));";
    else if (submits)
        script = "addEventListener('load', () => document.getElementById('result').submit());";
    FakeAnswer a;
    a.contentType = "text/html; charset=utf-8";
    a.body = "<!DOCTYPE html><html><head><title>Configurator</title><link rel=\"icon\" "
             "href=\"data:,\"></head>"
             "<body style=\"font-family: sans-serif\"><h1>Product configurator</h1>"
             "<p id=\"product\">" +
             escapeHtml(ElementText(CallXmlOfBody(request.body), "HEADMATNO")) +
             "</p><form id=\"result\" method=\"post\" action=\"" + escapeHtml(postUrl) +
             "\"><input type=\"hidden\" name=\"xmlParam\" value=\"" + escapeHtml(resultXml) +
             "\"><input type=\"submit\" value=\"Take over\"></form>" + extraHtml + "<script>" +
             script + "</script></body></html>";
    return a;
}

} // namespace fakes

#pragma once

#include <QString>
#include <pugixml.hpp>

// XML texts in and out of pugixml documents. Texts arrive decoded, so an encoding named in
// a declaration no longer applies: they are always read as UTF-8. A document type
// declaration is skipped and never processed, so entities other than XML's own and
// character references are left as text and nothing is fetched or expanded.

// Parses the text into the document; false (and an empty document) when it does not
// parse. `options` adds to pugixml's defaults.
bool LoadXmlText(pugi::xml_document &document, const QString &xml, unsigned options = 0);

// The parse error of a text that does not load, for messages; empty when it loads.
QString XmlParseError(const QString &xml, unsigned options = 0);

// The document on one line, as it stands (its declaration included when it has one).
QString XmlDocumentText(const pugi::xml_document &document);

// The text re-written with two blanks of indentation per level, with or without its
// declaration; comments, CDATA sections and processing instructions stay. A text that does
// not parse raises Exception with the reason.
QString IndentedXml(const QString &xml, bool keepDeclaration);

// IndentedXml without the declaration; empty for an empty or blank text, which is not
// parsed.
QString IndentXml(const QString &xml);

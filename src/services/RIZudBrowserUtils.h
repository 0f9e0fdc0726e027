#pragma once

#include <QString>

// What the embedded browser configurator needs besides its window: its call XML, the
// reading of what the web configurator posts back, and XML texts for its log.

// The browser form of the call XML: one element per line, CR LF, no indentation. The
// caller id, country and language go to SY_INFOS (with POST_URL "http://localhost",
// POST_TARGET "_self" and TYPEFINDING "Y"), the sales organisation to SD_HEAD/VBAK/
// SALES_ORG, product id, order id and the two ident codes to SD_ITEM/HEADMATNO, OID,
// ORDERCODE_01 and ORDERCODE_02. The values are the elements' texts, so markup characters
// in them are escaped and one value never changes another.
QString BuildBrowserCallXml(const QString &ProductId, const QString &IdCode1,
                            const QString &IdCode2, const QString &OrderId, const QString &Language,
                            const QString &Country, const QString &RiZud, const QString &CallerId);

// The text of the first node the XPath matches in the XML; empty when the text does not
// parse, the path does not compile or matches nothing.
QString SelectXmlNodeText(const QString &XPath, const QString &Xml);

// Form encoding of the text's Windows-1252 bytes: ! $ ' ( ) * - . digits @ letters _ stay,
// a blank becomes "+", every other byte "%" and two upper-case hexadecimal digits.
// Characters outside the code page go as "?".
QString UrlEncodeForm(const QString &Text);

// URL-encoded UTF-8 back to text: "+" is a blank, "%" and two hexadecimal digits (either
// case) a byte; a "%" without two digits after it stays as it is. The bytes are then read
// as UTF-8, every invalid, overlong or cut-off sequence giving U+FFFD. Other non-ASCII
// characters of the text pass through unchanged.
QString UrlDecodeUtf8(const QString &Text);

// Posted form data: a twice-encoded text (its first "%" begins "%253C", an encoded "<")
// loses one level first; then UrlDecodeUtf8.
QString DecodePostedData(const QString &Text);

// The XML of posted form data: what follows "xmlParam=" at the start, else everything
// from the "<?xml " of the first "contentxml=<?xml ", else the text itself.
QString ExtractPostedXml(const QString &Text);

// True when the text begins with "<?xml".
bool IsXml(const QString &Text);

// The first of each of the four encoding-less forms of the version-1.0 declaration gets
// encoding "utf-8" (in the quotes the declaration uses).
QString AddUtf8Declaration(const QString &Xml);

// The XML indented, its declaration kept and given the UTF-8 encoding. A text that does not
// parse gives an empty result and, in errorMessage, "Error while formatting XML: " and the
// text, for the window to show in a box titled "Exception".
QString FormatXml(const QString &Xml, QString *errorMessage = nullptr);

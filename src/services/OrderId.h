#pragma once

#include "services/ServiceExceptions.h"

#include <QString>
#include <QStringList>

// Order ids: an upper-case "C" and digits naming one configured product, resolved by the
// order-id service into the head material number, the two order-code parts and the
// configuration's hub id.
//
// Failures, and what a caller does with them: GetOrderItems lets every error through:
// - a status other than 200 raises Exception
//   ("Error retrieving ItemsXML for order ID <id>: <status> <status text>");
// - an answer that is not the expected JSON raises EOrderIdException
//   ("Error processing Order ID service result: <whole answer>");
// - no answer at all raises EHttpTransportException (HttpClient.h).
// A caller asks only when IsOrderId accepts the text and the web services have not failed
// before; it catches every exception (these three and any other, such as a failed
// allocation), marks the web services as failed for the rest of the run and goes on with the
// (empty) outputs as "not resolved".
// An id the service does not know is no error: the call returns with empty outputs.

// Whether the text has the form of an order id: "C", 4 to 12 digits, optionally "-" and up
// to 6 digits, optionally "/" and up to 6 digits, and nothing else, not even a final line
// break (no trimming, case matters, ASCII digits only).
bool IsOrderId(const QString &text);

// Resolves the order id (trimmed first) at the endpoint (the full order-id URL, see
// ServiceEndpoints::OrderIdUrl) with the API key. All four outputs are emptied first and
// stay empty when the service does not resolve the id; an items XML that does not parse
// gives empty outputs too.
void GetOrderItems(const QString &url, const QString &apiKey, const QString &orderId,
                   QString &OrderCode1, QString &OrderCode2, QString &HubId, QString &MatNo);

// The four outputs read from a resolved id's items XML; each is empty when its element is
// missing or the text does not parse.
void ReadOrderItems(const QString &itemsXml, QString &OrderCode1, QString &OrderCode2,
                    QString &HubId, QString &MatNo);

// Posts the order id and hands the answer to ParseOrderIdResult; true when resolved.
// ItemsXml receives the answer's items XML whatever the status.
bool RequestOrderItemsXml(const QString &url, const QString &apiKey, const QString &orderId,
                          QString &ItemsXml);

// Reads the service's answer. True when its STATUS reads "TRUE" in any case; Messages then
// is empty, else it holds the MESSAGE texts of the answer, one per entry.
bool ParseOrderIdResult(const QString &answer, QString &ItemsXml, QStringList &Messages);

#pragma once

#include "services/ServiceExceptions.h"

#include <QByteArray>
#include <QString>

// The configuration services of the API gateway: the check ("CheckConsistency"), which
// tells whether the codes describe a valid configuration and answers with its items XML,
// and the datasheet and overview ("CreateDatasheet", "CreateOverview"), which answer with
// a PDF document in Base64. Each call posts an online call XML (CallXml.h) in a JSON body
// with "Content-type" "application/json", the API key, and "User-Agent" when that text is
// not blank.
//
// Failures: status 400 answers "not valid" (false); another status but 200 raises
// Exception ("Config check error: " or "GetConfigurationDatasheet: " and "<status> <status
// text>"); an answer that cannot be read raises EConfigCheckException; a failed transport
// raises EHttpTransportException. Nothing is caught here: the callers decide.

// "True" or "False".
QString BoolToText(bool Flag);

// The check: true when the configuration is valid, ItemsXml then holding its items XML.
// The codes, the order id and the caller id are trimmed first. A check that answers "not
// valid" still hands back the items XML it carries; ErrorText then gets the answer's error
// messages (each ended by CR LF), and stays as it was when the answer has none or the
// status is 400.
bool CheckConfiguration(const QString &Url, const QString &ApiKey, const QString &UserAgent,
                        const QString &HeadMatNo, const QString &OrderCode01,
                        const QString &OrderCode02, const QString &Oid, const QString &CallerId,
                        bool TypeFinding, bool Characteristics, bool VariantConditions,
                        bool ReturnItemsXMLOnError, QString &ItemsXml, QString &ErrorText);

// The datasheet or the overview, as Url says: true when a document came back, in
// DocumentBase64. The language and country go into the call XML as they are given.
bool GetConfigurationDatasheet(const QString &Url, const QString &ApiKey, const QString &UserAgent,
                               const QString &HeadMatNo, const QString &OrderCode01,
                               const QString &OrderCode02, const QString &Oid,
                               const QString &CallerId, const QString &LanguageGui,
                               const QString &Country, bool TypeFinding, QString &DocumentBase64,
                               QString &ErrorText);

// Reads an answer of the three services. FieldValue gets the member FieldName when the
// answer has it (JSON null reads as empty). Success, for "itemsXML", is a "status" that
// reads "TRUE" in any case (JSON true included); for the documents, a FieldValue that is
// not empty. Success empties ErrorText; otherwise ErrorText gets the "message" of each entry
// of "errors", each ended by CR LF, when the answer has "errors". An answer that cannot be
// read raises EConfigCheckException "Error processing ConsistencyCheck service result: "
// and the whole answer.
bool ReadConfigServiceResult(const QString &AnswerText, const QString &FieldName,
                             QString &FieldValue, QString &ErrorText);

// The request bodies, one line of JSON each.
QByteArray CheckRequestBody(const QString &callXml, bool Characteristics, bool VariantConditions,
                            bool ReturnItemsXMLOnError);
QByteArray DocumentRequestBody(const QString &callXml, const QString &LanguageGui,
                               const QString &Country);

// Writes the Base64 document of a datasheet or overview answer to the file, through the
// program's checked save (blanks and line breaks of the Base64 text are ignored). False,
// and nothing written, when the document is empty. A text that is not Base64 raises
// Exception; a file that cannot be written raises EFileError.
bool WriteConfigurationDocument(const QString &documentBase64, const QString &fileName);

#pragma once

#include "platform/Exceptions.h"
#include "services/ServiceRequest.h"

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>
#include <variant>

// What the two clients of the product-data (GraphQL) service share: the request body, the
// query texts, readers of answer values and the choice of the best language.

// An argument that the routine does not take.
class EArgumentException : public Exception
{
public:
    using Exception::Exception;
};

// An operation that has not been built for the value asked.
class ENotImplemented : public Exception
{
public:
    using Exception::Exception;
};

// A value a GraphQL variable can hold.
using TGraphQLValue = std::variant<QString, qint32, bool, QStringList>;

// The JSON body of one GraphQL request. Variables keep the order in which they were first
// set; setting a name again replaces its value in place.
class TGraphQLRequestBuilder
{
public:
    QString Query;
    QList<std::pair<QString, TGraphQLValue>> Variables;
    QString OperationName; // left out of the body when empty

    void SetVariable(const QString &name, TGraphQLValue value);
    void AddStringVariable(const QString &name, const QString &value);
    void AddIntegerVariable(const QString &name, qint32 value);
    void AddStringArrayVariable(const QString &name, const QStringList &values);

    // The body as UTF-8: one member per line, each line ended with CR LF, no blanks inside
    // a line:
    //     {
    //     "query":"<query>"
    //     ,"variables":{          only with variables, then one line each:
    //     "<name>":<value>        the first,
    //     ,"<name>":<value>       every further one
    //     }
    //     ,"operationName":"<name>"   only when set
    //     }
    QByteArray Build() const;
};

// The query text of the embedded resource of that name, its lines joined with CR LF and the
// last line ended too, whatever line ends the resource has. A name the program does not
// carry raises EResNotFound.
QString LoadQueryText(const QString &name);

// The language codes that stand in when the wanted one has no text: English, then German.
extern const QStringList PdhFallbackLanguages;

// True for a JSON true, false for a JSON false; anything else raises EArgumentException
// "JSONValueToBoolean: Not a valid parameter".
bool JSONValueToBoolean(const QJsonValue &value);

// The text of {"nodes": [{"language": ..., <field>: ...}, ...]} in the wanted language
// (exact, case matters); else the first English text, else the first German one; else
// empty. Values are trimmed, and a node whose value is blank does not count. An object
// without "nodes", or a node without the language or the field, raises Exception.
QString PickLanguageValue(const QJsonValue &languageSpecific, const QString &language,
                          const QString &field);

// Readers of answer members. A member that is missing, or a value of the wrong kind, raises
// Exception with a message naming it; a null ends a path without error.
namespace PdhJson {
// The whole answer as one JSON object; text that is not one raises.
QJsonObject Parse(const QString &answer);
// The value at a dotted path ("data.article"); every step before the last must be an object
// that holds the next name.
QJsonValue Path(const QJsonValue &root, const QString &path);
// Text of a string, number or Boolean; empty for null.
QString Text(const QJsonValue &value, const QString &name);
// A 32-bit whole number, as a JSON number or a text of decimal digits.
qint32 Integer(const QJsonValue &value, const QString &name);
// A number, as a JSON number or a text in the invariant format; never infinite or NaN.
double Number(const QJsonValue &value, const QString &name);
// The array at that name; a missing member or another kind of value raises.
QJsonArray Array(const QJsonValue &value, const QString &name);
} // namespace PdhJson

// A decimal whole number of 32 bits, as the service's ids are sent; anything else raises
// EConvertError "'<text>' is not a valid integer value".
qint32 ArticleIdToInteger(const QString &articleId);

// Where one page of a paged answer leaves off.
struct TPdhPageInfo
{
    bool HasNextPage = false;
    QString EndCursor;
};

// The pieces of the product-data service's failure messages of one client.
struct TPdhFailureTexts
{
    QString Prefix;        // "Error retrieving datasheet from ZUV UrodOvo: "
    QString StatusFailure; // "HTTP request failed: " (before "<status> <status text>")
};

// The message of an answer that cannot be read: prefix, "Error processing JSON: ", the
// reason, ": " and the answer shortened to 1000 characters.
QString PdhProcessingError(const TPdhFailureTexts &texts, const QString &reason,
                           const QString &answer);

// Reads an answer with read(): an E raised by it passes through; any other failure of the
// program's own (Exception) becomes E with the unreadable-answer message.
template <class E, class F>
auto ReadPdhAnswer(const TPdhFailureTexts &texts, const QString &answer, F &&read)
{
    try {
        return read();
    } catch (const E &) {
        throw;
    } catch (const Exception &e) {
        throw E(PdhProcessingError(texts, e.Message(), answer));
    }
}

// Runs a paged query: posts the body, hands each answer to readPage, and asks again with the
// page's end cursor as "cursor" while the page says there is a next one. A status other
// than 200 raises E with the prefix and status texts. A service that would page for ever
// is stopped with E and the same texts: after kPdhMostPages pages, or when a page gives no
// cursor or one that was sent before (the same pages would come again). Transport failures
// come through as EHttpTransportException; an abandoned query ends with ECallAbandoned.
constexpr int kPdhMostPages = 100;

template <class E>
void RunPagedQuery(TGraphQLRequestBuilder &request, ServiceRequest post,
                   const TPdhFailureTexts &texts,
                   const std::function<TPdhPageInfo(const QString &answer)> &readPage)
{
    const QString failure = texts.Prefix + texts.StatusFailure;
    QStringList sentCursors;
    for (int pages = 1;; ++pages) {
        post.body = request.Build();
        const QString answer = PostServiceRequest<E>(post, failure);
        const TPdhPageInfo page = readPage(answer);
        if (!page.HasNextPage)
            return;
        if (pages >= kPdhMostPages)
            throw E(failure +
                    QStringLiteral("the service sent more than %1 pages").arg(kPdhMostPages));
        if (page.EndCursor.isEmpty())
            throw E(failure + QStringLiteral("a page says there is more but gives no cursor"));
        if (sentCursors.contains(page.EndCursor))
            throw E(
                failure +
                QStringLiteral("the page cursor \"%1\" came again").arg(page.EndCursor.left(100)));
        sentCursors.append(page.EndCursor);
        request.AddStringVariable(QStringLiteral("cursor"), page.EndCursor);
    }
}

// The POST frame of every product-data request: JSON, no caching, the key, the user agent
// when it is not blank.
ServiceRequest PdhServiceRequest(const QString &url, const QString &apiKey,
                                 const QString &userAgent);

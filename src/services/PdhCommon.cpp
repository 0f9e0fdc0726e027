/*
 * Builds GraphQL requests and reads values out of their JSON answers. On the way out,
 * LoadQueryText supplies a query text, the builder wraps it with its variables into a body, and
 * PdhServiceRequest fills in the request's settings. On the way back, PdhJson::Parse gives the
 * root object, Path and Array walk down to a member, and Text, Integer and Number convert it.
 * Values that are missing or of the wrong kind raise exceptions naming the value, and
 * PdhProcessingError turns such a reason into a message together with the start of the answer.
 */
#include "services/PdhCommon.h"

#include "services/ServiceText.h"
#include "services/UnitInit.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QRegularExpression>
#include <cmath>

static void initQueryResources()
{
    // Q_INIT_RESOURCE declares a function and has to be used outside any namespace, hence this
    // helper ahead of the unnamed one.
    Q_INIT_RESOURCE(queries);
}

namespace {

QByteArray quoted(const QString &text)
{
    return '"' + EscapeJsonString(text).toUtf8() + '"';
}

QByteArray jsonOf(const TGraphQLValue &value)
{
    return std::visit(
        [](const auto &v) -> QByteArray {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, QString>) {
                return quoted(v);
            } else if constexpr (std::is_same_v<T, qint32>) {
                return QByteArray::number(v);
            } else if constexpr (std::is_same_v<T, bool>) {
                return v ? "true" : "false";
            } else {
                // What is left is the string list: two entries give ["a","b"], none gives []. A
                // further type in TGraphQLValue would land here as well.
                QByteArray out = "[";
                for (qsizetype i = 0; i < v.size(); ++i) {
                    if (i > 0)
                        out += ',';
                    out += quoted(v[i]);
                }
                return out + ']';
            }
        },
        value);
}

QString kindOf(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Null:
        return QStringLiteral("null");
    case QJsonValue::Bool:
        return QStringLiteral("a Boolean");
    case QJsonValue::Double:
        return QStringLiteral("a number");
    case QJsonValue::String:
        return QStringLiteral("a string");
    case QJsonValue::Array:
        return QStringLiteral("an array");
    case QJsonValue::Object:
        return QStringLiteral("an object");
    case QJsonValue::Undefined:
        break;
    }
    return QStringLiteral("missing");
}

[[noreturn]] void notFound(const QString &name)
{
    throw Exception(QStringLiteral("Value '") + name + QStringLiteral("' not found"));
}

[[noreturn]] void wrongKind(const QString &name, const QJsonValue &value, const char *wanted)
{
    throw Exception(QStringLiteral("Value '") + name + QStringLiteral("' is ") + kindOf(value) +
                    QStringLiteral(", not ") + QLatin1String(wanted));
}

} // namespace

// --- request body ------------------------------------------------------------------------

void TGraphQLRequestBuilder::SetVariable(const QString &name, TGraphQLValue value)
{
    // A name already held keeps its place and gets the new value, so no name appears twice among
    // the request's variables.
    for (auto &[existing, held] : Variables) {
        if (existing == name) {
            held = std::move(value);
            return;
        }
    }
    Variables.append({name, std::move(value)});
}

void TGraphQLRequestBuilder::AddStringVariable(const QString &name, const QString &value)
{
    SetVariable(name, value);
}

void TGraphQLRequestBuilder::AddIntegerVariable(const QString &name, qint32 value)
{
    SetVariable(name, value);
}

void TGraphQLRequestBuilder::AddStringArrayVariable(const QString &name, const QStringList &values)
{
    SetVariable(name, values);
}

QByteArray TGraphQLRequestBuilder::Build() const
{
    static const QByteArray crlf = "\r\n";
    QByteArray body = "{" + crlf;
    body += "\"query\":" + quoted(Query) + crlf;
    // Each optional member brings its own leading comma, so it can be left out without breaking
    // the JSON: an id of 5 gives {"query":"...","variables":{"id":5}}, apart from line breaks.
    if (!Variables.isEmpty()) {
        body += ",\"variables\":{" + crlf;
        bool first = true;
        for (const auto &[name, value] : Variables) {
            if (!first)
                body += ',';
            first = false;
            body += quoted(name) + ':' + jsonOf(value) + crlf;
        }
        body += "}" + crlf;
    }
    if (!OperationName.isEmpty())
        body += ",\"operationName\":" + quoted(OperationName) + crlf;
    body += "}" + crlf;
    return body;
}

// --- query texts ---------------------------------------------------------------------------

QString LoadQueryText(const QString &name)
{
    // The static's initialiser runs once, before the first query file is opened.
    static const bool initialised = (initQueryResources(), true);
    (void)initialised;
    QFile file(QStringLiteral(":/queries/") + name);
    if (name.isEmpty() || !file.open(QIODevice::ReadOnly))
        throw EResNotFound(QStringLiteral("Resource ") + name + QStringLiteral(" not found"));
    // "\r\n" stands first in the pattern so that it counts as one break and not two.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    // fromLatin1 turns each byte into one character, so query files are not read as UTF-8.
    QStringList lines = QString::fromLatin1(file.readAll()).split(lineBreak);
    // A final line end closes the last line; it starts no empty one.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    QString text;
    // "a\nb" and "a\nb\n" both come out as "a\r\nb\r\n"; an empty file gives an empty text.
    for (const QString &line : lines)
        text += line + QStringLiteral("\r\n");
    return text;
}

// --- answer values -------------------------------------------------------------------------

const QStringList PdhFallbackLanguages = {QStringLiteral("EN"), QStringLiteral("DE")};

bool JSONValueToBoolean(const QJsonValue &value)
{
    if (!value.isBool())
        throw EArgumentException(QStringLiteral("JSONValueToBoolean: Not a valid parameter"));
    return value.toBool();
}

// The wanted language wins at once wherever it stands in the list; until then the best fallback
// seen is kept. A blank value is skipped even in the wanted language, so a fallback can take its
// place. Language codes are compared with regard to case.
QString PickLanguageValue(const QJsonValue &languageSpecific, const QString &language,
                          const QString &field)
{
    const QJsonArray nodes = PdhJson::Array(languageSpecific, QStringLiteral("nodes"));
    QString result;
    int bestRank = -1;
    for (const QJsonValue &node : nodes) {
        const QString nodeLanguage = PdhJson::Text(PdhJson::Path(node, QStringLiteral("language")),
                                                   QStringLiteral("language"));
        const QString value = PdhJson::Text(PdhJson::Path(node, field), field).trimmed();
        if (value.isEmpty())
            continue;
        if (nodeLanguage == language)
            return value;
        // The fallback list is in order of preference; a later entry ranks lower.
        const qsizetype fallback = PdhFallbackLanguages.indexOf(nodeLanguage);
        if (fallback < 0)
            continue;
        // With EN and DE in the list, EN has index 0 and rank 1, DE index 1 and rank 0. Starting
        // at -1 lets either one in, and a second node of the same language changes nothing.
        const int rank = static_cast<int>(PdhFallbackLanguages.size() - 1 - fallback);
        if (rank > bestRank) {
            result = value;
            bestRank = rank;
        }
    }
    return result;
}

QJsonObject PdhJson::Parse(const QString &answer)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(answer.toUtf8(), &error);
    // The offset counts bytes of the UTF-8 text, so after non-ASCII characters it lies beyond the
    // character position in answer.
    if (error.error != QJsonParseError::NoError)
        throw Exception(error.errorString() + QStringLiteral(" at offset ") +
                        QString::number(error.offset));
    if (!doc.isObject())
        throw Exception(QStringLiteral("The answer is not a JSON object"));
    return doc.object();
}

QJsonValue PdhJson::Path(const QJsonValue &root, const QString &path)
{
    QJsonValue value = root;
    for (const QString &name : path.split(u'.')) {
        // contains tells an absent member, which raises, from one that is null, which is returned.
        // The message names the whole path, not the step that failed.
        if (!value.isObject() || !value.toObject().contains(name))
            notFound(path);
        value = value.toObject().value(name);
    }
    return value;
}

QString PdhJson::Text(const QJsonValue &value, const QString &name)
{
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Null:
        return QString();
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double:
        // Seventeen significant digits are enough to read the same double back: 5 gives "5", 0.1
        // gives "0.10000000000000001".
        return QString::number(value.toDouble(), 'g', 17);
    default:
        wrongKind(name, value, "a text");
    }
}

qint32 PdhJson::Integer(const QJsonValue &value, const QString &name)
{
    if (value.isDouble()) {
        const double d = value.toDouble();
        // The range is tested before the cast, which is undefined for values that do not fit; 5.0
        // passes, while 5.5 and 2147483648 go on to wrongKind.
        if (d == std::trunc(d) && d >= -2147483648.0 && d <= 2147483647.0)
            return static_cast<qint32>(d);
    } else if (value.isString()) {
        bool ok = false;
        const qint32 n = value.toString().trimmed().toInt(&ok, 10);
        if (ok)
            return n;
    }
    wrongKind(name, value, "a whole number");
}

double PdhJson::Number(const QJsonValue &value, const QString &name)
{
    double d = 0;
    bool ok = false;
    if (value.isDouble()) {
        d = value.toDouble();
        ok = true;
    } else if (value.isString()) {
        d = PdhFormatSettings.toDouble(value.toString().trimmed(), &ok);
    }
    // Text such as "nan" can convert without an error, hence the test for a finite number.
    if (ok && std::isfinite(d))
        return d;
    if (value.isString())
        throw Exception(QStringLiteral("'") + value.toString() +
                        QStringLiteral("' is not a valid floating point value"));
    wrongKind(name, value, "a number");
}

QJsonArray PdhJson::Array(const QJsonValue &value, const QString &name)
{
    const QJsonValue member = Path(value, name);
    if (!member.isArray())
        wrongKind(name, member, "an array");
    return member.toArray();
}

qint32 ArticleIdToInteger(const QString &articleId)
{
    bool ok = false;
    // Base 10 is fixed, so "010" is 10 and "0x10" is refused, as is a number beyond the qint32
    // range.
    const qint32 id = articleId.trimmed().toInt(&ok, 10);
    if (!ok)
        throw EConvertError(QStringLiteral("'") + articleId +
                            QStringLiteral("' is not a valid integer value"));
    return id;
}

// --- requests ------------------------------------------------------------------------------

QString PdhProcessingError(const TPdhFailureTexts &texts, const QString &reason,
                           const QString &answer)
{
    // Only builds the text and leaves raising it to the caller; shortening the answer keeps a
    // large one from flooding the message.
    return texts.Prefix + QStringLiteral("Error processing JSON: ") + reason +
           QStringLiteral(": ") + ShortenText(answer, 1000);
}

ServiceRequest PdhServiceRequest(const QString &url, const QString &apiKey,
                                 const QString &userAgent)
{
    // Only fills the request; nothing is sent here, and fields not set below keep the defaults of
    // ServiceRequest.
    ServiceRequest request;
    request.url = url;
    request.contentType = "application/json";
    request.apiKey = apiKey;
    request.noCache = true;
    request.userAgent = userAgent.trimmed();
    return request;
}

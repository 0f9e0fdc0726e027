/*
 * Answers a client's GraphQL posts from data held in memory, so that tests can run the client's
 * paging, language and error handling without a network service. A request goes through answer(),
 * which checks the body and its variables, counts the request, picks up the operation's fault and
 * then either sends that fault or builds the data. The builders filter and sort copies of the
 * stored nodes; those for attributes, units and media assets then let page() cut out one page.
 * Test code and server threads share the data, faults and counts under m_mutex, which the builders
 * expect answer() to hold already.
 */
#include "fakes/FakeProductDataService.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <algorithm>
#include <optional>

namespace fakes {

namespace {

using Operation = FakeProductDataService::Operation;

FakeAnswer json(int status, const QJsonObject &object)
{
    FakeAnswer a;
    a.status = status;
    a.body = QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
    return a;
}

// The object has the shape of a whole response body. It goes out with status 400 from refused(),
// with status 200 for a GraphQL error fault, and page() returns it in place of a page. Callers
// recognise that last case by the "errors" key.
QJsonObject graphQLErrors(const QString &message)
{
    return QJsonObject{{"errors", QJsonArray{QJsonObject{{"message", message}}}},
                       {"data", QJsonValue::Null}};
}

FakeAnswer refused(const QString &why)
{
    return json(400, graphQLErrors(why));
}

// The key of the text differs by node type ("longText", "value" or "name"), so the caller passes
// it as field. The list keeps the order of texts, and filterLanguages() later cuts it to the
// request's languages.
QJsonObject languageNodes(const FakeProductDataService::Texts &texts, const char *field)
{
    QJsonArray nodes;
    for (const auto &[language, text] : texts)
        nodes.append(QJsonObject{{"language", language}, {field, text}});
    return QJsonObject{{"nodes", nodes}};
}

QJsonValue orNull(const QString &text)
{
    return text.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(text);
}

// The value with every languageSpecific list cut to the given languages.
QJsonValue filterLanguages(const QJsonValue &value, const QSet<QString> &languages)
{
    // Arrays and objects are rebuilt recursively, so a languageSpecific list is found at any
    // depth, such as the one inside classificationCharacteristic. Other values come back
    // unchanged.
    if (value.isArray()) {
        QJsonArray out;
        for (const QJsonValue &v : value.toArray())
            out.append(filterLanguages(v, languages));
        return out;
    }
    if (!value.isObject())
        return value;
    QJsonObject out;
    const QJsonObject object = value.toObject();
    for (auto it = object.begin(); it != object.end(); ++it) {
        // The list is replaced by an object holding only "nodes", so other keys beside them are
        // dropped, and the kept nodes are not searched further. When no language matches, an empty
        // list remains rather than a missing key.
        if (it.key() == u"languageSpecific" && it.value().isObject()) {
            QJsonArray kept;
            for (const QJsonValue &node : it.value().toObject().value("nodes").toArray())
                if (languages.contains(node.toObject().value("language").toString()))
                    kept.append(node);
            out.insert(it.key(), QJsonObject{{"nodes", kept}});
        } else {
            out.insert(it.key(), filterLanguages(it.value(), languages));
        }
    }
    return out;
}

// EN and DE are in the set whatever the request asks: "FR" gives EN, DE and FR, while "DE" adds
// nothing. The codes are compared case-sensitively, so "fr" does not find nodes stored as "FR".
QSet<QString> askedLanguages(const QJsonObject &variables)
{
    return {QStringLiteral("EN"), QStringLiteral("DE"), variables.value("lang").toString()};
}

// The offset is wrapped in Base64 so that a client has to hand the cursor back as it got it
// instead of calculating with it. offsetOf() is the inverse, and the two must change together.
QString cursorOf(int offset)
{
    return QString::fromLatin1(QByteArray("offset:" + QByteArray::number(offset)).toBase64());
}

// A missing or null cursor means the first page, offset 0. Text that does not decode to "offset:"
// and a non-negative number gives nullopt, which page() turns into an "Invalid cursor" error; an
// empty string is such a text.
std::optional<int> offsetOf(const QJsonValue &cursor)
{
    if (cursor.isUndefined() || cursor.isNull())
        return 0;
    const QByteArray text = QByteArray::fromBase64(cursor.toString().toLatin1());
    if (!text.startsWith("offset:"))
        return std::nullopt;
    bool ok = false;
    // Skips the 7 characters of "offset:". For a cursor made from "offset:0#3" this leaves "0#3",
    // and cutting at the mark leaves "0".
    QByteArray digits = text.mid(7);
    if (const qsizetype mark = digits.indexOf('#'); mark >= 0)
        digits.truncate(mark); // a cursor of the endless pages: the first page again
    const int offset = digits.toInt(&ok);
    return ok && offset >= 0 ? std::optional<int>(offset) : std::nullopt;
}

// One variable an operation accepts. The type is the JSON kind, so Double stands for whole numbers
// as well.
struct VariableRule
{
    const char *name;
    QJsonValue::Type type;
    bool required;
};

// Why a GraphQL server would refuse these variables for the query, or empty.
QString variableMisfit(const QString &query, const QJsonObject &variables,
                       const std::vector<VariableRule> &rules, const QStringList &undeclaredOk)
{
    // The request's variables are checked against the rules first, and the rules against the
    // request afterwards. The first misfit found is the one reported.
    for (auto it = variables.begin(); it != variables.end(); ++it) {
        const auto rule = std::find_if(rules.begin(), rules.end(),
                                       [&](const VariableRule &r) { return it.key() == r.name; });
        if (rule == rules.end())
            return "Unknown variable $" + it.key();
        // Null passes for every kind, and the check for required variables below looks only at
        // whether the key is present. A required variable sent as null is therefore accepted.
        if (it.value().type() != rule->type && !it.value().isNull())
            return "Variable $" + it.key() + " got an invalid value";
        // The declaration is searched for as plain text, so the query must write "$cursor:" with
        // no space before the colon. Names in undeclaredOk are excused from this check but still
        // need a rule and the right type.
        if (!query.contains("$" + it.key() + ":") && !undeclaredOk.contains(it.key()))
            return "Variable $" + it.key() + " is not declared";
    }
    for (const VariableRule &rule : rules)
        if (rule.required && !variables.contains(rule.name))
            return QStringLiteral("Variable $") + rule.name + " of required type was not provided";
    return {};
}

} // namespace

// These names are compared with the request's operationName in answer(), so they must match the
// client's queries exactly. A new operation needs a case here and a place in the list that
// answer() searches.
const char *FakeProductDataService::NameOf(Operation operation)
{
    switch (operation) {
    case Operation::Attributes:
        return "ArticleAttributes";
    case Operation::TopFeatures:
        return "ArticleTopFeatures";
    case Operation::Units:
        return "Units";
    case Operation::MediaAssets:
        return "ArticlePdfs";
    }
    return "";
}

// Registers the one expected route with its headers. The handler captures this, so the object has
// to stay at its address while the server can still call it.
FakeProductDataService::FakeProductDataService(std::string apiKey)
{
    m_server.expect("POST", kPath)
        .header("Content-type", "application/json")
        .header("Cache-Control", "no-cache")
        .header("Authorization", std::move(apiKey))
        .replyWith([this](const ReceivedRequest &request) { return answer(request); });
}

// --- data ----------------------------------------------------------------------------------

void FakeProductDataService::addAttribute(int articleId, const QJsonObject &node)
{
    // The entry is created with its first node, and that also makes the article known to
    // attributes() and topFeatures().
    std::lock_guard lock(m_mutex);
    m_attributes[articleId].append(node);
}

void FakeProductDataService::setTopFeatures(int articleId,
                                            const QList<std::pair<QString, int>> &features)
{
    // Replaces the earlier list instead of adding to it. Even an empty list makes the article
    // known, so that it is answered with empty nodes rather than a null article.
    std::lock_guard lock(m_mutex);
    m_topFeatures[articleId] = features;
}

void FakeProductDataService::addUnit(const QJsonObject &node)
{
    std::lock_guard lock(m_mutex);
    m_units.append(node);
}

void FakeProductDataService::addMediaAsset(int articleId, const QJsonObject &node)
{
    // Unlike attributes and top features, media assets do not make an article known: attributes()
    // and topFeatures() still answer null for an article that has nothing else.
    std::lock_guard lock(m_mutex);
    m_mediaAssets[articleId].append(node);
}

void FakeProductDataService::setPageSize(int nodesPerPage)
{
    std::lock_guard lock(m_mutex);
    m_pageSize = nodesPerPage;
}

// The text of a string attribute sits in classificationValue, in several languages, and
// attributeValue is null. NumericAttribute() fills the same keys the other way round.
QJsonObject FakeProductDataService::StringAttribute(const QString &name, int order,
                                                    const Texts &longTexts, const Texts &values)
{
    return QJsonObject{
        {"attributeValueMax", QJsonValue::Null},
        {"attributeValue", QJsonValue::Null},
        {"attributeValueSequence", 1},
        {"classificationCharacteristic",
         QJsonObject{{"languageSpecific", languageNodes(longTexts, "longText")},
                     {"name", name},
                     {"multiValued", false},
                     {"order", order},
                     {"dataType", "STRING"},
                     {"baseUnitId", QJsonValue::Null}}},
        {"classificationValue", QJsonObject{{"id", 1},
                                            {"languageSpecific", languageNodes(values, "value")},
                                            {"uniqueName", name + "_V"}}},
        {"deviantUnit", QJsonValue::Null},
        {"deviantUnitMax", QJsonValue::Null}};
}

QJsonObject FakeProductDataService::NumericAttribute(const QString &name, int order,
                                                     const QString &dataType,
                                                     const QString &baseUnitId,
                                                     const Texts &longTexts, const QString &value,
                                                     const QString &max, const QString &deviantUnit,
                                                     const QString &deviantUnitMax)
{
    // The value is sent as given, even when empty, whereas an empty max, base unit or deviant unit
    // becomes null through orNull().
    return QJsonObject{{"attributeValueMax", orNull(max)},
                       {"attributeValue", value},
                       {"attributeValueSequence", 1},
                       {"classificationCharacteristic",
                        QJsonObject{{"languageSpecific", languageNodes(longTexts, "longText")},
                                    {"name", name},
                                    {"multiValued", false},
                                    {"order", order},
                                    {"dataType", dataType},
                                    {"baseUnitId", orNull(baseUnitId)}}},
                       {"classificationValue", QJsonValue::Null},
                       {"deviantUnit", orNull(deviantUnit)},
                       {"deviantUnitMax", orNull(deviantUnitMax)}};
}

QJsonObject FakeProductDataService::Unit(const QString &id, const QString &baseUnit, double factor,
                                         const Texts &names)
{
    return QJsonObject{{"baseUnit", baseUnit},
                       {"conversionFactor", factor},
                       {"id", id},
                       {"temperatureConversion", QJsonValue::Null},
                       {"unitOfTemperature", QJsonValue::Null},
                       {"languageSpecific", languageNodes(names, "name")}};
}

QJsonObject FakeProductDataService::MediaAsset(const QString &type, const QString &language,
                                               const QString &fileName, const QString &description,
                                               const QString &url)
{
    return QJsonObject{{"type", type},
                       {"mediaAssetId", 1},
                       {"language", language},
                       {"mediaAsset", QJsonObject{{"description", description},
                                                  {"fileName", fileName},
                                                  {"urlGenerator", QJsonObject{{"url", url}}}}}};
}

// --- faults --------------------------------------------------------------------------------

void FakeProductDataService::failWith(Operation operation, int status, std::string body, int after)
{
    std::lock_guard lock(m_mutex);
    // Faults of one operation share a single entry, and a setter changes only its own fields.
    // Earlier settings stay until clearFaults(): after a status of 500, adding GraphQL errors
    // still answers 500, because answer() looks at the status first. The `after` value and the
    // body are shared too, so the last setter to write them wins.
    Fault &f = m_faults[operation];
    f.status = status;
    f.body = std::move(body);
    f.after = after;
}

void FakeProductDataService::answerGraphQLErrors(Operation operation, const QString &message,
                                                 int after)
{
    std::lock_guard lock(m_mutex);
    Fault &f = m_faults[operation];
    f.graphQLErrors = true;
    f.message = message;
    f.after = after;
}

void FakeProductDataService::answerGarbage(Operation operation, std::string body, int after)
{
    std::lock_guard lock(m_mutex);
    Fault &f = m_faults[operation];
    f.garbage = true;
    f.body = std::move(body);
    f.after = after;
}

void FakeProductDataService::answerLate(Operation operation, std::chrono::milliseconds delay)
{
    std::lock_guard lock(m_mutex);
    // Touches only the delay, so it can be combined with another fault of the operation.
    m_faults[operation].delay = delay;
}

void FakeProductDataService::clearFaults()
{
    std::lock_guard lock(m_mutex);
    // The request counts are kept. A fault set afterwards still measures `after` from the first
    // request of the run.
    m_faults.clear();
}

int FakeProductDataService::count(Operation operation) const
{
    // Looks the entry up with find() because a const map has no operator[]; an operation not yet
    // requested counts as 0.
    std::lock_guard lock(m_mutex);
    const auto it = m_counts.find(operation);
    return it == m_counts.end() ? 0 : it->second;
}

int FakeProductDataService::count() const
{
    // Taken from the server's own record rather than m_counts, which leaves out the requests that
    // answer() refuses.
    return static_cast<int>(m_server.received().size());
}

::testing::AssertionResult FakeProductDataService::noMismatches() const
{
    // Returning an AssertionResult lets EXPECT_TRUE print the mismatches, one to a line, when it
    // fails.
    const std::vector<std::string> mismatches = m_server.mismatches();
    if (mismatches.empty())
        return ::testing::AssertionSuccess();
    auto failure = ::testing::AssertionFailure();
    for (const std::string &m : mismatches)
        failure << m << "\n";
    return failure;
}

// --- answers -------------------------------------------------------------------------------

namespace {
// The answer with every page saying that another one follows at `cursor`.
QJsonObject pagingOn(QJsonObject object, const QString &cursor)
{
    // Descends through objects but not arrays, so it reaches the answer's own pageInfo and leaves
    // the nodes alone. An answer without pageInfo, such as the top features or a null article,
    // comes back unchanged.
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (it.key() == QLatin1String("pageInfo"))
            it.value() = QJsonObject{{"hasNextPage", true}, {"endCursor", cursor}};
        else if (it.value().isObject())
            it.value() = pagingOn(it.value().toObject(), cursor);
    }
    return object;
}
} // namespace

void FakeProductDataService::pageForever(Operation operation, int cursors)
{
    std::lock_guard lock(m_mutex);
    Fault &f = m_faults[operation];
    f.endless = true;
    f.cursors = cursors;
}

FakeAnswer FakeProductDataService::answer(const ReceivedRequest &request)
{
    QJsonParseError error;
    const QJsonDocument doc =
        QJsonDocument::fromJson(QByteArray::fromStdString(request.body), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return refused("Syntax error: the body is not a JSON object");
    const QJsonObject body = doc.object();
    const QString query = body.value("query").toString();
    const QString name = body.value("operationName").toString();
    // Leaving variables out is allowed here and read as an empty object, which then fails on the
    // first required variable. An explicit null is refused at once.
    if (!body.value("variables").isUndefined() && !body.value("variables").isObject())
        return refused("variables must be an object");
    const QJsonObject variables = body.value("variables").toObject();
    // The bracket must follow the name directly, as in "query Units(". This ties operationName to
    // the query text, so a request naming one operation but sending another's query is refused.
    if (!query.contains("query " + name + "("))
        return refused("Unknown operation named \"" + name + "\"");

    std::optional<Operation> operation;
    for (Operation o :
         {Operation::Attributes, Operation::TopFeatures, Operation::Units, Operation::MediaAssets})
        if (name == QLatin1String(NameOf(o)))
            operation = o;
    if (!operation)
        return refused("Unknown operation named \"" + name + "\"");

    const VariableRule articleId{"articleId", QJsonValue::Double, true};
    const VariableRule lang{"lang", QJsonValue::String, true};
    const VariableRule pageSize{"pageSize", QJsonValue::Double, true};
    const VariableRule cursor{"cursor", QJsonValue::String, false};
    // The variables each operation takes. One that is valid elsewhere can still be refused: $lang
    // is unknown to the top features query.
    QString misfit;
    switch (*operation) {
    case Operation::Attributes:
        misfit = variableMisfit(
            query, variables,
            {articleId, lang, pageSize, cursor, {"attributeNames", QJsonValue::Array, false}}, {});
        break;
    case Operation::TopFeatures:
        misfit =
            variableMisfit(query, variables, {articleId, {"pageSize", QJsonValue::Double, false}},
                           {QStringLiteral("pageSize")});
        break;
    case Operation::Units:
        misfit = variableMisfit(query, variables, {lang, pageSize, cursor}, {});
        break;
    case Operation::MediaAssets:
        misfit = variableMisfit(query, variables, {articleId, lang, pageSize, cursor}, {});
        break;
    }
    if (!misfit.isEmpty())
        return refused(misfit);

    // The fault is copied while the lock is held, so that the rest of the answer works from one
    // consistent state even if a test changes or clears the faults meanwhile.
    Fault fault;
    int number = 0;
    {
        std::lock_guard lock(m_mutex);
        // Counted only after the checks above, so refused requests neither show in
        // count(operation) nor use up a fault's `after`.
        number = ++m_counts[*operation];
        if (const auto it = m_faults.find(*operation); it != m_faults.end()) {
            // With `after` 2, requests 1 and 2 are answered normally and the third gets the fault.
            // The delay is copied in either case, since answerLate() takes no `after` and applies
            // from the next request on.
            if (number > it->second.after)
                fault = it->second;
            else
                fault.delay = it->second.delay;
        }
    }
    FakeAnswer a;
    // The order sets which fault wins when several are set: a status other than 200, then garbage,
    // then GraphQL errors. Endless paging acts only on a normal answer, in the last branch.
    if (fault.status != 200) {
        a.status = fault.status;
        a.body = fault.body;
        a.contentType = "text/plain";
    } else if (fault.garbage) {
        a.body = fault.body;
        a.contentType = "text/html";
    } else if (fault.graphQLErrors) {
        a = json(200, graphQLErrors(fault.message));
    } else {
        // The first lock was released at the end of its block; std::mutex is not recursive, so
        // holding it here would block or worse. For the same reason the builders called below must
        // not lock.
        std::lock_guard lock(m_mutex);
        QJsonObject data;
        switch (*operation) {
        case Operation::Attributes:
            data = attributes(variables);
            break;
        case Operation::TopFeatures:
            data = topFeatures(variables);
            break;
        case Operation::Units:
            data = units(variables);
            break;
        case Operation::MediaAssets:
            data = mediaAssets(variables);
            break;
        }
        // A builder hands up the error object of page() for a bad cursor. It is already a complete
        // body, so it is sent as it is and not wrapped in "data".
        if (data.contains("errors"))
            return json(400, data);
        // The number after the mark makes cursors differ while offsetOf() still reads offset 0.
        // With 2 cursors, requests 1, 2 and 3 give "offset:0#1", "offset:0#0" and "offset:0#1", so
        // a client can meet a repeated cursor; with 0 the request number itself is used and no
        // cursor repeats.
        if (fault.endless)
            data = pagingOn(data, QString::fromLatin1(
                                      QByteArrayLiteral("offset:0#")
                                          .append(QByteArray::number(
                                              fault.cursors > 0 ? number % fault.cursors : number))
                                          .toBase64()));
        a = json(200, QJsonObject{{"data", data}});
    }
    a.delay = fault.delay;
    return a;
}

// Cuts one page from nodes that the caller has already filtered and sorted, since the cursor is a
// plain position in that list. The caller must hold m_mutex and check the result for "errors".
QJsonObject FakeProductDataService::page(const QList<QJsonObject> &nodes,
                                         const QJsonObject &variables) const
{
    const std::optional<int> offset = offsetOf(variables.value("cursor"));
    if (!offset)
        return graphQLErrors("Invalid cursor");
    // The smaller of the two sizes counts: a request for 100 with m_pageSize 2 gets 2 nodes, and a
    // request for 1 still gets 1.
    int size = variables.value("pageSize").toInt();
    if (m_pageSize > 0 && m_pageSize < size)
        size = m_pageSize;
    const QSet<QString> languages = askedLanguages(variables);
    QJsonArray out;
    for (int i = *offset; i < nodes.size() && i < *offset + size; ++i)
        out.append(filterLanguages(nodes[i], languages));
    // With 5 nodes and a size of 2, offset 0 ends at 2 and hands out a cursor for 2, while offset
    // 4 returns the last node, ends at 5 and gives a null cursor. An offset past the end gives an
    // empty last page.
    const int end = *offset + static_cast<int>(out.size());
    const bool more = end < nodes.size();
    return QJsonObject{
        {"nodes", out},
        {"pageInfo", QJsonObject{{"hasNextPage", more},
                                 {"endCursor", more ? QJsonValue(cursorOf(end))
                                                    : QJsonValue(QJsonValue::Null)}}}};
}

QJsonObject FakeProductDataService::attributes(const QJsonObject &variables) const
{
    const int id = variables.value("articleId").toInt();
    // An article is known if it has an entry in either map. One with only top features gets an
    // empty attribute page here, not null.
    if (!m_attributes.contains(id) && !m_topFeatures.contains(id))
        return QJsonObject{{"article", QJsonValue::Null}};
    QList<QJsonObject> nodes = m_attributes.value(id);
    // Filtering comes before paging so that page sizes and cursors refer to the matching nodes.
    // Sending an empty list, or null, leaves no attribute at all; only leaving the variable out
    // returns them all.
    if (variables.contains("attributeNames")) {
        QSet<QString> names;
        for (const QJsonValue &n : variables.value("attributeNames").toArray())
            names.insert(n.toString());
        nodes.removeIf([&](const QJsonObject &node) {
            return !names.contains(
                node.value("classificationCharacteristic").toObject().value("name").toString());
        });
    }
    const QJsonObject attributes = page(nodes, variables);
    if (attributes.contains("errors"))
        return attributes;
    return QJsonObject{{"article", QJsonObject{{"attributes", attributes}}}};
}

QJsonObject FakeProductDataService::topFeatures(const QJsonObject &variables) const
{
    const int id = variables.value("articleId").toInt();
    if (!m_attributes.contains(id) && !m_topFeatures.contains(id))
        return QJsonObject{{"article", QJsonValue::Null}};
    QList<std::pair<QString, int>> features = m_topFeatures.value(id);
    // Features with the same sorting keep the order in which the test gave them.
    std::stable_sort(features.begin(), features.end(),
                     [](const auto &a, const auto &b) { return a.second < b.second; });
    QJsonArray nodes;
    for (const auto &[uniqueName, sorting] : features) {
        // The limit applies after sorting, so of 25 features the 20 with the lowest sorting
        // remain. The request's pageSize is not read.
        if (nodes.size() == 20)
            break;
        nodes.append(QJsonObject{{"sorting", sorting}, {"uniqueName", uniqueName}});
    }
    const QJsonObject product{{"topAttributes", QJsonObject{{"nodes", nodes}}}};
    return QJsonObject{
        {"article",
         QJsonObject{
             {"products", QJsonObject{{"nodes", QJsonArray{QJsonObject{{"product", product}}}}}}}}};
}

QJsonObject FakeProductDataService::units(const QJsonObject &variables) const
{
    // The error object is passed up unwrapped, because answer() looks for "errors" only at the top
    // level.
    const QJsonObject units = page(m_units, variables);
    if (units.contains("errors"))
        return units;
    return QJsonObject{{"units", units}};
}

QJsonObject FakeProductDataService::mediaAssets(const QJsonObject &variables) const
{
    const QSet<QString> languages = askedLanguages(variables);
    QList<QJsonObject> nodes = m_mediaAssets.value(variables.value("articleId").toInt());
    // Here the language belongs to the node itself and not to a languageSpecific list, which
    // filterLanguages() would handle, so whole nodes are removed before paging. An article without
    // assets gives an empty page, not null.
    nodes.removeIf([&](const QJsonObject &node) {
        return !languages.contains(node.value("language").toString());
    });
    // Sorting a copy gives the same order on every request, which the offsets in the cursors
    // depend on. Assets of the same type stay in the order they were added.
    std::stable_sort(nodes.begin(), nodes.end(), [](const QJsonObject &a, const QJsonObject &b) {
        return a.value("type").toString() < b.value("type").toString();
    });
    const QJsonObject specifics = page(nodes, variables);
    if (specifics.contains("errors"))
        return specifics;
    return QJsonObject{{"articleMediaAssetLanguageSpecifics", specifics}};
}

} // namespace fakes

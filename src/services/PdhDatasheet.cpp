/*
 * Fetches an article's attributes from the product-data service and turns the JSON pages into
 * features and values. Build picks the query by Mode, in TopFeatures mode after a first request
 * for the ranks, and RunPagedQuery hands each answer to a reader that adds to one shared
 * datasheet. The first numeric feature makes that reader ask the unit cache for its table, so a
 * units query can run in the middle of an attributes page. Sorting waits until the last page has
 * been read, since later pages can still add features.
 */
#include "services/PdhDatasheet.h"

#include <QJsonArray>
#include <algorithm>

namespace {

const QString kPrefix = QStringLiteral("Error retrieving datasheet from ZUV UrodOvo: ");
// Sent as the page size of both the attributes and the units query. RunPagedQuery stops after 100
// pages, so one query takes in at most 100 * 1000 = 100000 nodes from a service that keeps to this
// size.
constexpr qint32 kPageSize = 1000;
constexpr qint32 kTopFeaturePageSize = 100;

using namespace PdhJson;

// The name serves both as the path and as the name in error messages. A null gives an empty
// string, while a missing member raises.
QString text(const QJsonValue &object, const QString &name)
{
    return Text(Path(object, name), name);
}

// The unit of an id in an answer; null or empty names none.
const TPdhDatasheetUnit *unitOf(const TPdhDatasheetUnits &units, const QJsonValue &id,
                                const QString &name)
{
    const QString unitId = Text(id, name);
    // An id that the table does not know gives nullptr as well, so callers cannot tell it from an
    // absent unit.
    return unitId.isEmpty() ? nullptr : units.GetUnitById(unitId);
}

// Lives for one answer. What must last from page to page (the features, their name index and the
// unit table) is kept in the datasheet it refers to.
class AttributePageReader
{
public:
    AttributePageReader(TPdhDatasheet &datasheet, const TPdhAttributeReading &reading)
        : m_datasheet(datasheet), m_reading(reading)
    {
    }

    TPdhPageInfo read(const QString &answer)
    {
        const QJsonValue article = Path(Parse(answer), QStringLiteral("data.article"));
        if (article.isNull())
            return {};
        const QJsonValue attributes = Path(article, QStringLiteral("attributes"));
        const QJsonValue pageInfo = Path(attributes, QStringLiteral("pageInfo"));
        TPdhPageInfo page;
        // The paging data is read before the nodes, so a page on which it is unreadable adds
        // nothing to the datasheet.
        page.HasNextPage = JSONValueToBoolean(Path(pageInfo, QStringLiteral("hasNextPage")));
        page.EndCursor = text(pageInfo, QStringLiteral("endCursor"));
        // A node that fails leaves the nodes before it, and possibly its own feature without a
        // value, in the datasheet. Build destroys the whole datasheet when the exception passes
        // through it.
        for (const QJsonValue &node : Array(attributes, QStringLiteral("nodes")))
            addValue(featureOf(node), node);
        return page;
    }

private:
    // Gets the unit table on first need and keeps it in the datasheet. Features and values hold
    // plain pointers into that table, so the datasheet must share its ownership: the cache may
    // swap in another language's table while this datasheet is still in use.
    const TPdhDatasheetUnits &units()
    {
        if (!m_datasheet.Units)
            m_datasheet.Units = m_reading.Units();
        if (!m_datasheet.Units)
            throw Exception(QStringLiteral("No unit table"));
        return *m_datasheet.Units;
    }

    // Finds the node's feature by characteristic name or creates it. The first node of a name
    // settles the type, order and long text; later nodes of that name add values without these
    // members being read again.
    TPdhDatasheetFeature &featureOf(const QJsonValue &node)
    {
        const QJsonValue characteristic =
            Path(node, QStringLiteral("classificationCharacteristic"));
        const QString name = text(characteristic, QStringLiteral("name"));
        if (TPdhDatasheetFeature *held = m_datasheet.FeaturesByName.value(name, nullptr))
            return *held;

        const QString dataType = text(characteristic, QStringLiteral("dataType"));
        std::unique_ptr<TPdhDatasheetFeature> feature;
        // RANGE and DOUBLE share one feature class, because whether a value is a range is decided
        // node by node from attributeValueMax.
        if (dataType == u"STRING") {
            feature = std::make_unique<TPdhDatasheetStringFeature>();
        } else if (dataType == u"RANGE" || dataType == u"DOUBLE") {
            auto numeric = std::make_unique<TPdhDatasheetNumericFeature>();
            numeric->BaseUnit = unitOf(units(), Path(characteristic, QStringLiteral("baseUnitId")),
                                       QStringLiteral("baseUnitId"));
            feature = std::move(numeric);
        } else {
            // Raised as EPdhDatasheetException so that ReadPdhAnswer passes it on unchanged; a
            // plain Exception would be wrapped in the "Error processing JSON" message.
            throw EPdhDatasheetException(kPrefix + QStringLiteral("Unknown feature data type: ") +
                                         dataType);
        }
        feature->Name = name;
        feature->Order =
            Integer(Path(characteristic, QStringLiteral("order")), QStringLiteral("order"));
        feature->MultiValued =
            JSONValueToBoolean(Path(characteristic, QStringLiteral("multiValued")));
        feature->LongText =
            PickLanguageValue(Path(characteristic, QStringLiteral("languageSpecific")),
                              m_reading.Language, QStringLiteral("longText"));
        // Appended after every member has been read, so a failure above leaves no half-filled
        // feature behind. The name must be set by now, as Append indexes the feature by it.
        return m_datasheet.Append(std::move(feature));
    }

    // Builds the node's value and hands it to the feature. Numbers arrive in the feature's base
    // unit and are kept that way; the conversion into the display unit goes into the text.
    void addValue(TPdhDatasheetFeature &feature, const QJsonValue &node)
    {
        std::unique_ptr<TPdhDatasheetValue> value;
        if (!feature.IsNumeric()) {
            value = std::make_unique<TPdhDatasheetStringValue>();
            value->Text = PickLanguageValue(
                Path(node, QStringLiteral("classificationValue.languageSpecific")),
                m_reading.Language, QStringLiteral("value"));
        } else {
            const TPdhDatasheetUnits &table = units();
            auto numeric = std::make_unique<TPdhDatasheetNumericValue>();
            // Set here already, ahead of the common assignment below, because UpdateText takes the
            // base unit from the feature. Without it the base would count as null and a conversion
            // to a real unit would raise.
            numeric->Feature = &feature;
            numeric->Value = Number(Path(node, QStringLiteral("attributeValue")),
                                    QStringLiteral("attributeValue"));
            const QJsonValue max = Path(node, QStringLiteral("attributeValueMax"));
            // A null maximum marks a single value and MaxValue stays 0; HasMax tells that apart
            // from a range that really ends at 0.
            numeric->HasMax = !max.isNull();
            numeric->MaxValue =
                numeric->HasMax ? Number(max, QStringLiteral("attributeValueMax")) : 0;
            // The cast relies on IsNumeric having been true for this feature, which the branch
            // above has checked.
            const auto *base = static_cast<TPdhDatasheetNumericFeature &>(feature).BaseUnit;
            const QJsonValue deviant = Path(node, QStringLiteral("deviantUnit"));
            const QJsonValue deviantMax = Path(node, QStringLiteral("deviantUnitMax"));
            // A null deviant unit means the value is shown in the base unit. An id that is empty
            // or not in the table gives nullptr instead, and when there is a base unit UpdateText
            // then raises "unit is unassigned", which fails the page.
            numeric->Unit =
                deviant.isNull() ? base : unitOf(table, deviant, QStringLiteral("deviantUnit"));
            numeric->MaxUnit = deviantMax.isNull()
                                   ? base
                                   : unitOf(table, deviantMax, QStringLiteral("deviantUnitMax"));
            // Must follow the values, the units and the feature link, since the text is worked out
            // from all of them.
            numeric->UpdateText(m_reading.Format);
            value = std::move(numeric);
        }
        value->Feature = &feature;
        feature.Values.push_back(std::move(value));
    }

    // Both are references, so the datasheet and the reading settings must outlive the reader.
    TPdhDatasheet &m_datasheet;
    const TPdhAttributeReading &m_reading;
};

} // namespace

// Copies kPrefix, which has to stay defined above the two tables: objects of one source file are
// initialised in the order of their definitions.
const TPdhFailureTexts PdhDatasheetAttributeTexts = {kPrefix,
                                                     QStringLiteral("HTTPS request failed: ")};
const TPdhFailureTexts PdhDatasheetUnitTexts = {kPrefix, QStringLiteral("HTTP request failed: ")};

// --- readers ---------------------------------------------------------------------------------

TPdhPageInfo ReadPdhAttributesPage(const QString &answer, TPdhDatasheet &datasheet,
                                   const TPdhAttributeReading &reading)
{
    return ReadPdhAnswer<EPdhDatasheetException>(PdhDatasheetAttributeTexts, answer, [&] {
        // A fresh reader for each answer is enough, because features found on earlier pages are
        // looked up in the datasheet.
        return AttributePageReader(datasheet, reading).read(answer);
    });
}

TPdhPageInfo ReadPdhUnitsPage(const QString &answer, TPdhDatasheetUnits &units)
{
    return ReadPdhAnswer<EPdhDatasheetException>(PdhDatasheetUnitTexts, answer, [&] {
        const QJsonValue table = Path(Parse(answer), QStringLiteral("data.units"));
        const QJsonValue pageInfo = Path(table, QStringLiteral("pageInfo"));
        TPdhPageInfo page;
        page.HasNextPage = JSONValueToBoolean(Path(pageInfo, QStringLiteral("hasNextPage")));
        page.EndCursor = text(pageInfo, QStringLiteral("endCursor"));
        for (const QJsonValue &node : Array(table, QStringLiteral("nodes"))) {
            auto unit = std::make_unique<TPdhDatasheetUnit>();
            unit->Id = text(node, QStringLiteral("id"));
            // A null base unit becomes an empty id, which ResolveBaseUnits takes as "has no base".
            unit->BaseUnitId = text(node, QStringLiteral("baseUnit"));
            unit->ConversionFactor = Number(Path(node, QStringLiteral("conversionFactor")),
                                            QStringLiteral("conversionFactor"));
            // The offset is not part of the answer but derived from the id, so the id has to be
            // set first.
            unit->Offset = PdhUnitOffset(unit->Id);
            unit->Name = PickLanguageValue(Path(node, QStringLiteral("languageSpecific")),
                                           units.Language, QStringLiteral("name"));
            // Add raises on an id that is already in the table, also one from an earlier page, and
            // this ends the whole units query.
            units.Add(std::move(unit));
        }
        return page;
    });
}

// Appends each entry as soon as it is read, so entries before a bad node remain in the caller's
// list. Unlike the other two readers it does not wrap failures in the client's message. Entries of
// several products go into one list, where a name may occur twice.
void ReadPdhTopFeatures(const QString &answer, QList<TPdhTopFeatureData> &topFeatures)
{
    const QJsonValue article = Path(Parse(answer), QStringLiteral("data.article"));
    if (article.isNull())
        return;
    for (const QJsonValue &product :
         Array(Path(article, QStringLiteral("products")), QStringLiteral("nodes"))) {
        const QJsonValue top = Path(product, QStringLiteral("product.topAttributes"));
        for (const QJsonValue &node : Array(top, QStringLiteral("nodes"))) {
            TPdhTopFeatureData data;
            data.UniqueName = text(node, QStringLiteral("uniqueName"));
            data.Sorting =
                Integer(Path(node, QStringLiteral("sorting")), QStringLiteral("sorting"));
            topFeatures.append(data);
        }
    }
}

// --- requests --------------------------------------------------------------------------------

std::unique_ptr<TPdhDatasheetUnits> TPdhDatasheetBuilder::LoadUnits()
{
    // The table carries its language, which is what the unit cache compares when it is asked
    // again.
    auto units = std::make_unique<TPdhDatasheetUnits>(Language);
    TGraphQLRequestBuilder request;
    request.Query = LoadQueryText(QStringLiteral("PDH_DSH_QRY_UNIT"));
    request.OperationName = QStringLiteral("Units");
    request.AddStringVariable(QStringLiteral("lang"), Language);
    request.AddIntegerVariable(QStringLiteral("pageSize"), kPageSize);
    RunPagedQuery<EPdhDatasheetException>(
        request, PdhServiceRequest(Url, ApiKey, UserAgent), PdhDatasheetUnitTexts,
        [&](const QString &answer) { return ReadPdhUnitsPage(answer, *units); });
    // Runs after the last page, because a unit may name a base unit that comes on a later page.
    units->ResolveBaseUnits();
    return units;
}

void TPdhDatasheetBuilder::RequestTopFeatures(QList<TPdhTopFeatureData> &list,
                                              QHash<QString, TPdhTopFeatureData> &byName)
{
    try {
        TGraphQLRequestBuilder request;
        request.Query = LoadQueryText(QStringLiteral("PDH_DSH_QRY_TOPFEAT"));
        request.OperationName = QStringLiteral("ArticleTopFeatures");
        // Converted before the post, so an id that is no number sends nothing. Build converts the
        // id again outside this try block, and there the error reaches the caller.
        request.AddIntegerVariable(QStringLiteral("articleId"), ArticleIdToInteger(ArticleId));
        request.AddIntegerVariable(QStringLiteral("pageSize"), kTopFeaturePageSize);
        ServiceRequest post = PdhServiceRequest(Url, ApiKey, UserAgent);
        post.body = request.Build();
        // One post without paging: what the first answer holds is all that is read.
        const QString answer = PostServiceRequest<EPdhDatasheetException>(
            post, PdhDatasheetUnitTexts.Prefix + PdhDatasheetUnitTexts.StatusFailure);
        ReadPdhTopFeatures(answer, list);
    } catch (const std::exception &) {
        // Without top features the datasheet is still asked for; what was read stays.
    }
    // Also runs after a failure, so that list and hash cover the same names. For a name listed
    // twice the later entry wins: with Sorting 3 and then 7 the rank is 7.
    for (const TPdhTopFeatureData &data : std::as_const(list))
        byName.insert(data.UniqueName, data);
}

void TPdhDatasheetBuilder::SortTopFeatures(TPdhDatasheet &datasheet,
                                           const QHash<QString, TPdhTopFeatureData> &topFeatures)
{
    // A feature without a rank keeps the characteristic's own order and is sorted among the ranks.
    // Read as A (rank 2), C (no rank, own order 1) and B (rank 1), the result is C, B, A.
    for (const auto &feature : datasheet.Features) {
        const auto it = topFeatures.constFind(feature->Name);
        if (it != topFeatures.cend())
            feature->Order = it->Sorting;
    }
    std::stable_sort(datasheet.Features.begin(), datasheet.Features.end(),
                     [](const auto &a, const auto &b) { return a->Order < b->Order; });
}

// Each mode sets its query text and any name list; the variables common to all modes follow the
// switch.
std::unique_ptr<TPdhDatasheet> TPdhDatasheetBuilder::Build()
{
    TGraphQLRequestBuilder request;
    QList<TPdhTopFeatureData> topFeatures;
    QHash<QString, TPdhTopFeatureData> topByName;
    switch (Mode) {
    case TopFeatures: {
        RequestTopFeatures(topFeatures, topByName);
        QStringList names;
        for (const TPdhTopFeatureData &data : std::as_const(topFeatures))
            names.append(data.UniqueName);
        request.Query = LoadQueryText(QStringLiteral("PDH_DSH_QRY_ATTRSPEC"));
        // If the top-feature request failed, the list can be empty; it is sent all the same.
        request.AddStringArrayVariable(QStringLiteral("attributeNames"), names);
        break;
    }
    case NamedAttributes:
        request.Query = LoadQueryText(QStringLiteral("PDH_DSH_QRY_ATTRSPEC"));
        request.AddStringArrayVariable(QStringLiteral("attributeNames"), AttributeNames);
        break;
    case AllAttributes:
        request.Query = LoadQueryText(QStringLiteral("PDH_DSH_QRY_ATTR"));
        break;
    // Mode is a plain quint8, so it can hold numbers outside the enumeration.
    default:
        throw ENotImplemented(QStringLiteral("not implemented"));
    }
    request.OperationName = QStringLiteral("ArticleAttributes");
    request.AddIntegerVariable(QStringLiteral("articleId"), ArticleIdToInteger(ArticleId));
    request.AddStringVariable(QStringLiteral("lang"), Language);
    request.AddIntegerVariable(QStringLiteral("pageSize"), kPageSize);

    auto datasheet = std::make_unique<TPdhDatasheet>();
    TPdhAttributeReading reading;
    reading.Language = Language;
    reading.Format = Format;
    // Called at most once per datasheet that gets a table; LoadUnits runs when the cache holds no
    // table in this language. The lambdas capture this, which is sound because they are used
    // within Build alone.
    reading.Units = [this] { return UnitCache->Get(Language, [this] { return LoadUnits(); }); };
    RunPagedQuery<EPdhDatasheetException>(
        request, PdhServiceRequest(Url, ApiKey, UserAgent), PdhDatasheetAttributeTexts,
        [&](const QString &answer) { return ReadPdhAttributesPage(answer, *datasheet, reading); });

    // A stable sort in both modes keeps features of equal order in the order read. Moving the
    // owning pointers leaves the features where they are, so the name index stays valid.
    if (Mode == TopFeatures)
        SortTopFeatures(*datasheet, topByName);
    else if (Mode == AllAttributes)
        std::stable_sort(datasheet->Features.begin(), datasheet->Features.end(),
                         [](const auto &a, const auto &b) { return a->Order < b->Order; });
    return datasheet;
}

std::unique_ptr<TPdhDatasheet> GetPdhDatasheet(const QString &url, const QString &apiKey,
                                               const QString &userAgent, const QString &articleId,
                                               const QString &language,
                                               const TFormatSettings &format,
                                               TPdhUnitCache &unitCache)
{
    TPdhDatasheetBuilder builder;
    builder.Url = url;
    builder.ApiKey = apiKey;
    builder.UserAgent = userAgent.trimmed();
    builder.ArticleId = articleId;
    builder.Language = language;
    builder.Mode = TPdhDatasheetBuilder::TopFeatures;
    builder.Format = format;
    // The builder keeps a plain pointer, so the cache must live until Build returns.
    builder.UnitCache = &unitCache;
    return builder.Build();
}

QString GetPdhSymbolName(const QString &url, const QString &apiKey, const QString &userAgent,
                         const QString &articleId, const TFormatSettings &format,
                         TPdhUnitCache &unitCache)
{
    TPdhDatasheetBuilder builder;
    builder.Url = url;
    builder.ApiKey = apiKey;
    builder.UserAgent = userAgent.trimmed();
    builder.ArticleId = articleId;
    // A fixed language makes the result independent of the user's. The unit table is touched only
    // if the characteristic turns out to be numeric, so a text one leaves the cache as it is.
    builder.Language = QStringLiteral("EN");
    builder.Mode = TPdhDatasheetBuilder::NamedAttributes;
    builder.AttributeNames = {QStringLiteral("MYCHAR_3073_01")};
    builder.Format = format;
    builder.UnitCache = &unitCache;
    const std::unique_ptr<TPdhDatasheet> datasheet = builder.Build();
    // An unknown article gives no features and so an empty name; failures of the request itself
    // still raise.
    if (datasheet->GetFeatureCount() == 1 && datasheet->GetFeature(0).GetValueCount() == 1)
        return datasheet->GetFeature(0).GetValue(0).Text;
    return QString();
}

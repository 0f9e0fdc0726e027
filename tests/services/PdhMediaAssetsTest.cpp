/*
 * Checks how media assets are picked from GraphQL answers, first on JSON built in memory and then
 * through requests to a fake service. The in-memory tests feed one page at a time to the page
 * reader and compare a short type/language text for each document picked. The service test runs
 * the whole fetch: paging, the variables sent, and the message for each kind of failure. It uses
 * one service object throughout, so its request count and page size carry over from step to step.
 */
#include "services/PdhMediaAssets.h"

#include "fakes/FakeProductDataService.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

using Operation = fakes::FakeProductDataService::Operation;
using Service = fakes::FakeProductDataService;

namespace {

// The fake service and the client calls below are given this same key.
const std::string kKey = "Key0123456789abcdefABCDEF0123456";
const QString kA = QStringLiteral("COMPLETE_DOCUMENTATION_A");
const QString kB = QStringLiteral("COMPLETE_DOCUMENTATION_B");

// Builds the answer for a single page. The file name takes the last letter of the type, so kA with
// "DE" gives "A_DE.pdf". hasNextPage is false and the cursor null, which marks the page as the
// last one.
QString page(const QList<std::pair<QString, QString>> &typeAndLanguage)
{
    QJsonArray nodes;
    for (const auto &[type, language] : typeAndLanguage)
        nodes.append(Service::MediaAsset(type, language, type.right(1) + "_" + language + ".pdf",
                                         "Manual " + language,
                                         "https://media.example/" + type + "/" + language));
    const QJsonObject specifics{
        {"nodes", nodes},
        {"pageInfo", QJsonObject{{"hasNextPage", false}, {"endCursor", QJsonValue::Null}}}};
    return QString::fromUtf8(
        QJsonDocument(
            QJsonObject{{"data", QJsonObject{{"articleMediaAssetLanguageSpecifics", specifics}}}})
            .toJson(QJsonDocument::Compact));
}

// "type/language" of each document chosen.
QStringList chosen(const TPdhMediaAssets &assets)
{
    QStringList out;
    for (qsizetype i = 0; i < assets.GetMediaAssetCount(); ++i)
        out.append(assets.GetMediaAsset(i).AssetType.right(1) + "/" +
                   assets.GetMediaAsset(i).Language);
    return out;
}

// Nodes of one type that follow each other form a run, and a run yields at most one document. The
// order of preference is the wanted language, then English, then German, wherever they stand in
// the run.
TEST(MediaAssetLanguages, OneDocumentPerTypeInTheBestLanguage)
{
    struct Case
    {
        const char *why;
        QList<std::pair<QString, QString>> nodes;
        const char *wanted;
        QStringList expected;
    };
    // In the last case IT follows FR in the same run. IT would be an error if it were examined, so
    // getting A/FR without an exception shows that the rest of the run is passed over, while the B
    // run after it is still read.
    const Case cases[] = {
        {"the wanted language wins", {{kA, "DE"}, {kA, "EN"}, {kA, "FR"}}, "FR", {"A/FR"}},
        {"else English", {{kA, "DE"}, {kA, "EN"}}, "IT", {"A/EN"}},
        {"else German", {{kA, "DE"}}, "IT", {"A/DE"}},
        {"English wanted ranks first", {{kA, "DE"}, {kA, "EN"}}, "EN", {"A/EN"}},
        {"other kinds of document are skipped", {{"DATASHEET", "EN"}, {kB, "DE"}}, "EN", {"B/DE"}},
        {"no complete documentation", {{"DATASHEET", "EN"}, {"CERTIFICATE", "FR"}}, "FR", {}},
        {"two runs give two documents in their order",
         {{kA, "EN"}, {kA, "FR"}, {kB, "DE"}, {kB, "EN"}},
         "FR",
         {"A/FR", "B/EN"}},
        {"among equals the first wins", {{kA, "EN"}, {kA, "EN"}}, "FR", {"A/EN"}},
        {"once the wanted one is chosen the run is not read on",
         {{kA, "FR"}, {kA, "IT"}, {kB, "EN"}},
         "FR",
         {"A/FR", "B/EN"}},
    };
    for (const Case &c : cases) {
        TPdhMediaAssets assets;
        ReadPdhMediaAssetsPage(page(c.nodes), c.wanted, assets);
        EXPECT_EQ(chosen(assets), c.expected) << c.why;
    }

    // The table compares only type and language, so the remaining fields are checked here on a
    // German document chosen as the last resort.
    TPdhMediaAssets assets;
    ReadPdhMediaAssetsPage(page({{kA, "DE"}}), "FR", assets);
    const TPdhMediaAsset &doc = assets.GetMediaAsset(0);
    EXPECT_EQ(doc.FileName, "A_DE.pdf");
    EXPECT_EQ(doc.Description, "Manual DE");
    EXPECT_EQ(doc.Url, "https://media.example/" + kA + "/DE");
}

TEST(MediaAssetLanguages, AFourthLanguageIsAnErrorUnlessTheWantedOneWasChosen)
{
    TPdhMediaAssets assets;
    try {
        // With FR wanted, EN is only a candidate because FR might still follow. Reading on
        // therefore meets IT, which is none of FR, EN or DE, and the read fails although a usable
        // document was already found.
        ReadPdhMediaAssetsPage(page({{kA, "EN"}, {kA, "IT"}}), "FR", assets);
        ADD_FAILURE() << "no exception";
    } catch (const EPdhMediaAssetsException &e) {
        EXPECT_EQ(e.Message(),
                  "Error retrieving media assets from ZUV UrodOvo: Unexpected language: IT");
    }
}

TEST(MediaAssetsService, PagesFailuresAndMessages)
{
    Service service(kKey);
    constexpr int article = 8076;
    // Added out of order on purpose: the expected results depend on the service sorting by type
    // and leaving out the IT entry.
    for (const auto &[type, language] : QList<std::pair<QString, QString>>{
             {kB, "EN"}, {kA, "DE"}, {kA, "FR"}, {kA, "EN"}, {"DATASHEET", "EN"}, {kB, "IT"}})
        service.addMediaAsset(article, Service::MediaAsset(type, language, "f.pdf"));
    const auto get = [&](const QString &articleId) {
        return GetPdhMediaAssets(service.url(), QString::fromStdString(kKey), "Agent", articleId,
                                 "FR");
    };

    // The service sends EN, DE and FR only, ordered by type: A (DE, FR, EN), B (EN).
    EXPECT_EQ(chosen(*get(QString::number(article))), (QStringList{"A/FR", "B/EN"}));
    // A run split over two pages gives one document per page.
    service.setPageSize(2);
    // Five nodes remain without IT, which makes three pages of two: A/DE and A/FR, then A/EN and
    // B/EN, then the datasheet. The second page starts a new A run without FR, so A/EN is chosen
    // as well, and the third page adds nothing.
    EXPECT_EQ(chosen(*get(QString::number(article))), (QStringList{"A/FR", "A/EN", "B/EN"}));
    // The counter runs on across calls: one request for the unsplit answer plus three for the
    // split one.
    EXPECT_EQ(service.count(Operation::MediaAssets), 1 + 3);
    const auto last =
        QJsonDocument::fromJson(QByteArray::fromStdString(service.received().back().body))
            .object()
            .value("variables")
            .toObject();
    EXPECT_EQ(last.value("articleId"), article);
    EXPECT_EQ(last.value("lang"), "FR");
    // The client asks for 1000 even though the service hands out two at a time, so it must follow
    // the cursor and not rely on the size it asked for.
    EXPECT_EQ(last.value("pageSize"), 1000);
    EXPECT_TRUE(last.value("cursor").isString());
    EXPECT_EQ(service.received().back().header("User-Agent"), "Agent");

    service.failWith(Operation::MediaAssets, 502);
    try {
        get(QString::number(article));
        ADD_FAILURE() << "no exception";
    } catch (const EPdhMediaAssetsException &e) {
        EXPECT_EQ(e.Message(), "Error retrieving media assets from ZUV UrodOvo: HTTP request "
                               "failed: 502 Bad Gateway");
    }
    service.clearFaults();
    // Earlier requests are in the counter too, so the limit of 100 pages is checked as a
    // difference.
    const int beforeEndless = service.count(Operation::MediaAssets);
    service.pageForever(Operation::MediaAssets);
    try {
        get(QString::number(article));
        ADD_FAILURE() << "no exception";
    } catch (const EPdhMediaAssetsException &e) {
        EXPECT_EQ(e.Message(), "Error retrieving media assets from ZUV UrodOvo: HTTP request "
                               "failed: the service sent more than 100 pages");
    }
    EXPECT_EQ(service.count(Operation::MediaAssets) - beforeEndless, 100);
    service.clearFaults();
    service.answerGraphQLErrors(Operation::MediaAssets, "boom");
    try {
        get(QString::number(article));
        ADD_FAILURE() << "no exception";
    } catch (const EPdhMediaAssetsException &e) {
        EXPECT_TRUE(e.Message().startsWith("Error retrieving media assets from ZUV UrodOvo: "
                                           "Error processing JSON: Value "
                                           "'data.articleMediaAssetLanguageSpecifics' not found: "))
            << e.Message().toStdString();
    }
    const int before = service.count();
    // The article id must convert to a number before anything is sent, so the request count stays
    // as it was.
    EXPECT_THROW(get("not a number"), EConvertError);
    EXPECT_EQ(service.count(), before);
    EXPECT_TRUE(service.noMismatches());
}

} // namespace

#pragma once

#include "fakes/FakeHttpServer.h"

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>
#include <chrono>
#include <map>
#include <mutex>
#include <utility>

namespace fakes {

// The gateway's GraphQL product-data service on a fake server. It wants a JSON POST with
// "Cache-Control: no-cache" and the API key, reads the body's query, variables and
// operation name, and answers the four operations the program uses by their name:
// - ArticleAttributes: the article's attribute nodes, filtered by "attributeNames" when the
//   request sends them; data.article null for an article it does not know;
// - ArticleTopFeatures: up to 20 top features of the article by their sorting (it accepts
//   the request's "pageSize", which the query does not declare);
// - Units: the unit table;
// - ArticlePdfs: the article's media assets in EN, DE and the asked language, by type.
// Language-specific texts come only in EN, DE and the asked language, as the queries ask.
// Paged answers hold at most the asked page size, or the fake's own smaller page size;
// the cursor of the next page is opaque, and the last page's endCursor is null.
// A body that a GraphQL server would refuse (no JSON, an unknown operation, a variable the
// query does not declare or of the wrong kind) gets status 400 with a GraphQL error.
// Each operation can instead fail with a status, answer with GraphQL errors, with garbage,
// or late.
class FakeProductDataService
{
public:
    enum class Operation { Attributes, TopFeatures, Units, MediaAssets };
    static const char *NameOf(Operation operation);
    static constexpr const char *kPath = "/apps/pim-data-hub/graphql";

    explicit FakeProductDataService(std::string apiKey);

    // --- what the service knows ----------------------------------------------------------
    void addAttribute(int articleId, const QJsonObject &node);
    void setTopFeatures(int articleId, const QList<std::pair<QString, int>> &uniqueNameAndSorting);
    void addUnit(const QJsonObject &node);
    void addMediaAsset(int articleId, const QJsonObject &node);
    void setPageSize(int nodesPerPage); // 0: as the request asks

    // Nodes as the service sends them. Texts are {language, text} pairs.
    using Texts = QList<std::pair<QString, QString>>;
    static QJsonObject StringAttribute(const QString &name, int order, const Texts &longTexts,
                                       const Texts &values);
    // A RANGE or DOUBLE attribute; max, deviantUnit and deviantUnitMax are left null when
    // empty. The value texts are sent as the service does, as strings.
    static QJsonObject NumericAttribute(const QString &name, int order, const QString &dataType,
                                        const QString &baseUnitId, const Texts &longTexts,
                                        const QString &value, const QString &max = {},
                                        const QString &deviantUnit = {},
                                        const QString &deviantUnitMax = {});
    static QJsonObject Unit(const QString &id, const QString &baseUnit, double factor,
                            const Texts &names);
    static QJsonObject MediaAsset(const QString &type, const QString &language,
                                  const QString &fileName, const QString &description = {},
                                  const QString &url = {});

    // --- faults --------------------------------------------------------------------------
    // Each fault starts with the operation's request number `after` + 1 (counted from the
    // first request of the run); earlier ones are answered normally.
    void failWith(Operation operation, int status, std::string body = {}, int after = 0);
    void answerGraphQLErrors(Operation operation, const QString &message, int after = 0);
    void answerGarbage(Operation operation, std::string body, int after = 0);
    void answerLate(Operation operation, std::chrono::milliseconds delay);
    // Every page says there is a next one: with a new cursor each time (cursors 0), or
    // with the given number of cursors in turn.
    void pageForever(Operation operation, int cursors = 0);
    void clearFaults();

    // --- what it received ----------------------------------------------------------------
    QString url() const { return m_server.url(kPath); }
    QString baseUrl() const { return m_server.url(); } // for the "ApiBaseUrl" setting
    std::vector<ReceivedRequest> received() const { return m_server.received(); }
    int count(Operation operation) const;
    int count() const; // every request
    ::testing::AssertionResult noMismatches() const;
    void stop() { m_server.stop(); }

private:
    struct Fault
    {
        int status = 200;
        std::string body;
        bool graphQLErrors = false;
        QString message;
        bool garbage = false;
        std::chrono::milliseconds delay{0};
        int after = 0;
        bool endless = false;
        int cursors = 0;
    };

    FakeAnswer answer(const ReceivedRequest &request);
    QJsonObject attributes(const QJsonObject &variables) const;
    QJsonObject topFeatures(const QJsonObject &variables) const;
    QJsonObject units(const QJsonObject &variables) const;
    QJsonObject mediaAssets(const QJsonObject &variables) const;
    QJsonObject page(const QList<QJsonObject> &nodes, const QJsonObject &variables) const;

    FakeHttpServer m_server;
    mutable std::mutex m_mutex; // the data, faults and counts; the server answers on its threads
    QMap<int, QList<QJsonObject>> m_attributes;
    QMap<int, QList<std::pair<QString, int>>> m_topFeatures;
    QList<QJsonObject> m_units;
    QMap<int, QList<QJsonObject>> m_mediaAssets;
    int m_pageSize = 0;
    std::map<Operation, Fault> m_faults;
    std::map<Operation, int> m_counts;
};

} // namespace fakes

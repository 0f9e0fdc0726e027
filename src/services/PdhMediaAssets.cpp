/*
 * Turns the paged answer of the product-data service into a list with one document for each run of
 * neighbouring nodes of the same documentation type. GetPdhMediaAssets fills a builder; Build
 * sends the query and has ReadPdhMediaAssetsPage append each page to the same list. Within a page
 * a TypeRun holds the best candidate so far and moves it to the list when the type changes or the
 * page ends. Runs do not reach across pages, so the order of the nodes decides what is grouped.
 */
#include "services/PdhMediaAssets.h"

#include <QJsonArray>
#include <limits>

namespace {

const TPdhFailureTexts kTexts = {QStringLiteral("Error retrieving media assets from ZUV UrodOvo: "),
                                 QStringLiteral("HTTP request failed: ")};
const QString kCompleteDocumentation = QStringLiteral("COMPLETE_DOCUMENTATION_");

using namespace PdhJson;

QString text(const QJsonValue &object, const QString &name)
{
    return Text(Path(object, name), name);
}

// The documents of one run of nodes of the same type, and the best of them so far.
class TypeRun
{
public:
    explicit TypeRun(const QString &wanted) : m_wanted(wanted) {}

    // Takes the node only when its language ranks strictly better than the one held, so the first
    // of two documents in the same language stays. Nodes of other types are skipped without ending
    // the run.
    void add(const QJsonValue &node, TPdhMediaAssets &assets)
    {
        const QString type = text(node, QStringLiteral("type"));
        if (!type.startsWith(kCompleteDocumentation))
            return;
        // Has to come before the rank test: close() resets the rank, and without that a
        // wanted-language document of the previous type would shut out the whole new type.
        if (type != m_chosen.AssetType && m_open)
            close(assets);
        if (m_bestRank <= 0)
            return; // the wanted language is chosen: the rest of the run is not read
        const QString language = text(node, QStringLiteral("language"));
        const int rank = rankOf(language);
        if (rank < m_bestRank) {
            m_chosen.AssetType = type;
            m_chosen.Language = language;
            m_chosen.FileName = text(node, QStringLiteral("mediaAsset.fileName"));
            m_chosen.Description = text(node, QStringLiteral("mediaAsset.description"));
            m_chosen.Url = text(node, QStringLiteral("mediaAsset.urlGenerator.url"));
            m_bestRank = rank;
            m_open = true;
        }
    }

    // Copies the candidate into the list and resets the state for the next run; with no candidate
    // it adds nothing, so calling it on an empty run is harmless.
    void close(TPdhMediaAssets &assets)
    {
        if (!m_open)
            return;
        assets.Assets.push_back(std::make_unique<TPdhMediaAsset>(m_chosen));
        m_chosen = TPdhMediaAsset();
        m_bestRank = std::numeric_limits<int>::max();
        m_open = false;
    }

private:
    // Lower is better: 0 for the wanted language, else the position among the fallbacks plus 1.
    // With FR wanted and the fallbacks EN, DE, a run of DE, EN, FR ranks 2, 1, 0 and each replaces
    // the one before.
    int rankOf(const QString &language) const
    {
        if (language == m_wanted)
            return 0;
        const qsizetype fallback = PdhFallbackLanguages.indexOf(language);
        if (fallback < 0)
            throw EPdhMediaAssetsException(kTexts.Prefix + QStringLiteral("Unexpected language: ") +
                                           language);
        return static_cast<int>(fallback) + 1;
    }

    // A reference, not a copy: the language text must outlive the run.
    const QString &m_wanted;
    TPdhMediaAsset m_chosen;
    int m_bestRank = std::numeric_limits<int>::max();
    bool m_open = false;
};

} // namespace

const TPdhMediaAsset &TPdhMediaAssets::GetMediaAsset(qsizetype index) const
{
    // Checked while still signed; a negative index cast to size_t would become a huge one.
    if (index < 0 || index >= GetMediaAssetCount())
        throw EStringListError(QStringLiteral("List index out of bounds (%1)").arg(index));
    return *Assets[static_cast<size_t>(index)];
}

TPdhPageInfo ReadPdhMediaAssetsPage(const QString &answer, const QString &language,
                                    TPdhMediaAssets &assets)
{
    return ReadPdhAnswer<EPdhMediaAssetsException>(kTexts, answer, [&] {
        const QJsonValue specifics =
            Path(Parse(answer), QStringLiteral("data.articleMediaAssetLanguageSpecifics"));
        const QJsonValue pageInfo = Path(specifics, QStringLiteral("pageInfo"));
        TPdhPageInfo page;
        page.HasNextPage = JSONValueToBoolean(Path(pageInfo, QStringLiteral("hasNextPage")));
        page.EndCursor = text(pageInfo, QStringLiteral("endCursor"));
        TypeRun run(language);
        for (const QJsonValue &node : Array(specifics, QStringLiteral("nodes")))
            run.add(node, assets);
        // No further node follows to close the last run, so its document would be lost without
        // this call.
        run.close(assets);
        return page;
    });
}

std::unique_ptr<TPdhMediaAssets> TPdhMediaAssetsBuilder::Build()
{
    TGraphQLRequestBuilder request;
    request.Query = LoadQueryText(QStringLiteral("PDH_MAS_QRY_ARTPDF"));
    request.OperationName = QStringLiteral("ArticlePdfs");
    request.AddIntegerVariable(QStringLiteral("articleId"), ArticleIdToInteger(ArticleId));
    request.AddStringVariable(QStringLiteral("lang"), Language);
    // A type whose run fits in one page gives one document.
    request.AddIntegerVariable(QStringLiteral("pageSize"), 1000);

    auto assets = std::make_unique<TPdhMediaAssets>();
    RunPagedQuery<EPdhMediaAssetsException>(
        request, PdhServiceRequest(Url, ApiKey, UserAgent), kTexts,
        [&](const QString &answer) { return ReadPdhMediaAssetsPage(answer, Language, *assets); });
    return assets;
}

std::unique_ptr<TPdhMediaAssets> GetPdhMediaAssets(const QString &url, const QString &apiKey,
                                                   const QString &userAgent,
                                                   const QString &articleId,
                                                   const QString &language)
{
    TPdhMediaAssetsBuilder builder;
    builder.Url = url;
    builder.ApiKey = apiKey;
    // Trimmed only here; a caller that fills the builder itself passes the text on as it is.
    builder.UserAgent = userAgent.trimmed();
    builder.ArticleId = articleId;
    builder.Language = language;
    return builder.Build();
}

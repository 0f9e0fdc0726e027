#pragma once

#include "services/PdhCommon.h"
#include "services/ServiceExceptions.h"

#include <QString>
#include <memory>
#include <vector>

// The media-assets client of the product-data service: an article's complete
// documentation, one document per documentation type, each in the best language there is
// (the wanted one, else English, else German).
//
// Failures of GetPdhMediaAssets, none of them caught here:
// - a status other than 200 raises EPdhMediaAssetsException "Error retrieving media assets
//   from ZUV UrodOvo: HTTP request failed: <status> <status text>";
// - an answer that cannot be read raises EPdhMediaAssetsException "Error retrieving media
//   assets from ZUV UrodOvo: Error processing JSON: <reason>: <answer shortened to 1000
//   characters>";
// - a document in a language other than the wanted one, EN and DE raises
//   EPdhMediaAssetsException "...: Unexpected language: <language>", unless a document in
//   the wanted language was already chosen for its type;
// - a failed transport raises EHttpTransportException, an article id that is not a whole
//   number EConvertError before anything is sent.
// Blocking; safe to run on a worker thread.

// One document.
class TPdhMediaAsset
{
public:
    QString AssetType; // begins with "COMPLETE_DOCUMENTATION_"
    QString Language;
    QString FileName;
    QString Url;
    QString Description;
};

// The documents, in the order found.
class TPdhMediaAssets
{
public:
    std::vector<std::unique_ptr<TPdhMediaAsset>> Assets;

    qsizetype GetMediaAssetCount() const { return static_cast<qsizetype>(Assets.size()); }
    // Raises EStringListError for an index outside the list.
    const TPdhMediaAsset &GetMediaAsset(qsizetype index) const;
};

// The parameters of one request and the code that runs it.
class TPdhMediaAssetsBuilder
{
public:
    QString Url; // the product-data endpoint
    QString ApiKey;
    QString UserAgent; // sent when not blank
    QString ArticleId; // decimal digits
    QString Language;  // the wanted language

    std::unique_ptr<TPdhMediaAssets> Build();
};

std::unique_ptr<TPdhMediaAssets> GetPdhMediaAssets(const QString &url, const QString &apiKey,
                                                   const QString &userAgent,
                                                   const QString &articleId,
                                                   const QString &language);

// One page of the answer into the list. The choice of a type's document is made per page:
// a run of one type that goes on on the next page gives one document per page.
TPdhPageInfo ReadPdhMediaAssetsPage(const QString &answer, const QString &language,
                                    TPdhMediaAssets &assets);

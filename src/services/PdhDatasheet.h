#pragma once

#include "services/PdhCommon.h"
#include "services/PdhDatasheetTypes.h"
#include "services/ServiceExceptions.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

// The datasheet client of the product-data service: the attributes of one article (all of
// them, its top features, or named ones), read page by page into a TPdhDatasheet; numeric
// values converted into the unit they are shown in and written as display texts.
//
// Failures (Build, GetPdhDatasheet, GetPdhSymbolName):
// - a status other than 200 of an attributes page raises EPdhDatasheetException
//   "Error retrieving datasheet from ZUV UrodOvo: HTTPS request failed: <status> <text>",
//   of a units page the same with "HTTP request failed: ";
// - an answer that cannot be read (garbage, GraphQL errors without data, a number the
//   invariant format cannot read, a unit conversion that fails) raises
//   EPdhDatasheetException "Error retrieving datasheet from ZUV UrodOvo: Error processing
//   JSON: <reason>: <answer shortened to 1000 characters>";
// - a data type other than STRING, RANGE and DOUBLE raises EPdhDatasheetException
//   "Error retrieving datasheet from ZUV UrodOvo: Unknown feature data type: <type>";
// - a failed transport raises EHttpTransportException, an article id that is not a whole
//   number EConvertError before anything is sent.
// The top-feature request is the exception: its failures of any kind are dropped, and the
// datasheet is asked for with the top features read so far (possibly none).
//
// Blocking; safe to run on a worker thread (the unit cache has its own lock).

// One top feature of an article.
struct TPdhTopFeatureData
{
    QString UniqueName;
    qint32 Sorting = 0;
};

// The parameters of one datasheet request and the code that runs it.
class TPdhDatasheetBuilder
{
public:
    enum Modes : quint8 { AllAttributes = 0, TopFeatures = 1, NamedAttributes = 2 };

    QString Url; // the product-data endpoint
    QString ApiKey;
    QString UserAgent; // sent when not blank
    QString ArticleId; // decimal digits
    QString Language;
    quint8 Mode = TopFeatures;
    QStringList AttributeNames; // for NamedAttributes
    TFormatSettings Format;     // the number format of the value texts
    TPdhUnitCache *UnitCache = &PdhUnits();

    // Runs the request; the caller owns the datasheet. Mode 1 orders the features by their
    // top-feature rank, mode 0 by the characteristics' order; mode 2 keeps the order read.
    // Any other mode raises ENotImplemented "not implemented".
    std::unique_ptr<TPdhDatasheet> Build();

    // The top-feature ranks become the features' orders; then the features are sorted by
    // order (features of equal order in the order read).
    static void SortTopFeatures(TPdhDatasheet &datasheet,
                                const QHash<QString, TPdhTopFeatureData> &topFeatures);

private:
    std::unique_ptr<TPdhDatasheetUnits> LoadUnits();
    void RequestTopFeatures(QList<TPdhTopFeatureData> &list,
                            QHash<QString, TPdhTopFeatureData> &byName);
};

// The datasheet of the article with its top features first.
std::unique_ptr<TPdhDatasheet> GetPdhDatasheet(const QString &url, const QString &apiKey,
                                               const QString &userAgent, const QString &articleId,
                                               const QString &language,
                                               const TFormatSettings &format,
                                               TPdhUnitCache &unitCache = PdhUnits());

// The name of the article's circuit symbol (its one value of the characteristic
// "MYCHAR_3073_01" in English), or empty when the datasheet does not hold exactly one such
// feature with exactly one value.
QString GetPdhSymbolName(const QString &url, const QString &apiKey, const QString &userAgent,
                         const QString &articleId, const TFormatSettings &format,
                         TPdhUnitCache &unitCache = PdhUnits());

// --- readers of the answers (also fed by the fuzz targets) ----------------------------------

// How the attributes of a page are read: texts in this language, numbers in this format;
// units() gives the unit table when a numeric feature first needs it.
struct TPdhAttributeReading
{
    QString Language;
    TFormatSettings Format;
    std::function<std::shared_ptr<const TPdhDatasheetUnits>()> Units;
};

// One attributes page into the datasheet: a characteristic already held (from an earlier
// node or page) gets the node's value; a new one becomes a feature at the end. An unknown
// article (data.article null) adds nothing and ends the paging.
TPdhPageInfo ReadPdhAttributesPage(const QString &answer, TPdhDatasheet &datasheet,
                                   const TPdhAttributeReading &reading);
// One units page into the table (base units not yet resolved).
TPdhPageInfo ReadPdhUnitsPage(const QString &answer, TPdhDatasheetUnits &units);
// The top features of the answer, appended to the list as they are read.
void ReadPdhTopFeatures(const QString &answer, QList<TPdhTopFeatureData> &topFeatures);

// The failure texts of the datasheet client.
extern const TPdhFailureTexts PdhDatasheetAttributeTexts; // "HTTPS request failed: "
extern const TPdhFailureTexts PdhDatasheetUnitTexts;      // "HTTP request failed: "

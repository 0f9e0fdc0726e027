/*
 * Builds the job file of the CAD basket tool from parts-list rows or from selected result rows.
 * Both paths first produce TBlock values, which JobFile then turns into text lines and encodes.
 * For a configurable row, ListBlocks also builds a catalogue request, runs it through the caller's
 * Fetch and reads the CAD parameters from the XML answer. The rows are handled one after another,
 * so the blocks keep the list's order.
 */
#include "partslist/CadBasket.h"

#include "core/Deployment.h"
#include "core/TextHelpers.h"
#include "partslist/TextLines.h"
#include "services/XmlNodeText.h"
#include "services/XmlText.h"

#include <pugixml.hpp>

namespace CadBasket {

namespace {

// Each character is replaced on its own, so a CR LF pair becomes two blanks.
QString oneLine(QString text)
{
    text.replace(u'\r', u' ');
    text.replace(u'\n', u' ');
    return text;
}

constexpr const char *kParametersPath =
    "/Wemtal:Document/Wemtal:ApplicationParameter/WemtalDocument/CADParameters";
constexpr const char *kConfiguredPath =
    "/Wemtal:Document/Wemtal:ApplicationParameter/WemtalDocument/CADIsConfigured";

// An answer is a small XML document; anything longer is no answer of the catalogue.
constexpr qint64 kMaxAnswerBytes = 1024 * 1024;

} // namespace

// The type is written twice, under FA and TB. Every value passes through oneLine, which keeps a
// block at exactly nine lines.
QStringList BlockLines(const TBlock &b)
{
    return {QStringLiteral("START:"),
            QStringLiteral("PN:=") + oneLine(b.PartNo),
            QStringLiteral("O1:=") + oneLine(b.ID1),
            QStringLiteral("O2:=") + oneLine(b.ID2),
            QStringLiteral("FA:=") + oneLine(b.Type),
            QStringLiteral("TB:=") + oneLine(b.Type),
            QStringLiteral("XH:=") + oneLine(b.XH),
            QStringLiteral("CA:=") + oneLine(b.CA),
            QStringLiteral("END:")};
}

QByteArray JobFile(const std::vector<TBlock> &blocks)
{
    QStringList lines{kFirstLine};
    // One first line plus nine per block, for example 19 lines for two blocks; the 9 has to match
    // BlockLines.
    lines.reserve(1 + 9 * static_cast<qsizetype>(blocks.size()));
    for (const TBlock &b : blocks)
        lines << BlockLines(b);
    return TextLines::Windows1252(lines);
}

TBlock OrdinaryBlock(const TPartsListRow &row)
{
    const QString &type = row.SubItems[SubItem::Type];
    // The braces fill TBlock by position and all its fields are strings, so reordering the struct
    // would swap values in the job without a compile error. The other block builders depend on the
    // same order.
    return {row.SubItems[SubItem::PartNo],
            row.SubItems[SubItem::ID1],
            row.SubItems[SubItem::ID2],
            type,
            row.SubItems[SubItem::Stroke],
            QStringLiteral("customer_number_cns=") +
                row.SubItems[static_cast<size_t>(SubItem::AddInfo(2))]};
}

TBlock ConfigurableBlock(const TPartsListRow &row, const QString &cadParameters)
{
    QString ca = cadParameters;
    // Turns a doubly escaped ampersand back into a plain one: "a&#x26;b" becomes "a&b".
    ca.remove(QStringLiteral("#x26;"));
    return {row.SubItems[SubItem::PartNo],
            row.SubItems[SubItem::ID1],
            row.SubItems[SubItem::ID2],
            row.SubItems[SubItem::Type],
            QString(),
            ca};
}

TBlock ArticleBlock(const TProductData &article)
{
    return {article.PartNo, QString(), QString(), article.TypeCode, QString(), QString()};
}

std::vector<TBlock> ArticleBlocks(const std::vector<const TProductData *> &selected)
{
    std::vector<TBlock> blocks;
    for (const TProductData *article : selected) {
        const QString &kind = article->ButtonCode;
        // Configurable articles (kind "F") are left out here without asking the catalogue; only
        // ListBlocks fetches their parameters.
        if (article->IsGroupRow || kind == u"F" || kind == u"A" || kind == u"O")
            continue;
        blocks.push_back(ArticleBlock(*article));
    }
    return blocks;
}

QString DeploymentAccount()
{
    return Deployment::value(QStringLiteral("CadQueryAccount"), QString());
}

HttpRequest ParameterRequest(const TParameterQuery &query, const QString &id1, const QString &id2,
                             const QString &partNo)
{
    using TextHelpers::UrlEncode;
    // The values are encoded so that characters such as "&" or "=" inside them cannot split the
    // query. ShopBase is used as it stands.
    const QString account = UrlEncode(query.Account);
    HttpRequest request;
    request.method = "GET";
    request.url = query.ShopBase + QStringLiteral("cat/xvuq/xvuq.asp?xR=VUQ3WebCadenasV2&xU=") +
                  account + QStringLiteral("&xP=") + account + QStringLiteral("&IDCODE1=") +
                  UrlEncode(id1) + QStringLiteral("&IDCODE2=") + UrlEncode(id2) +
                  QStringLiteral("&PartNo=") + UrlEncode(partNo) + QStringLiteral("&XMLOnly=X");
    request.headers.append({"User-Agent", query.UserAgent.toUtf8()});
    request.maxAnswerBytes = kMaxAnswerBytes;
    return request;
}

std::optional<QString> ReadParameters(const QString &answerText)
{
    pugi::xml_document doc;
    if (!LoadXmlText(doc, answerText))
        return std::nullopt;
    QString parameters = SelectXmlNodeText(doc, kParametersPath);
    // Of CADIsConfigured only the presence of a text counts, not what it says. An answer with
    // parameters but without that text is treated as having none.
    if (parameters.isEmpty() || SelectXmlNodeText(doc, kConfiguredPath).isEmpty())
        return std::nullopt;
    return parameters;
}

std::optional<QString> ReadParameters(const HttpResponse &answer)
{
    if (!answer.isOk())
        return std::nullopt;
    return ReadParameters(answer.text());
}

std::vector<TBlock> ListBlocks(const std::vector<TPartsListRow> &rows, const RowLookup &findRow,
                               const TParameterQuery &query, const Fetch &fetch)
{
    std::vector<TBlock> blocks;
    for (const TPartsListRow &row : rows) {
        // The result-list row only decides the kind of block; the values written come from the
        // parts-list row.
        const TProductData *article = findRow(row.SubItems[SubItem::PartNo]);
        if (!article)
            continue;
        if (article->ButtonCode != u"F") {
            blocks.push_back(OrdinaryBlock(row));
            continue;
        }
        // One request per configurable row, made while the loop waits. An exception from fetch
        // leaves the function and discards the blocks gathered so far, so the caller never gets a
        // partial list.
        const HttpResponse answer =
            fetch(ParameterRequest(query, row.SubItems[SubItem::ID1], row.SubItems[SubItem::ID2],
                                   row.SubItems[SubItem::PartNo]));
        // An answer with another status, unreadable XML or missing parameters drops just this row,
        // and the loop goes on.
        if (const std::optional<QString> parameters = ReadParameters(answer))
            blocks.push_back(ConfigurableBlock(row, *parameters));
    }
    return blocks;
}

} // namespace CadBasket

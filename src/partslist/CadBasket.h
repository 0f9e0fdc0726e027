#pragma once

#include "core/ProductData.h"
#include "partslist/PartsListRow.h"
#include "services/HttpClient.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

// The job file of the maker's CAD basket tool: a first line, then nine lines per article,
// each ended by CR LF, in the Windows 8-bit code page. The parts list writes a whole list
// (configurable articles with their CAD parameters from the web catalogue), the main window
// its selected result rows.
namespace CadBasket {

inline const QString kFirstLine = QStringLiteral("FILETYPE=CADBasket_Tool_ASCII_File");

// The values of one article's block.
struct TBlock
{
    QString PartNo; // PN
    QString ID1;    // O1
    QString ID2;    // O2
    QString Type;   // FA and TB
    QString XH;
    QString CA;
};

// START:, PN:=, O1:=, O2:=, FA:=, TB:=, XH:=, CA:=, END:. A line break inside a value
// becomes a blank, so that no value adds lines to the job.
QStringList BlockLines(const TBlock &block);

// The first line and the blocks, ready to save.
QByteArray JobFile(const std::vector<TBlock> &blocks);

// An ordinary row of a list: its stroke and "customer_number_cns=" with its additional
// information 2.
TBlock OrdinaryBlock(const TPartsListRow &row);
// A configurable row: no stroke, the CAD parameters with every "#x26;" removed.
TBlock ConfigurableBlock(const TPartsListRow &row, const QString &cadParameters);
// A result-list article of the main window: part number and type code only.
TBlock ArticleBlock(const TProductData &article);
// The main window's selected result rows (in selection order) but group rows and those of
// kind "F", "A" and "O".
std::vector<TBlock> ArticleBlocks(const std::vector<const TProductData *> &selected);

// The web catalogue's query of a configurable article's CAD parameters.
struct TParameterQuery
{
    QString ShopBase; // the shop base link, ending with "/"
    QString Account;  // the query user, which is also its password
    QString UserAgent;
};

// The query account of the deployment ("CadQueryAccount"); empty when it names none.
QString DeploymentAccount();

// GET shop base + "cat/xvuq/xvuq.asp" with xR, xU, xP, IDCODE1, IDCODE2, PartNo and XMLOnly
// in this order, the values URL-encoded, and the program's user agent.
HttpRequest ParameterRequest(const TParameterQuery &query, const QString &id1, const QString &id2,
                             const QString &partNo);

// The CAD parameters of an answer text, when both CADParameters and CADIsConfigured below
// /Wemtal:Document/Wemtal:ApplicationParameter/WemtalDocument hold a text; else none.
std::optional<QString> ReadParameters(const QString &answerText);
// The same for a whole answer: none unless its status is 200.
std::optional<QString> ReadParameters(const HttpResponse &answer);

// The result-list row of a part number (TSearchSection::FindProductNode), or none.
using RowLookup = std::function<const TProductData *(const QString &partNo)>;
using Fetch = std::function<HttpResponse(const HttpRequest &)>;

// The blocks of a list: a row whose part number has no result-list row is left out; a row of
// kind "F" asks the web catalogue and is left out unless its answer gives the parameters.
// A request that gets no answer raises EHttpTransportException: nothing is to be written.
std::vector<TBlock> ListBlocks(const std::vector<TPartsListRow> &rows, const RowLookup &findRow,
                               const TParameterQuery &query, const Fetch &fetch);

} // namespace CadBasket

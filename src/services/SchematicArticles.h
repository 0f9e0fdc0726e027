#pragma once

#include "core/ProductData.h"
#include "core/Records.h"
#include "core/SearchKeyTable.h"
#include "partslist/SchematicXml.h"

#include <QList>
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <vector>

// The circuit-drawing program's parts list of the main window: the shown article, or the
// articles selected in the result list, in the document the parts list writes too.
namespace SchematicArticles {

// What the export reads of the main window when it runs.
struct TState
{
    // The shown article and the search fields.
    QString EditNo;
    QString ShownPartNo;   // LabelPartNo
    QString ShownTypeCode; // LabelTypeCode
    QString EditID1;
    QString EditID2;
    QString EditX;
    bool ShowFastType = false;
    bool AddProductsProtected = false;
    // The customer search keys; CustNoIndex is the entry chosen in the key box (-1: none).
    bool SearchKeyPanelVisible = false;
    const TSearchKeyTable *SearchKeys = nullptr;
    int CustNoIndex = -1;
    // Per information column k = 1..9: shown on the clipboard (loaded, and its file does not
    // say "NotShowOnClipboard"), and its description.
    std::array<bool, 10> InfoColumnFlag{};
    std::array<QString, 10> InfoColumnDescription;
    // Per product-range filter button k = 1..9: its hint and its caption.
    std::array<QString, 10> FilterHints;
    std::array<QString, 10> FilterCaptions;
};

// The circuit-symbol name of a part number from the product-data service. It may raise the
// service's exception, which ends the export before anything is written.
using SymbolLookup = std::function<QString(const QString &partNo)>;

// The document for the focused row and the selected rows (in list order): the shown
// article when exactly one row is selected, else the selected articles (group rows,
// phased-out rows and protected additional products passed over). Nothing without a
// focused row, and nothing when the one shown article is a group row or a protected
// additional product.
std::optional<SchematicXml::TDocument>
ArticlesDocument(const TProductData *focused, const std::vector<const TProductData *> &selected,
                 const TState &state, const SymbolLookup &symbolName);

} // namespace SchematicArticles

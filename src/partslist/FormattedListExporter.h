#pragma once

#include "core/ProductData.h"
#include "partslist/PartsListRow.h"
#include "productinfo/LinkBuilders.h"
#include "productinfo/QuickDataTable.h"

#include <QByteArray>
#include <QList>
#include <QPalette>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

// The formatted export of a parts list: one HTML document with a table of the list's rows,
// and in the same pass the same rows as tab-separated text, with the columns, pictures,
// link kinds and additional link languages chosen in the export dialog, the data-sheet
// values of the rows and a basket address for all of them after the document.

// One entry of the dialog's column list.
struct TListExportColumn
{
    int Column = 0; // the parts-list column 0..19
    bool Checked = false;
};

// One of the four additional link languages.
struct TListExportLanguage
{
    bool Checked = false;
    QString ItemText; // the item of the drop-down list, with its trailing tab
    QString Path;     // its country path ("es/es")
};

// The link kinds in the dialog's order.
namespace ListLinkKind {
constexpr int Documentation = 0, Manual = 1, DataSheet = 2, Accessories = 3, Cad = 4, Photo = 5,
              Symbol = 6, Drawing = 7, SpareParts = 8, Add2Basket = 9, Eplan = 10,
              RelDataSheet = 11, Count = 12;
} // namespace ListLinkKind

// The options of the export dialog.
struct TListExportOptions
{
    QList<TListExportColumn> Columns; // in the list's order
    std::array<bool, ListLinkKind::Count> Links{};
    std::array<TListExportLanguage, 4> Languages;
    bool PhotoBig = false;   // CB_Photo_BIG
    bool PhotoSmall = false; // CB_Photo_SMALL
    bool Symbol = false;     // CB_Symbol
    bool AsLinks = false;    // CB_AsLinks
    bool QuickData = false;  // CB_QuickData
    bool WithTableHeader = false;
    bool WithLineNumbers = false;
    bool ColourCodes = false;
    bool BasketLink = false;
    bool SelItemsOnly = false;
};

// Captions of the current language.
struct TListExportCaptions
{
    QString Photo;                   // LabelPhoto
    QString Drawing;                 // LabelDrawing
    QString Symbol;                  // LabelSymbol
    std::array<QString, 20> Columns; // headers of the list's columns 0..19
    QString Links;                   // LnkLabelAccessories (program text 177)
    QString Add2Basket;              // program text 25
    QString TabText;                 // the current tab: list name, "[", count text, "]"
};

// The main window's answers about a part number.
class IListExportLookup
{
public:
    virtual ~IListExportLookup() = default;
    // The record of the first result-list row with that part number, or none.
    virtual const TProductData *FindProductByPartNo(const QString &partNo) const = 0;
    virtual bool IsOutdatedProduct(const QString &partNo) const = 0;
};

// What the export reads of the main window besides the look-ups.
struct TListExportContext
{
    TLinkContext Links; // shop base, suffixes, the window's country path, the link look-ups
    QString IconFolder; // ends with "/"
    std::array<bool, 10> InfoLoaded{}; // additional-information files 1..9
    bool Info4ShowAlternatives = false;
    QPalette Palette; // resolves system colours of the rows
};

struct TListExport
{
    QString TextBuffer;
    QByteArray HtmlBuffer; // UTF-8
    // The subject of a mail: the number of selected rows with the selected-items option,
    // else the tab's text.
    QString Subject;
    int Rows = 0; // rows written
};

// The web-shop article address of a row (the link of its type, ID1 and ID2 cells).
QString PrepareTypeSearch(const TLinkContext &c, const QString &partNo, const QString &id1,
                          const QString &id2, const QString &stroke, bool isConfigurable);

// A row's cell colour: white, or with colour codes its colour ("#" and red, green, blue).
QString ListColorToHtml(std::uint32_t color, bool colourCodes, const QPalette &palette);

class FormattedListExporter
{
public:
    // `quickData` is asked once per exported row when the options want data-sheet values.
    FormattedListExporter(const TListExportOptions &options, const TListExportCaptions &captions,
                          const TListExportContext &context, const IListExportLookup &lookup,
                          IQuickDataSource *quickData);

    // The rows of the list; `selected[i]` tells whether row i is selected (missing: not).
    TListExport Export(const std::vector<TPartsListRow> &rows,
                       const std::vector<bool> &selected) const;

private:
    const TListExportOptions &m_options;
    const TListExportCaptions &m_captions;
    const TListExportContext &m_context;
    const IListExportLookup &m_lookup;
    IQuickDataSource *m_quickData;
};

#pragma once

#include "core/ExportBuffers.h"
#include "productinfo/LinkBuilders.h"
#include "productinfo/QuickDataTable.h"

#include <QByteArray>
#include <QString>
#include <array>

// The product-information export of the main window: the complete information of the
// shown article and the builders of its lines and rows, written into the window's two
// export buffers. The window gathers what its panel shows into TProductInfoPanel; the link
// actions and the parts-list export use the same builders.

// The ticks of the multi-export dialog (its defaults are those of a first run).
struct TMultiExportOptions
{
    bool CB_PartNo = true;
    bool CB_Type = true;
    bool CB_Description = true;
    bool CB_PackagingUnit = true;
    std::array<bool, 10> CB_AddInfoMulit{}; // information columns 1..9
    bool CB_QuickData = false;
    bool CB_Drawing = true;
    bool CB_Symbol = true;
    bool CB_Doku = false;
    bool CB_Manual = false;
    bool CB_DataSheet = false;
    bool CB_RelDataSheet = false;
    bool CB_EPLAN = false;
    bool CB_Acc = false;
    bool CB_CAD = false;
    bool CB_Spare = false;
    bool CB_Add2Basket = false;
    bool CB_ColourCodes = false;
    bool CB_Star = false;
    bool CBWithLineNumbers = false;
};

// Captions of the current language the product exports write.
struct TProductExportCaptions
{
    QString Documentation; // program text 17
    QString Manual;        // 29
    QString DataSheet;     // 18
    QString RelDataSheet;  // 216
    QString Accessories;   // 19
    QString CAD;           // 20 (the exports add "/Eplan")
    QString SpareParts;    // 24
    QString Add2Basket;    // 25
    QString Links;         // 177
    QString Photo;         // LabelPhoto (21)
    QString Symbol;        // LabelSymbol (23)
    // Headers of the result-list columns 1 (type), 2 (part number), 3 (description) and 4
    // (packing unit).
    QString TypeHeader;
    QString PartNoHeader;
    QString DescriptionHeader;
    QString PackagingUnitHeader;
};

// An additional-information column 1..9 as the exports read it.
struct TInfoColumn
{
    bool Loaded = false;
    QString Description; // AdditionalInformationDescription of its file
};

// What the product exports read of the main window besides the article.
struct TProductExportContext
{
    TLinkContext Links; // shop base, suffixes, the window's country path, row look-ups
    QString IconFolder; // ends with "/"
    const TOutdatedProducts *Outdated = nullptr;
    bool Condensed = false; // the settings' condensed copy (OTRS)
    TProductExportCaptions Captions;
    std::array<TInfoColumn, 10> Info; // 1..9
};

// The shown article as the detail panel holds it.
struct TProductInfoPanel
{
    QString PartNo;      // LabelPartNo
    QString TypeCode;    // LabelTypeCode
    QString Description; // LabelDESCRIPTION
    QString EditID1;
    QString EditID2;
    bool EditID2Shown = false;
    QString EditX;  // variable length
    QString EditNo; // quantity (the packing unit)
    // The Link of LabelSearch once the window has set it for the focused row.
    QString SearchLink;
    // The Link values of the panel's link labels.
    QString Documentation;
    QString Manual;
    QString RelDataSheet;
    QString Eplan;
    QString Accessories;
    QString Cad;
    QString SpareParts;
    bool StarShown = false;         // LabelStar
    bool RelDataSheetShown = false; // ToolBarRelDataSheet
    bool Add2BasketShown = false;   // BtnAdd2Basket
    bool HasFocusedRow = false;
    QString FocusedKind; // Kind of the focused row
    // The hidden value labels of the information columns 1..9.
    std::array<QString, 10> InfoValues;
    // The customer number box: shown with an entry selected, and that entry.
    bool SearchKeySelected = false;
    QString SearchKeyDescription; // AdditionalSearchDescription
    QString CustomerPartNo;
    // The quick datasheet's label pairs.
    TQuickDataPairs QuickData;
};

// Picture address of a picture or symbol name on the shop's media server.
QString ProductPictureAddress(const QString &shopBase, const QString &name);

// The icon folder of the download server.
QString ProductIconFolder(const QString &downloadServer);

class TProductInfoBuilder
{
public:
    TProductInfoBuilder(TExportBuffers buffers, const TProductExportContext &context);

    TExportBuffers &Buffers() { return m_out; }

    void AddLinkLine(const QString &caption, const QByteArray &linkUtf8, const QString &icon);
    void AddIconLinkRow(const QString &icon, const QString &caption, const QString &link);
    void PrepareTableLine(const QString &name, const QString &value);
    // The article's heading lines.
    void PrepareHeaderForClipboard(const TProductInfoPanel &panel);

    // Both buffers filled with the complete information of the shown article; picture and
    // symbol are the focused row's. Returns the data-sheet link built anew (for the panel's
    // LnkLabelDatasheet), empty unless the data sheet was asked for.
    QString PrepareHTML_and_TXTStrings(const TProductInfoPanel &panel,
                                       const TMultiExportOptions &options, const QString &picture,
                                       const QString &symbol);

private:
    TExportBuffers m_out;
    const TProductExportContext &m_context;
};

#pragma once

#include "core/LanguageFields.h"
#include "core/ProductData.h"
#include "core/Records.h"
#include "core/SearchKeyTable.h"
#include "platform/TColor.h"
#include "productinfo/LinkBuilders.h"
#include "productinfo/PanelChanges.h"

#include <QColor>
#include <QList>
#include <QString>
#include <array>
#include <functional>
#include <optional>

// The decisions of the article detail panel: what the window shows for the focused result
// row, as a pure function of the row and the window's state. The window gathers the input,
// applies the changes and does the rest (pictures, layout, timers).

// Colours of the panel.
namespace ArticlePanelColors {
inline constexpr QColor PanelDefault = ColorFromTColor(0xF3F3F3);
inline constexpr QColor IdentCodeArticle = ColorFromTColor(0xF7FFF0); // kind "F"
inline constexpr QColor LengthArticle = ColorFromTColor(0xF0F7FF);    // kind "X"
inline constexpr QColor QuickDelivery = ColorFromTColor(0xFCF8F2);    // range "A"
inline constexpr QColor Pale = ColorFromTColor(0xF3EBFF); // no article; packing unit not "1"
inline constexpr QColor White = ColorFromTColor(0xFFFFFF);
inline constexpr QColor Red = ColorFromTColor(0x1900D0);
inline constexpr QColor DarkGrey = ColorFromTColor(0x373737);
} // namespace ArticlePanelColors

// One additional-information column as its customer file set it up.
struct TInfoColumnSetup
{
    bool InUse = false;
    QColor Color = ArticlePanelColors::White;
    QString EmptyValue;  // EmptyValueAdditionalInformation
    QString Description; // AdditionalInformationDescription
};

// One group of additional products (its customer file).
struct TAdditionalProductsGroup
{
    QString Description;
    QColor Back;
    QColor Font;
};
using TAdditionalProductsGroups = std::array<TAdditionalProductsGroup, 10>; // 1..9

struct TArticlePanelInput
{
    const TProductData *Row = nullptr; // the focused row; none for the empty panel
    bool KeepCustomerKey = false;

    // The fields as they stand when the panel is filled.
    QString EditID1;
    QString EditID2;
    QString EditX;
    QString EditID1TextHint;

    bool InternalUser = false;
    bool ShowFastType = false;
    bool OfflineDown = false; // BtnOffline down
    bool EplanBasketVisible = false;
    bool Filter9ShowHint = false; // LnkLabelFilter9 carries a link of filter 9

    // Customer search keys: shown while the key panel is; entry i of the box is key i.
    bool SearchKeyPanelVisible = false;
    QString SearchKeyDescription;
    const TSearchKeyTable *SearchKeys = nullptr;
    int CustNoIndex = -1; // the box's selected entry
    QColor CustNoLegendColor;
    // The part-number column's text of a row (the customer's part number for fast types).
    std::function<QString(const TProductData &)> PartNoColumnText;

    bool MessagesLoaded = false;
    QString Message; // the customer's message for the part number

    std::array<TInfoColumnSetup, 10> InfoColumns; // 1..9
    bool Info4ShowAlternatives = false;
    TAdditionalProductsGroups Groups;

    QString TitleSuffix;
    ProgramTextSource Text;
    QString RBOLSCaption;
    QString LabelSearchForCaption;
    QString LinkSearchCaption;

    std::function<bool(const QString &)> IsTwoLineIdCode;
    std::function<bool(const QString &)> IsQuenlotPartNo;

    // The links' values; its Quenlot is the app-portal button as it stands.
    TLinkContext Links;
};

struct TArticlePanelView
{
    TPanelChanges Changes;

    // The customer-key box: reset shows the description on white without a selection.
    bool CustNoReset = false;
    std::optional<int> CustNoSelect;
    std::optional<QColor> CustNoColour;

    // The ID fields as the panel leaves them (changed only where a rule says so).
    QString EditID1;
    QString EditID2;
    QString EditX;
    bool EditID2Visible = true;

    TQuenlotButton Quenlot;
    QString CategoryLinkBase; // the product-family page of the language

    // Calls the window makes with its own state.
    bool ResetConfigureState = false; // SetConfigureButtonState(0)
    bool LayoutConfigureButtons = false;
    bool CheckXLength = false; // CheckForXLengthMinMax of the part number
    bool LoadPictures = false; // picture and symbol of the row
    bool ClearPictures = false;
    bool CheckOLS = false; // the settings' basket target goes back to the shop

    // The window caption; none keeps the present one (the empty panel).
    std::optional<QString> Caption;
};

TArticlePanelView BuildArticlePanelView(const TArticlePanelInput &in);

// The part-number caption: an additional product's pseudo part number ("-...") shows the
// description of its group (node id - 8999).
QString GetDisplayPartNo(const QString &partNo, int treeNodeId,
                         const TAdditionalProductsGroups &groups);

// What follows the last "/", else the last "\"; the whole text without either.
QString ExtractUrlFileName(const QString &text);

// The alternatives of information column 4: up to four "part number;type code" pairs in the
// helper text. Changes of Label_Add_Info4, CopyA4O and the alternatives' menu items.
struct TAlternativesInput
{
    QString Helper; // Label_Add_Info4_Helper
    bool XLengthVisible = false;
    QString EditX;
    QString Description; // column 4's AdditionalInformationDescription
    QString TypeCodeCaption;
    QString LinkSearchCaption;
    ProgramTextSource Text;
};
TPanelChanges AlternativesChanges(const TAlternativesInput &in);

// The delivery-date button's caption: with a customer number of the price users the number,
// else the country.
QString ShippingDateCaption(bool custNoBoxVisible, const QString &custNoText,
                            const ProgramTextSource &text);

// The web search of LabelSearch for the shown article; none for no row or a group row.
struct TSearchLinkInput
{
    const TProductData *Row = nullptr;
    QString PartNoCaption;
    QString TypeCodeCaption;
    QString EditID1;
    QString EditID2;
    bool EditID2Visible = false;
    QString EditX;
    bool XLengthVisible = false;
    bool MatchCode = false;
    bool SearchKeySelected = false; // the key panel is shown and a key is selected
    TQuenlotButton Quenlot;
    QString SearchSPLink;
    QString Base; // shop base + country path
    QString QuerySuffix;
    QString AndSuffix;
};
std::optional<QString> BuildSearchLink(const TSearchLinkInput &in);

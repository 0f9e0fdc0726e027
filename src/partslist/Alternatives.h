#pragma once

#include "partslist/PartsListRow.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// The alternatives of parts-list rows: the alternatives text of additional-information
// column 4, the dialog's texts and quantities for one row, what its buttons choose, and the
// rows' remarks and quantities after a choice. The window shows the dialog, loads the
// pictures and hands the chosen article to the main window's exchange or insert.
namespace Alternatives {

struct TAlternative
{
    QString PartNo;
    QString TypeText;

    bool operator==(const TAlternative &) const = default;
};

// The ";"-separated text: fields 1 and 2 are alternative 1 (always shown), fields 3 and 4
// alternative 2 and fields 5 and 6 alternative 3, each shown only when its type field is not
// empty. Returns the shown ones in order.
std::vector<TAlternative> Parse(const QString &text);

// The smallest multiple of the packaging unit not below the quantity; a unit below 1 counts
// as 1. A quantity that is no whole number raises EConvertError.
QString RoundUpToPackagingUnit(const QString &quantity, std::int32_t packagingUnit);
// An alternative's packaging unit as the dialog uses it: "1" when the text is no whole number.
QString ShownPackagingUnit(const QString &packagingUnit);

// What the dialog reads besides the row.
struct TTexts
{
    QString PUCaption;              // the list's PU column
    QString RemarksCaption;         // the list's Remarks column
    QString Column4Description;     // AdditionalInformationDescription of column 4
    QString Compare;                // program text 47
    QString Replace;                // 249
    QString With;                   // 250
    QString Insert;                 // 251
    QString After;                  // 252
    QString Skip;                   // 271
    QString SkipAll;                // 272
    bool CadCompareVisible = false; // the main window's CAD-compare button
    QString CadCompareHint;
    // Column 5's information of the row's part number while its file shows alternatives,
    // else empty.
    QString Difference;
};

// The main window's designation and packaging unit of a part number.
struct TArticleTexts
{
    std::function<QString(const QString &partNo)> Designation;
    std::function<QString(const QString &partNo)> PackagingUnit;
};

struct TArea
{
    bool Shown = false;
    QString PartNo;
    QString TypeText;
    QString Designation;
    QString PackagingUnit;
    QString PULabel;
    QString Quantity; // the row's quantity rounded up to the packaging unit
    QString CadCompareHint;
    QString ReplaceHint;
    QString InsertHint;
};

struct TDialog
{
    QString Caption;
    QString Quantity;
    QString PartNo;
    QString TypeCode;
    QString Designation;
    QString PULabel;
    QString RemarksLabel;
    QString SkipCaption;
    QString SkipAllCaption;
    QString CompareCaption;
    bool CadCompareVisible = false;
    std::array<TArea, 3> Areas;
    bool InsertAllVisible = false;
    QString InsertAllHint;
    QString Difference; // the three difference labels
    QString Remark;     // EditAlternativeRemark
};

// The dialog for the row and its alternatives text. A row quantity that is no whole number
// raises EConvertError (the action ends).
TDialog Fill(const TPartsListRow &row, const QString &alternativesText, const TTexts &texts,
             const TArticleTexts &articles);

// The dialog's results.
namespace Result {
constexpr int Skip = 2;
constexpr int InsertAll = 3;
constexpr int Replace[3] = {6, 7, 12};
constexpr int Insert[3] = {13, 4, 5};
constexpr int SkipAll = 14;
} // namespace Result

// One alternative applied to the list: replace the row, or insert below it, with the
// quantity of its field and the remark the new or replaced row gets.
struct TApplication
{
    int Alternative = 0; // 0..2
    bool Replace = false;
    QString Quantity;
    QString Remark;
};

// What the dialog's result applies, in order: a replace, one insert, or one insert per shown
// alternative; nothing for Skip, Skip All and unknown results. `quantities` are the texts of
// the alternatives' quantity fields, `remarkField` that of EditAlternativeRemark.
std::vector<TApplication> Applications(int result, const TDialog &dialog,
                                       const std::array<QString, 3> &quantities,
                                       const QString &remarkField,
                                       const QString &column4Description);

// The visit of the list's rows by index while the index is below the count, read anew.
class TVisit
{
public:
    // The index of the next row that takes part (selected, found in the result list, with an
    // alternatives text), -1 when the visit ends.
    int Next(int rowCount, const std::function<bool(int)> &takesPart);
    // A row was inserted below the current one: the visit goes on after it.
    void Inserted() { ++m_index; }
    // Skip All.
    void End() { m_ended = true; }
    bool Ended() const { return m_ended; }
    bool FoundAlternatives() const { return m_found; }

private:
    int m_index = -1;
    bool m_found = false;
    bool m_ended = false;
};

struct TMessage
{
    QString Title;
    QString Text;
};
// No row selected: program text 275 under column 4's description.
TMessage NoSelectionMessage(const QString &noLineSelected, const QString &column4Description);
// No selected row had alternatives: the count, program text 274, two line breaks and 273.
TMessage NoneFoundMessage(int selectedCount, const QString &linesSelected,
                          const QString &noAlternative);

// The shop's comparison of the row's article with the shown alternatives.
QString CompareLink(const QString &shopBase, const QString &countryPath, const QString &rowPartNo,
                    const std::vector<TAlternative> &shown, const QString &andSuffix);

} // namespace Alternatives

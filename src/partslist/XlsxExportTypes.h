#pragma once

#include "core/ProductData.h"
#include "partslist/PartsListRow.h"
#include "productinfo/QuickDataTable.h"

#include <QDateTime>
#include <QImage>
#include <QList>
#include <QPalette>
#include <QString>
#include <array>
#include <vector>

class TQRBarcode;
struct TLinkContext;

// What the workbook export of the parts lists is given: the lists, the choices of the export
// dialog, the captions of the windows it copies, and the look-ups that only the windows and
// the catalogue can answer.

// One additional link language of the dialog.
struct TXlsxLinkLanguage
{
    bool Ticked = false;
    QString Text; // the chosen entry of its drop-down list
    QString Path; // its country path ("es/es")
};

// The dialog's choices as they are when it closes with OK.
struct TXlsxExportOptions
{
    std::array<bool, 10> Lists{}; // list 1..10 at index 0..9
    // Every list onto one sheet (its box ticked and enabled), the list names in a column of
    // their own or in a row above each list's rows.
    bool AllInOne = false;
    bool InColumn = false;
    bool InRow = false;

    bool ColourCodes = false;
    bool LineNumbers = false;
    bool PhotoBig = false;
    bool PhotoSmall = true;
    bool Symbol = true;
    bool AsLinks = false;
    // The ticked entries of the column list: their parts-list columns (0..19) in the
    // dialog's order.
    QList<int> Columns{0, 1, 2, 3, 4};
    bool MultiLine = false;
    bool TypeLink = true;
    bool QRCodeType = false;
    bool QRCodePartNo = false;
    bool QuickData = false;
    bool QuickDataSingleCell = false;
    std::array<bool, 12> LinkKinds{};
    bool QRCodeLinks = false;
    // The country path of the user's language and the four additional languages.
    QString Country;
    std::array<TXlsxLinkLanguage, 4> LinkLanguages{};
};

// Texts of the windows that the sheets repeat.
struct TXlsxExportCaptions
{
    QString Photo;   // caption of the main window's photo label
    QString Drawing; // ... of its drawing label (the small photo)
    QString Symbol;  // ... of its symbol label
    // The parts-list view's column captions by column number 0..19.
    std::array<QString, 20> ListColumns;
    QString ResultType;   // the result list's type column
    QString ResultPartNo; // the result list's part-number column
    QString QuickData;    // the dialog's data-sheet values box
    QString PartsList;    // the main window's parts-list label (sheets of lists without a name)
    QString Language;     // the shown entry of the main window's language box
    // The dialog's link entries and the texts their cells show, kinds 0..11.
    std::array<QString, 12> LinkEntries;
    std::array<QString, 12> LinkTexts;
};

// One of the ten lists.
struct TXlsxExportList
{
    QString Name; // empty when the list has none
    const std::vector<TPartsListRow> *Rows = nullptr;
};

// What only the windows and the catalogue can answer.
class IXlsxExportLookups
{
public:
    virtual ~IXlsxExportLookups() = default;
    // The result-list record of a list row's part number, none when it has none there.
    virtual const TProductData *FindArticle(const QString &partNo) = 0;
    // The shop address of a row's article; configurable: its record is of kind "F".
    virtual QString TypeLink(const QString &partNo, const QString &id1, const QString &id2,
                             const QString &stroke, bool configurable) = 0;
    // The pictures the loaders write into files for a record; null when there is none.
    virtual QImage SmallPicture(const TProductData &record) = 0;
    virtual QImage LargePhoto(const TProductData &record) = 0;
    virtual QImage Symbol(const TProductData &record) = 0;
    // The quick datasheet of a part number as the main window's label pairs hold it after
    // loading it; raises what the loading raises.
    virtual TQuickDataPairs QuickDatasheet(const QString &partNo) = 0;
    // A list of more rows than the export takes was left out (the window warns at once).
    virtual void TooManyRows(int list) = 0;
};

struct TXlsxExportInput
{
    std::array<TXlsxExportList, 10> Lists;
    TXlsxExportOptions Options;
    TXlsxExportCaptions Captions;
    QString TempFolder;     // the private temporary folder, with a trailing "/"
    QString CustomerFolder; // with a trailing "/"
    const TLinkContext *Links = nullptr;
    // The main window's QR component: the export sets only its text.
    TQRBarcode *QR = nullptr;
    QPalette Palette;   // resolves system colours of the rows
    QDateTime Now = {}; // the age of cached pictures counts from here; invalid: the clock
    int MaxRows = 1000; // longer lists are left out
};

struct TXlsxExportResult
{
    // The saved workbook; empty when none was saved.
    QString File;
    // Why no workbook was saved (the message of a workbook that cannot be made).
    QString WriteError;
    // The run stopped at a refused step (a sheet name taken or not allowed, a limit of the
    // workbook format, a failed load of a quick datasheet); what was made is saved.
    bool Refused = false;
    QList<int> SkippedLists; // left out for their length
};

namespace XlsxMessages {
// When the workbook cannot be written or opened.
inline QString CannotStart()
{
    return QStringLiteral("Cannot start Microsoft Excel");
}
// When a step was refused.
inline QString RefusedCaption()
{
    return QStringLiteral("Excel in Edit Mode");
}
inline QString RefusedText()
{
    return QStringLiteral("Exception: Either your Excel is in Edit mode.\r\n"
                          "or 2 parts lists have the identical name (not allowed by Excel).");
}
// A list left out for its length.
inline QString SlowCaption()
{
    return QStringLiteral("Excel export will be slow");
}
inline QString SlowText()
{
    return QStringLiteral("Export to Excel with more than 1000 items is extremely slow. "
                          "Please use Copy/Paste instead.");
}
} // namespace XlsxMessages

#pragma once

#include "partslist/XlsxExportTypes.h"

#include <QString>
#include <memory>

class ILinkOpener;
class TXlsxBook;

// The workbook export of the parts lists. Each ticked list becomes a sheet named after it
// (or all go one below the other onto the sheet "Pardex"): a header row, one row per list
// row with the chosen columns (colour codes, line numbers, photos and symbols, list
// columns, QR codes, links, quick-datasheet values), widths, heights and an autofilter. A
// list without rows is left out silently, one longer than MaxRows with a warning; either
// leaves its sheet empty under the default name. A refused step (a sheet name taken or not
// allowed, a workbook limit, a quick datasheet that cannot be loaded into its cell) stops the
// run there and keeps what was made.
namespace XlsxExport {

// The sheets as the run leaves them; none when no list was ticked for sheets of their own.
struct TBuilt
{
    std::unique_ptr<TXlsxBook> Book;
    TXlsxExportResult Result; // File and WriteError still empty
    QString FirstList;        // the workbook's file name, without extension
};
TBuilt Build(const TXlsxExportInput &input, IXlsxExportLookups &lookups);

// The file the workbook is saved under: the first ticked list's name (made a plain file
// name) with ".xlsx" in the temporary folder; " (2)", " (3)" ... when that file exists.
QString WorkbookFile(const QString &tempFolder, const QString &listName);

// The whole run: builds the sheets and saves the workbook (through a temporary file, so a
// workbook never replaces another half-written) in the private temporary folder.
TXlsxExportResult Run(const TXlsxExportInput &input, IXlsxExportLookups &lookups);

// Opens a saved workbook with the desktop's opener; false when that failed.
bool Open(const QString &file, ILinkOpener &opener);

} // namespace XlsxExport

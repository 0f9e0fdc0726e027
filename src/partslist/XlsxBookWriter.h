#pragma once

#include <QString>

class TXlsxBook;
class TXlsxSheet;

// Writes a workbook model (XlsxSheet.h) as an .xlsx file. Whole numbers the spreadsheet
// keeps exactly become numbers, every other text a text: no cell is ever a formula. Texts
// with line breaks wrap. Sheet-wide borders and alignment go on every column, row and cell.
namespace XlsxBookWriter {

// The width (in characters of the standard font) that the text needs, longest line counted,
// at a font size in points.
double TextWidth(const QString &text, double fontSize = 11.0);
// The width that fits every text of a column; the standard width when it has none.
double FitWidth(const TXlsxSheet &sheet, int column);

// Writes the workbook to `path` through a temporary file in `workFolder` (the writer's own
// scratch files go there too): the path is replaced only by a complete workbook. Returns an
// empty text, or why it was not written.
QString Save(const TXlsxBook &book, const QString &path, const QString &workFolder);

} // namespace XlsxBookWriter

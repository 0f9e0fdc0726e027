#pragma once

#include "partslist/PartsListRow.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

// Plain layouts of a whole list for ERP systems: three clipboard layouts and the import text
// of the SAP project-system module. Every row takes part, in list order, whatever is
// selected; positions count 10, 20, 30, ...
namespace ErpLayouts {

// "SAP" (the entry's tag 1: a tab) and "OSP" (any other tag: ", "): part number, separator,
// quantity; no header.
QStringList QuickLines(const std::vector<TPartsListRow> &rows, int tag);

// "SAP =*": a header, then per row position, part number (or "=*" when the type is not the
// ID1), quantity, an empty field, line number, part number, quantity and, in the "=*" form,
// ID1 and ID2. `partNoTitle` is the result list's part-number title, `quantityHint` the
// quantity box's hint.
QStringList SapStarLines(const std::vector<TPartsListRow> &rows, const QString &partNoTitle,
                         const QString &quantityHint);

// The vendor of a designation: what follows its first "[" up to the next "[" or the end,
// without a final "]"; "Varko" without a "[".
QString SapVendor(const QString &designation);

// The fourteen tab-separated fields per row of the SAP import text; no header.
QStringList SapImportLines(const std::vector<TPartsListRow> &rows);

// The SAP import file: the Windows 8-bit code page ("?" for what it cannot hold), no
// byte-order mark, CR LF after every line.
QByteArray SapImportFile(const std::vector<TPartsListRow> &rows);

} // namespace ErpLayouts

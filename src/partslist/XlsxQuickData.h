#pragma once

#include "partslist/XlsxExportTypes.h"

#include <QString>
#include <QStringList>
#include <vector>

// The quick-datasheet columns of the workbook export: the attribute names of a list's rows in
// the order in which they first appear, each row's values under them.
class TXlsxQuickDataTable
{
public:
    static constexpr int MaxNames = 101;

    void Clear();
    // Stores a value of list row `row` (from 1) under its attribute name. A name beyond the
    // 101st is dropped with its values.
    void Set(int row, const QString &name, const QString &value);
    // The pairs of a row whose name and value are both set.
    void AddRow(int row, const TQuickDataPairs &pairs);

    // The index of the last column that holds a name; 0 also when none does.
    int LastColumn() const { return m_names.isEmpty() ? 0 : static_cast<int>(m_names.size()) - 1; }
    QString Name(int column) const { return m_names.value(column); }
    QString Value(int row, int column) const;

private:
    QStringList m_names;
    std::vector<QStringList> m_values; // by row
};

namespace XlsxQuickData {
// The quick datasheet as one cell's text: "name : value" for each pair whose name is set,
// pairs 1 to 4 each ending with CR LF, pair 5 without a line end.
QString SingleCellText(const TQuickDataPairs &pairs);
} // namespace XlsxQuickData

/*
 * Gathers name and value pairs into a table in which a new name takes the next free column. The
 * index into m_names is also the index into each row of m_values, and a row is only as long as its
 * last stored column. SingleCellText works without the table and joins the pairs into one text.
 */
#include "partslist/XlsxQuickData.h"

void TXlsxQuickDataTable::Clear()
{
    m_names.clear();
    m_values.clear();
}

void TXlsxQuickDataTable::Set(int row, const QString &name, const QString &value)
{
    qsizetype column = m_names.indexOf(name);
    if (column < 0) {
        if (m_names.size() >= MaxNames)
            return;
        m_names.append(name);
        column = m_names.size() - 1;
    }
    if (row < 0)
        return;
    if (m_values.size() <= static_cast<size_t>(row))
        m_values.resize(static_cast<size_t>(row) + 1);
    QStringList &values = m_values[static_cast<size_t>(row)];
    // Pads up to the column: a row with one value that gets column 3 first receives three empty
    // strings.
    while (values.size() <= column)
        values.append(QString());
    values[column] = value;
}

void TXlsxQuickDataTable::AddRow(int row, const TQuickDataPairs &pairs)
{
    for (const auto &[name, value] : pairs) {
        if (!name.isEmpty() && !value.isEmpty())
            Set(row, name, value);
    }
}

QString TXlsxQuickDataTable::Value(int row, int column) const
{
    if (row < 0 || static_cast<size_t>(row) >= m_values.size())
        return QString();
    // QStringList::value gives an empty string past the end, which covers rows shorter than the
    // name list.
    return m_values[static_cast<size_t>(row)].value(column);
}

namespace XlsxQuickData {

QString SingleCellText(const TQuickDataPairs &pairs)
{
    QString text;
    for (size_t i = 0; i < pairs.size(); ++i) {
        const auto &[name, value] = pairs[i];
        if (name.isEmpty())
            continue;
        text += name + QStringLiteral(" : ") + value;
        if (i + 1 < pairs.size())
            text += QStringLiteral("\r\n");
    }
    return text;
}

} // namespace XlsxQuickData

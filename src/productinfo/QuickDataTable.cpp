/*
 * Gets the quick data of exported rows and arranges it as a table. A datasheet is reduced to at
 * most five pairs, a service source fetches datasheets until the first failure, and the table
 * gives each new name the next column, so the order of the Put calls decides the column order.
 */
#include "productinfo/QuickDataTable.h"

#include "platform/Exceptions.h"
#include "productinfo/QuickDatasheetModel.h"
#include "services/PdhDatasheetTypes.h"

#include <algorithm>

TQuickDataPairs QuickDataPairs(const TPdhDatasheet *datasheet)
{
    TQuickDataPairs pairs;
    if (!datasheet)
        return pairs;
    const QList<TQuickDatasheetRow> rows = QuickDatasheetRows(*datasheet);
    for (size_t i = 0; i < pairs.size() && i < static_cast<size_t>(rows.size()); ++i) {
        const TQuickDatasheetRow &row = rows[static_cast<qsizetype>(i)];
        // Pairs keep their feature's position: if feature 2 is empty, pairs[1] stays empty and
        // feature 3 still lands in pairs[2].
        if (!row.Value.isEmpty())
            pairs[i] = {u' ' + row.Name, row.Value};
    }
    return pairs;
}

TServiceQuickData::TServiceQuickData(Request request, bool servicesFailed)
    : m_request(std::move(request)), m_failed(servicesFailed)
{
}

TQuickDataPairs TServiceQuickData::Load(const QString &partNo)
{
    // The test for an empty text is needed because all_of is true for an empty range.
    const bool number = !partNo.isEmpty() && std::all_of(partNo.begin(), partNo.end(), [](QChar c) {
        return c >= u'0' && c <= u'9';
    });
    if (m_failed || !number)
        return {};
    try {
        return QuickDataPairs(m_request(partNo).get());
    } catch (const Exception &) {
        // Refused, unreadable or not reached: the service is taken as unavailable, so that
        // the rows after it do not each wait for their own failure.
        m_failed = true;
        return {};
    }
}

void TQuickDataTable::Clear()
{
    m_names.clear();
    m_columns.clear();
    m_values.clear();
}

void TQuickDataTable::Put(int row, const QString &name, const QString &value)
{
    auto found = m_columns.constFind(name);
    if (found == m_columns.constEnd()) {
        // At the limit only new names are refused; values for known names still get in.
        if (m_names.size() >= kMaxNames)
            return;
        found = m_columns.insert(name, static_cast<int>(m_names.size()));
        m_names.append(name);
    }
    QStringList &values = m_values[row];
    // A row's list grows only as far as its highest used column: a first value in column 3 makes
    // four entries, three of them empty. A repeated name overwrites the row's earlier value.
    while (values.size() <= *found)
        values.append(QString());
    values[*found] = value;
}

void TQuickDataTable::PutPairs(int row, const TQuickDataPairs &pairs)
{
    for (const TQuickDataPair &pair : pairs) {
        if (!pair.Name.isEmpty() && !pair.Value.isEmpty())
            Put(row, pair.Name, pair.Value);
    }
}

QString TQuickDataTable::Value(int row, int column) const
{
    // Rows can be shorter than the name list, so a column beyond the row's end counts as having no
    // value.
    const auto values = m_values.constFind(row);
    if (values == m_values.constEnd() || column < 0 || column >= values->size())
        return {};
    return values->at(column);
}

/*
 * Flattens a datasheet into rows of name and joined values and shows such rows as a two-column
 * grid. The rows hold their own texts, so the model keeps no link to the datasheet.
 */
#include "productinfo/QuickDatasheetModel.h"

#include "services/PdhDatasheetTypes.h"

QList<TQuickDatasheetRow> QuickDatasheetRows(const TPdhDatasheet &datasheet)
{
    QList<TQuickDatasheetRow> rows;
    for (qsizetype i = 0; i < datasheet.GetFeatureCount(); ++i) {
        const TPdhDatasheetFeature &feature = datasheet.GetFeature(i);
        TQuickDatasheetRow row;
        row.Name = feature.LongText;
        for (qsizetype v = 0; v < feature.GetValueCount(); ++v) {
            // The break goes before every value but the first, so "a" and "b" give two lines
            // without a trailing break. A feature without values keeps an empty Value.
            if (v > 0)
                row.Value += QStringLiteral("\r\n");
            row.Value += feature.GetValue(v).Text;
        }
        rows.append(row);
    }
    return rows;
}

void TQuickDatasheetModel::SetRows(QList<TQuickDatasheetRow> rows)
{
    // The rows must change between the two reset calls, so that attached views discard their old
    // indexes.
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int TQuickDatasheetModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a cell, and cells of a table have no children.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int TQuickDatasheetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant TQuickDatasheetModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const TQuickDatasheetRow &row = m_rows[index.row()];
    if (role == Qt::DisplayRole)
        return index.column() == 0 ? row.Name : row.Value;
    return {};
}

QVariant TQuickDatasheetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    Q_UNUSED(section);
    Q_UNUSED(orientation);
    Q_UNUSED(role);
    // The empty variant replaces the base class's default, which would number the sections.
    return {};
}

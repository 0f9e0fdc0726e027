#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QString>

class TPdhDatasheet;

// One row of the quick datasheet: a feature's display name and its values, one per line
// (joined with CR LF).
struct TQuickDatasheetRow
{
    QString Name;
    QString Value;
    bool operator==(const TQuickDatasheetRow &) const = default;
};

// The rows of a datasheet, one per feature in its order.
QList<TQuickDatasheetRow> QuickDatasheetRows(const TPdhDatasheet &datasheet);

// The quick datasheet's grid: column 0 the name, column 1 the value.
class TQuickDatasheetModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    void SetRows(QList<TQuickDatasheetRow> rows);
    void Clear() { SetRows({}); }
    const QList<TQuickDatasheetRow> &Rows() const { return m_rows; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // The columns have no captions.
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    QList<TQuickDatasheetRow> m_rows;
};

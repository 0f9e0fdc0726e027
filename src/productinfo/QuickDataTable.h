#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>

class TPdhDatasheet;

// The quick data an export writes for its rows: the name and value texts of the quick
// datasheet's five label pairs (Label1/Label2 .. Label9/Label10) after an article was loaded.
struct TQuickDataPair
{
    QString Name;
    QString Value;
    bool operator==(const TQuickDataPair &) const = default;
};
using TQuickDataPairs = std::array<TQuickDataPair, 5>;

// Where an export gets an article's quick data; one call per exported row. Pairs stay empty
// when the article has none or they could not be loaded.
class IQuickDataSource
{
public:
    virtual ~IQuickDataSource() = default;
    virtual TQuickDataPairs Load(const QString &partNo) = 0;
};

// The label pairs of a datasheet as the quick datasheet shows them: features 1 to 5, each
// name after a blank; a feature with an empty value leaves its pair empty. No datasheet: all
// pairs empty.
TQuickDataPairs QuickDataPairs(const TPdhDatasheet *datasheet);

// Quick data from the product-data service. The service knows articles by their number, so
// part numbers that are not a string of digits are not asked for. A failed request leaves its pairs empty and marks the
// service as failed: no later article is asked for, as the quick datasheet does.
class TServiceQuickData : public IQuickDataSource
{
public:
    // Asks for one article's datasheet; raises what the service client raises.
    using Request = std::function<std::unique_ptr<TPdhDatasheet>(const QString &articleId)>;

    explicit TServiceQuickData(Request request, bool servicesFailed = false);
    TQuickDataPairs Load(const QString &partNo) override;
    bool ServicesFailed() const { return m_failed; }

private:
    Request m_request;
    bool m_failed;
};

// The quick-data table of a table export: feature names in the order of their first
// appearance, and each row's values under them. It holds at most 101 names; a name that is
// new when 101 are held is dropped with its values.
class TQuickDataTable
{
public:
    static constexpr int kMaxNames = 101;

    void Clear();
    void Put(int row, const QString &name, const QString &value);
    // Every pair whose two texts are not empty, in order.
    void PutPairs(int row, const TQuickDataPairs &pairs);

    const QStringList &Names() const { return m_names; }
    // The value of a row under name `column`; empty when it has none.
    QString Value(int row, int column) const;

private:
    QStringList m_names;
    QHash<QString, int> m_columns;
    QHash<int, QStringList> m_values; // by row, indexed by column
};

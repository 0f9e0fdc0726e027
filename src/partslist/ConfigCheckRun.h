#pragma once

#include "partslist/PartsListRow.h"
#include "partslist/RowRun.h"

#include <QString>
#include <functional>
#include <memory>

class IOfflineConfigStarter;
class TPartsListModel;

// The configuration check of a list's configurable rows: each is checked online or by the
// local configurator, and its Remarks get the verdict; a configuration the rules complete or
// correct replaces the row's part number or ident codes. One row per step, so that the
// window processes its events and honours its cancel button between two rows.

// A check's verdict and the items XML of a valid configuration.
struct TConfigCheckAnswer
{
    bool Consistent = false;
    QString ItemsXml;
};

namespace ConfigCheck {

// The Remarks texts.
inline const QString kOk = QStringLiteral("Config. OK ");
inline const QString kNotOk = QStringLiteral("Config. NOT OK");
inline const QString kServerError = QStringLiteral("Server Error");

// The online check of a row's codes as the list asks it: empty order id, caller id "PRX",
// type finding on, characteristics and variant conditions asked, no items XML on an error.
// Status 400 is "not consistent"; other failures raise.
TConfigCheckAnswer CheckOnline(const QString &url, const QString &apiKey, const QString &userAgent,
                               const QString &partNo, const QString &id1, const QString &id2);
// The local configurator's check of the call XML, its three options off; its failures raise.
TConfigCheckAnswer CheckOffline(const std::shared_ptr<IOfflineConfigStarter> &starter,
                                const QString &callXml);

// The row after its check's answer. Valid: "Config. OK ", and a new part number or new ident
// codes of the items XML replace the row's ("new Code" wins when both change). An items XML
// that does not parse, or lacks a value, replaces nothing with an empty text. Not valid:
// "Config. NOT OK". Quantity, type and the other columns never change.
TPartsListRow CheckedRow(const TPartsListRow &row, const TConfigCheckAnswer &answer);

} // namespace ConfigCheck

class TConfigCheckRun
{
public:
    // Whether the row's part number has a result-list row of kind "F".
    using IsConfigurable = std::function<bool(const QString &partNo)>;
    // The check of a row's part number and (trimmed) ident codes; failures raise.
    using Check = std::function<TConfigCheckAnswer(const QString &partNo, const QString &id1,
                                                   const QString &id2)>;

    TConfigCheckRun(int rowCount, IsConfigurable isConfigurable, Check check);

    int RowCount() const { return m_count; }
    bool AtEnd() const { return m_next >= m_count; }
    int NextRowNo() const { return m_next + 1; }
    // Whether the next row is checked at all.
    bool NextIsConfigurable(const TPartsListRow &row) const;
    // Checks the next row, a configurable one: the row as it is to be written. Any failure of
    // the check gives "Server Error" and the row's values unchanged.
    TPartsListRow Step(const TPartsListRow &row);
    // Passes over the next row.
    void Skip() { ++m_next; }

    // The whole run on the list: every Remarks emptied, then per row the events processed, the
    // cancel flag read (set: the run ends), and for a configurable row the counter shown and
    // the checked row written.
    void Run(TPartsListModel &list, const TRunHooks &hooks);

private:
    int m_count;
    IsConfigurable m_isConfigurable;
    Check m_check;
    int m_next = 0;
};

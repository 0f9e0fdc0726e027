#pragma once

#include "partslist/PartsListRow.h"
#include "partslist/RowRun.h"

#include <QString>
#include <functional>

class TPartsListModel;

// The delivery-date run over a list: one request per row, its answer into the row's DelTime
// column, one row per step so that the window processes its events and honours its cancel
// button between two rows.

// Which of the price users' fields the main window shows.
struct TDeliveryDateWindow
{
    bool EditCountryVisible = false; // internal users: every row may carry a price
    bool CustNoVisible = false;      // customers with a number: rows 1 to 26
};

namespace DeliveryDates {

// Whether the request of row `rowNo` (from 1) asks for no price: never while the country
// field is shown, from row 27 on while the customer-number box is, else from row 12 on.
bool SkipPrice(int rowNo, const TDeliveryDateWindow &window);

// The DelTime column's width for the run: the zoom position times 15 while the
// customer-number box is shown, else times 9.
int DelTimeWidth(int zoomPosition, bool custNoVisible);

} // namespace DeliveryDates

class TDeliveryDateRun
{
public:
    // The main window's request (quantity, part number, ID1, ID2, stroke, skip price) giving
    // the text for the row; its failures end the run.
    using Request =
        std::function<QString(const QString &quantity, const QString &partNo, const QString &id1,
                              const QString &id2, const QString &stroke, bool skipPrice)>;

    TDeliveryDateRun(int rowCount, TDeliveryDateWindow window, Request request);

    int RowCount() const { return m_count; }
    bool AtEnd() const { return m_failed || m_next >= m_count; }
    // The 1-based number of the row the next step asks for.
    int NextRowNo() const { return m_next + 1; }
    // Asks for the next row; returns the text for its DelTime column. A failure of the
    // request propagates and ends the run.
    QString Step(const TPartsListRow &row);

    // The whole run on the list: every DelTime emptied first, then per row the events
    // processed, the cancel flag read (set: the run ends), the counter shown and the answer
    // written. Rows answered before a cancel or a failure keep their answers; the failure
    // reaches the caller.
    void Run(TPartsListModel &list, const TRunHooks &hooks);

private:
    int m_count;
    TDeliveryDateWindow m_window;
    Request m_request;
    int m_next = 0;
    bool m_failed = false;
};

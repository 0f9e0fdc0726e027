/*
 * Asks for a delivery date row by row and decides which requests leave out the price. Run drives
 * Step, which passes the row's fields and the SkipPrice verdict to the request callable; m_next
 * and m_failed together decide when the run is over.
 */
#include "partslist/DeliveryDateRun.h"

#include "partslist/PartsListModel.h"

namespace DeliveryDates {

bool SkipPrice(int rowNo, const TDeliveryDateWindow &window)
{
    if (window.EditCountryVisible)
        return false;
    // The first row without a price: row 11 still asks for one, row 12 does not.
    return rowNo >= (window.CustNoVisible ? 27 : 12);
}

int DelTimeWidth(int zoomPosition, bool custNoVisible)
{
    return zoomPosition * (custNoVisible ? 15 : 9);
}

} // namespace DeliveryDates

TDeliveryDateRun::TDeliveryDateRun(int rowCount, TDeliveryDateWindow window, Request request)
    : m_count(rowCount), m_window(window), m_request(std::move(request))
{
}

QString TDeliveryDateRun::Step(const TPartsListRow &row)
{
    // Read before m_next moves on; otherwise the price limit would take effect one row early.
    const int rowNo = NextRowNo();
    ++m_next;
    const auto &s = row.SubItems;
    try {
        return m_request(row.Caption, s[SubItem::PartNo], s[SubItem::ID1], s[SubItem::ID2],
                         s[SubItem::Stroke], DeliveryDates::SkipPrice(rowNo, m_window));
    } catch (...) {
        // Makes AtEnd true even though rows remain.
        m_failed = true;
        throw;
    }
}

void TDeliveryDateRun::Run(TPartsListModel &list, const TRunHooks &hooks)
{
    for (int i = 0; i < list.Count(); ++i)
        list.SetText(i, PartsListColumn::DelTime, QString());
    while (!AtEnd() && m_next < list.Count()) {
        hooks.processEvents();
        if (hooks.cancelled())
            return;
        hooks.showCounter(NextRowNo(), m_count);
        const int i = m_next;
        const QString text = Step(list.Row(i));
        list.SetText(i, PartsListColumn::DelTime, text);
    }
}

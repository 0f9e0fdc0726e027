/*
 * Loads an article's quick datasheet through the main window's form and converts it to pairs; the
 * row variant delegates to the same load and turns its failures into an empty result.
 */
#include "productinfo/forms/WindowQuickData.h"

#include "core/forms/MainForm.h"
#include "platform/CallAbort.h"
#include "productinfo/forms/QuickDatasheetPanel.h"
#include "services/PdhDatasheet.h"

#include <algorithm>

TQuickDataPairs TWindowQuickData::Load(const QString &partNo)
{
    // The service takes article numbers as 32-bit integers.
    bool fits = false;
    partNo.toInt(&fits, 10);
    // toInt alone would take a sign, as in "+123"; "3000000000" is all digits but overflows.
    const bool articleNumber = fits && std::all_of(partNo.begin(), partNo.end(),
                                                   [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (!articleNumber)
        return {};
    m_form.LoadQuickDatasheet(partNo);
    return QuickDataPairs(m_form.QuickDatasheetPanel().CurrentPdhDatasheet.get());
}

TQuickDataPairs TRowsQuickData::Load(const QString &partNo)
{
    try {
        return m_source.Load(partNo);
    } catch (const ECallAbandoned &) {
        throw;
    } catch (const std::exception &) {
        return {};
    }
}

/*
 * Reduces a datasheet to five label pairs and loads such pairs on request, with a failure flag
 * that belongs to the caller and is shared by reference, so it must outlive the loader.
 */
#include "productinfo/QuickDatasheetPairs.h"

#include "productinfo/QuickDatasheetModel.h"
#include "services/PdhDatasheet.h"
#include "services/ServiceExceptions.h"

TQuickDataPairs QuickDatasheetPairs(const TPdhDatasheet *datasheet)
{
    TQuickDataPairs pairs{};
    if (!datasheet)
        return pairs;
    const QList<TQuickDatasheetRow> rows = QuickDatasheetRows(*datasheet);
    for (qsizetype i = 0; i < rows.size() && i < static_cast<qsizetype>(pairs.size()); ++i) {
        if (!rows[i].Value.isEmpty())
            pairs[static_cast<size_t>(i)] = {QStringLiteral(" ") + rows[i].Name, rows[i].Value};
    }
    return pairs;
}

TQuickDatasheetLoader::TQuickDatasheetLoader(Fetch fetch, bool &failed,
                                             std::function<bool()> available)
    : m_fetch(std::move(fetch)), m_failed(failed), m_available(std::move(available))
{
}

TQuickDataPairs TQuickDatasheetLoader::Load(const QString &partNo)
{
    // A missing availability check counts as available; a missing fetch function gives empty
    // pairs.
    if (m_failed || (m_available && !m_available()) || !m_fetch)
        return {};
    bool number = false;
    // Only the success flag matters: an empty text, letters or a value beyond 64 bits end here
    // without a request.
    partNo.toLongLong(&number, 10);
    if (!number)
        return {};
    try {
        const std::unique_ptr<TPdhDatasheet> datasheet = m_fetch(partNo);
        return QuickDatasheetPairs(datasheet.get());
    } catch (const EPdhDatasheetException &) {
        // Sets the caller's flag too, so other users of it see the failure.
        m_failed = true;
        return {};
    }
}

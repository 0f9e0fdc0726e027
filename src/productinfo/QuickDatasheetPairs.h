#pragma once

#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <utility>

class TPdhDatasheet;

// The five name/value label pairs beside the large photo, as they read after a quick
// datasheet was loaded: feature i in pair i, its name after a blank; a feature without a
// value, and every pair beyond the datasheet's features, empty. The exports read them.
using TQuickDataPairs = std::array<std::pair<QString, QString>, 5>;

TQuickDataPairs QuickDatasheetPairs(const TPdhDatasheet *datasheet);

// Loads quick datasheets as the main window does: nothing is asked for while the services
// are unavailable (no connection, offline mode) or have failed once in this run; a failure
// of the service marks them failed and gives empty pairs; a part number that is no article
// number has no datasheet there. Other failures (no answer at all) go to the caller.
class TQuickDatasheetLoader
{
public:
    using Fetch = std::function<std::unique_ptr<TPdhDatasheet>(const QString &articleId)>;

    // `failed` is the program's flag of failed web services, shared with the main window.
    TQuickDatasheetLoader(Fetch fetch, bool &failed, std::function<bool()> available = {});

    TQuickDataPairs Load(const QString &partNo);

private:
    Fetch m_fetch;
    bool &m_failed;
    std::function<bool()> m_available;
};

// Links from customer files and the catalogue: what the desktop may open, and by which
// browser.
#include "core/DesktopLinks.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString link =
        QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    DesktopLinks::Classify(link, QStringLiteral("/tmp"));
    for (int choice = 0; choice <= 4; ++choice)
        DesktopLinks::BrowserAction(link, choice);
    return 0;
}

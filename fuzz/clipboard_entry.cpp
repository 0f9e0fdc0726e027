// Text another program put on the clipboard: cleaned and made into a search entry.
#include "core/ClipboardText.h"
#include "core/SearchText.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    if (!ClipboardText::IsWatchedLength(text))
        return 0;
    const QString entry = SearchText::TrimLeadingZeros(ClipboardText::SearchEntry(text));
    SearchText::CheckProductKey(entry);
    ClipboardText::CleanClipboardText(text);
    return 0;
}

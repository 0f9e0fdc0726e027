// A locale name from the environment (LC_ALL, LC_MESSAGES, LANG) turned into the Windows
// language abbreviation that chooses the start language.
#include "core/LanguageChoice.h"
#include "platform/WindowsLocale.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString name =
        QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    LanguageChoice::FromWindowsLanguage(WindowsLocale::AbbreviatedLanguageNameOfLocaleName(name));
    return 0;
}

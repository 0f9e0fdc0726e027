#include "core/FormatSettings.h"

TFormatSettings TFormatSettings::FromLocale(const QLocale &locale)
{
    TFormatSettings format;
    format.DecimalSeparator = locale.decimalPoint();
    format.ThousandSeparator = locale.groupSeparator();
    return format;
}

TFormatSettings &FormatSettings()
{
    // The default locale is the user's, unless the program (or a test) has set another.
    static TFormatSettings format = TFormatSettings::FromLocale(QLocale());
    return format;
}

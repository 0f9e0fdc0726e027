#pragma once

#include <QString>
#include <QStringView>

// Text helpers shared by the service clients that build their request bodies by hand.

// The text ready to stand between double quotes in a JSON body: '"' and '\' escaped,
// a line feed as "\n", a carriage return dropped (CR LF becomes "\n"), every other control
// character below U+0020 as "\uXXXX"; everything else, apostrophes and non-ASCII letters
// included, unchanged.
QString EscapeJsonString(QStringView text);

// The text itself when it has at most maxLength characters, else its first maxLength
// characters followed by "...".
QString ShortenText(const QString &text, qsizetype maxLength);

#pragma once

#include <QString>

// Characters up to the blank (controls and U+0020) cut off at both ends, as the original's
// string trim does; other Unicode white space stays.
inline QString TrimControls(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin].unicode() <= 0x20)
        ++begin;
    while (end > begin && text[end - 1].unicode() <= 0x20)
        --end;
    return text.mid(begin, end - begin);
}

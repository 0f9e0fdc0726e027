/*
 * Turns a command line into a list of strings in one pass from left to right with a single index,
 * `i`. The program is cut out first by a rule of its own, then a loop gathers the arguments, where
 * backslashes and quotes count. No input is rejected: an argument whose quote is left open runs to
 * the end of the line.
 */
#include "platform/CommandLineArgs.h"

namespace CommandLineArgs {

namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

} // namespace

QStringList Split(QStringView line)
{
    QStringList parts;
    const qsizetype n = line.size();
    qsizetype i = 0;
    while (i < n && isBlank(line[i]))
        ++i;
    if (i >= n)
        return parts;

    // The program.
    if (line[i] == u'"') {
        const qsizetype close = line.indexOf(u'"', i + 1);
        // A length of -1 takes the rest, for a program whose quote is not closed.
        parts << line.mid(i + 1, close < 0 ? -1 : close - i - 1).toString();
        i = close < 0 ? n : close + 1;
    } else {
        const qsizetype start = i;
        while (i < n && !isBlank(line[i]))
            ++i;
        parts << line.mid(start, i - start).toString();
    }

    // The arguments.
    while (true) {
        while (i < n && isBlank(line[i]))
            ++i;
        if (i >= n)
            break;
        QString arg;
        bool quoted = false;
        while (i < n && (quoted || !isBlank(line[i]))) {
            const QChar c = line[i];
            if (c == u'\\') {
                qsizetype slashes = 0;
                while (i < n && line[i] == u'\\') {
                    ++slashes;
                    ++i;
                }
                // Three backslashes and a quote give one backslash and a literal quote; after two,
                // the quote is left for the next round to open or close a group.
                if (i < n && line[i] == u'"') {
                    arg += QString(slashes / 2, u'\\');
                    if (slashes % 2 == 1) {
                        arg += u'"';
                        ++i;
                    }
                } else {
                    arg += QString(slashes, u'\\');
                }
                continue;
            }
            if (c == u'"') {
                if (quoted && i + 1 < n && line[i + 1] == u'"') {
                    arg += u'"';
                    i += 2;
                    continue;
                }
                quoted = !quoted;
                ++i;
                continue;
            }
            arg += c;
            ++i;
        }
        // Also appended when empty, so "" alone gives an empty argument.
        parts << arg;
    }
    return parts;
}

} // namespace CommandLineArgs

/*
 * Copies a text from one percent sign to the next and asks a lookup function for the name in
 * between, which ProcessEnvironment can supply from the process's variables.
 */
#include "platform/EnvironmentStrings.h"

#include <QProcessEnvironment>

namespace EnvironmentStrings {

Lookup ProcessEnvironment()
{
    // The environment is copied here once; variables changed later are not seen by this lookup.
    return [env = QProcessEnvironment::systemEnvironment()](
               const QString &name) -> std::optional<QString> {
        if (env.contains(name))
            return env.value(name);
        const QStringList keys = env.keys();
        for (const QString &key : keys) {
            if (key.compare(name, Qt::CaseInsensitive) == 0)
                return env.value(key);
        }
        return std::nullopt;
    };
}

QString Expand(QStringView text, const Lookup &lookup)
{
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype open = text.indexOf(u'%', i);
        if (open < 0) {
            out += text.mid(i);
            break;
        }
        out += text.mid(i, open - i);
        const qsizetype close = text.indexOf(u'%', open + 1);
        // False both without a closing sign (-1) and for an empty name, so "%%" stays as it is.
        if (close > open + 1) {
            if (const std::optional<QString> value =
                    lookup(text.mid(open + 1, close - open - 1).toString())) {
                out += *value;
                i = close + 1;
                continue;
            }
        }
        out += u'%';
        i = open + 1;
    }
    // This also cuts blanks that came from a value at the end.
    while (!out.isEmpty() && out.back().unicode() <= 0x20)
        out.chop(1);
    return out;
}

} // namespace EnvironmentStrings

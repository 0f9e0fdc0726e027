#pragma once

#include <QString>
#include <QStringView>
#include <functional>
#include <optional>

// Environment references in texts of the user's own settings ("%TEMP%\file").
namespace EnvironmentStrings {

// The value of a variable, or none when it is not defined.
using Lookup = std::function<std::optional<QString>(const QString &name)>;

// The process environment: the name as written first, then any variable whose name differs
// from it only in letter case.
Lookup ProcessEnvironment();

// Every "%" + name + "%" of a defined variable replaced by its value; a "%" that starts no
// such reference stays, and the text after it is searched on (so "%undefined%PATH%" keeps
// "%undefined" and expands PATH). Values are not expanded again. Trailing blanks and control
// characters are cut.
QString Expand(QStringView text, const Lookup &lookup);

} // namespace EnvironmentStrings

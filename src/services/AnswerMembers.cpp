/*
 * Reads one named member of a JSON object at a time and throws instead of substituting a default.
 * All readers share one lookup, and the integer readers pass through Number and then the range
 * check before the cast.
 */
#include "services/AnswerMembers.h"

#include <QJsonValue>
#include <cmath>
#include <limits>

namespace AnswerMembers {

namespace {

QJsonValue member(const QJsonObject &object, const QString &name)
{
    const auto it = object.constFind(name);
    if (it == object.constEnd())
        throw BadAnswer{};
    return it.value();
}

std::int32_t inRange(double value)
{
    // Tested while still a double, because casting a value outside the 32-bit range is undefined
    // behaviour: 2147483647 passes, 2147483648 throws.
    if (!std::isfinite(value) || value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max())
        throw BadAnswer{};
    return static_cast<std::int32_t>(value);
}

} // namespace

QString Text(const QJsonObject &object, const QString &name)
{
    const QJsonValue value = member(object, name);
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Double:
        // 999999999999999 keeps its plain digits, while 1e15 needs a sixteenth and comes out in
        // exponent form.
        return QString::number(value.toDouble(), 'g', 15);
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    default:
        throw BadAnswer{};
    }
}

double Number(const QJsonObject &object, const QString &name)
{
    const QJsonValue value = member(object, name);
    if (!value.isDouble())
        throw BadAnswer{};
    return value.toDouble();
}

std::int32_t Int32(const QJsonObject &object, const QString &name)
{
    const double value = Number(object, name);
    if (value != std::trunc(value))
        throw BadAnswer{};
    return inRange(value);
}

// Rounding comes before the range check, so 2147483647.4 still passes; 2.5 gives 2 and 3.5 gives
// 4.
std::int32_t RoundedInt32(const QJsonObject &object, const QString &name)
{
    // std::nearbyint follows the default rounding mode: to nearest, halves to even.
    return inRange(std::nearbyint(Number(object, name)));
}

QJsonObject Object(const QJsonObject &object, const QString &name)
{
    const QJsonValue value = member(object, name);
    if (!value.isObject())
        throw BadAnswer{};
    return value.toObject();
}

} // namespace AnswerMembers

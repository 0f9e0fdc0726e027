#pragma once

#include <QJsonObject>
#include <QString>
#include <cstdint>

// Members of a service's JSON answer, read as the hand-written clients expect them. Every
// reader raises BadAnswer when the member is missing or holds the wrong kind of value; the
// client turns that into its own "unreadable answer" exception with the whole answer text.
namespace AnswerMembers {

struct BadAnswer
{
};

// A text member. A number or a truth value stands for its own text (12, 1.5, true); null,
// an object or an array is wrong.
QString Text(const QJsonObject &object, const QString &name);
// A JSON number.
double Number(const QJsonObject &object, const QString &name);
// A JSON number that is a whole number in the 32-bit range.
std::int32_t Int32(const QJsonObject &object, const QString &name);
// A JSON number rounded to the nearest whole number (halves to even), in the 32-bit range.
std::int32_t RoundedInt32(const QJsonObject &object, const QString &name);
// The object a member holds.
QJsonObject Object(const QJsonObject &object, const QString &name);

} // namespace AnswerMembers

/*
 * Turns numeric values into display texts and holds the unit table, the datasheet's containers and
 * the unit cache. A table is filled with Add, linked by ResolveBaseUnits and then shared as const.
 * UpdateText converts a value from its feature's base unit with ConvertPdhUnit and passes the
 * result to FormatFeatureNumber. Containers own their objects through unique_ptr and index them by
 * plain pointers, which survive growth and sorting. The cache holds one table at a time, guarded
 * by a mutex.
 */
#include "services/PdhDatasheetTypes.h"

#include "platform/Exceptions.h"

#include <QMutexLocker>
#include <cmath>

namespace {

// The decimals of a number text without their trailing zeros, and the separator only when
// decimals remain.
QString withoutTrailingZeros(const QString &integerPart, QString decimals,
                             const TFormatSettings &format)
{
    // "250000" becomes "25"; "000000" becomes empty, and then the separator is left out too.
    while (decimals.endsWith(u'0'))
        decimals.chop(1);
    return decimals.isEmpty() ? integerPart : integerPart + format.DecimalSeparator + decimals;
}

// Expects digits without a sign. A separator goes in where a multiple of three digits remains:
// "1234567" gets one before index 1 (6 left) and index 4 (3 left). The test i > 0 keeps "123456"
// from starting with one.
QString grouped(const QString &digits, const QString &separator)
{
    QString out;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += separator;
        out += digits[i];
    }
    return out;
}

QString withUnit(const QString &number, const TPdhDatasheetUnit *unit)
{
    const QString name = unit ? unit->Name : QString();
    // Trimming removes the blank that would trail a number without a unit name.
    return (number + u' ' + name).trimmed();
}

} // namespace

// The offset is added after multiplying by the conversion factor, so it is given on the base
// unit's scale: for FA about 255.372. The product runs from left to right in double; 5 / 9 on its
// own would be an integer division giving 0.
double PdhUnitOffset(const QString &unitId)
{
    if (unitId == u"FA")
        return 459.67 * 5 / 9;
    if (unitId == u"GC")
        return 273.15;
    return 0;
}

// --- unit table ------------------------------------------------------------------------

TPdhDatasheetUnit &TPdhDatasheetUnits::Add(std::unique_ptr<TPdhDatasheetUnit> unit)
{
    // Checked before anything is stored, so a duplicate leaves the table unchanged.
    if (m_byId.contains(unit->Id))
        throw Exception(QStringLiteral("Duplicate unit id ") + unit->Id);
    TPdhDatasheetUnit &added = *unit;
    m_byId.insert(added.Id, &added);
    Units.push_back(std::move(unit));
    return added;
}

void TPdhDatasheetUnits::ResolveBaseUnits()
{
    for (const auto &unit : Units) {
        // A unit that names itself counts as having no base. A base id missing from the table
        // gives nullptr as well.
        if (unit->BaseUnitId.isEmpty() || unit->BaseUnitId == unit->Id)
            unit->BaseUnit = nullptr;
        else
            unit->BaseUnit = m_byId.value(unit->BaseUnitId, nullptr);
    }
}

const TPdhDatasheetUnit *TPdhDatasheetUnits::GetUnitById(const QString &id) const
{
    return m_byId.value(id, nullptr);
}

// Goes through the base unit: base = x * factor + offset, and back by (base - offset) / factor.
// With GC at factor 1 and FA at factor 5/9, 25 GC is 298.15 in the base and (298.15 - 255.372) /
// (5/9) = 77 FA.
double ConvertPdhUnit(double x, const TPdhDatasheetUnit *from, const TPdhDatasheetUnit *to)
{
    // Has to precede the null check: two null pointers mean a number without a unit, which stays
    // as it is.
    if (from == to)
        return x;
    if (!from || !to)
        throw Exception(QStringLiteral("Unable to convert to unit: unit is unassigned"));
    double result = 0;
    bool divides = true;
    if (to->BaseUnit == from->BaseUnit) {
        result = ((x * from->ConversionFactor + from->Offset) - to->Offset) / to->ConversionFactor;
    } else if (to->BaseUnit == from) {
        result = (x - to->Offset) / to->ConversionFactor;
    } else if (to == from->BaseUnit) {
        result = x * from->ConversionFactor + from->Offset;
        divides = false;
    } else {
        // Only direct links are followed; a base two steps away raises.
        throw Exception(QStringLiteral("Unable to convert from unit ") + from->Id +
                        QStringLiteral(" to ") + to->Id);
    }
    // The floating-point division above does not trap but yields infinity or NaN. Testing the
    // factor first gives the more exact message; the branch that only multiplies is exempt.
    if (divides && to->ConversionFactor == 0)
        throw Exception(QStringLiteral("Floating point division by zero"));
    if (!std::isfinite(result))
        throw Exception(QStringLiteral("Floating point overflow"));
    return result;
}

QString FormatFeatureNumber(double x, const TFormatSettings &format)
{
    // The sign is split off so that grouping and the cutting of zeros see digits only.
    const double magnitude = std::fabs(x);
    const QString sign = x < 0 ? QStringLiteral("-") : QString();
    // Six fixed decimals would lose most digits of such small numbers. 0.00025 gives "2.5000e-04"
    // and ends as "2.5E-4", with the format's decimal separator.
    if (magnitude > 0 && magnitude < 0.001) {
        // "d.dddde-XX": one digit, four decimals, the exponent with its sign.
        const QString text = QString::number(magnitude, 'e', 4);
        const qsizetype e = text.indexOf(u'e');
        const QString mantissa = text.left(e);
        const qsizetype point = mantissa.indexOf(u'.');
        const QString digits = point < 0 ? mantissa : mantissa.left(point);
        const QString decimals = point < 0 ? QString() : mantissa.mid(point + 1);
        // Parsing "-04" to -4 drops the padding zero.
        const int exponent = text.mid(e + 1).toInt();
        return sign + withoutTrailingZeros(digits, decimals, format) + u'E' +
               (exponent < 0 ? u'-' : u'+') + QString::number(std::abs(exponent));
    }
    // QString::number writes a point whatever the locale, so the search below holds. With "," and
    // "." as separators, 1234.5 goes from "1234.500000" to "1,234.5".
    const QString text = QString::number(magnitude, 'f', 6);
    const qsizetype point = text.indexOf(u'.');
    const QString digits = grouped(text.left(point), format.ThousandSeparator);
    const QString number = withoutTrailingZeros(digits, text.mid(point + 1), format);
    return x == 0 ? number : sign + number;
}

// --- values and features ---------------------------------------------------------------------

void TPdhDatasheetNumericValue::UpdateText(const TFormatSettings &format)
{
    // Feature, if set, must be a numeric one, as the cast is not checked.
    const auto *feature = static_cast<const TPdhDatasheetNumericFeature *>(Feature);
    const TPdhDatasheetUnit *base = feature ? feature->BaseUnit : nullptr;
    const QString s1 = FormatFeatureNumber(ConvertPdhUnit(Value, base, Unit), format);
    if (!HasMax) {
        Text = withUnit(s1, Unit);
        return;
    }
    const QString s2 = FormatFeatureNumber(ConvertPdhUnit(MaxValue, base, MaxUnit), format);
    const QString u1 = Unit ? Unit->Name : QString();
    const QString u2 = MaxUnit ? MaxUnit->Name : QString();
    static const QString rangeSign = QStringLiteral(" \u2026 ");
    // Names are compared, not pointers, so a shared name is written once: "10 … 20 mm" against
    // "500 mm … 1.2 m".
    if (u1 == u2)
        Text = s1 + rangeSign + withUnit(s2, Unit);
    else
        Text = withUnit(s1, Unit) + rangeSign + withUnit(s2, MaxUnit);
}

const TPdhDatasheetValue &TPdhDatasheetFeature::GetValue(qsizetype index) const
{
    // A negative index must be caught before the cast, which would turn it into a huge unsigned
    // number.
    if (index < 0 || index >= GetValueCount())
        throw EStringListError(QStringLiteral("List index out of bounds (%1)").arg(index));
    return *Values[static_cast<size_t>(index)];
}

const TPdhDatasheetFeature &TPdhDatasheet::GetFeature(qsizetype index) const
{
    if (index < 0 || index >= GetFeatureCount())
        throw EStringListError(QStringLiteral("List index out of bounds (%1)").arg(index));
    return *Features[static_cast<size_t>(index)];
}

TPdhDatasheetFeature &TPdhDatasheet::Append(std::unique_ptr<TPdhDatasheetFeature> feature)
{
    TPdhDatasheetFeature &added = *feature;
    // A second feature of the same name would take over the index entry, so callers look the name
    // up first.
    FeaturesByName.insert(added.Name, &added);
    Features.push_back(std::move(feature));
    return added;
}

// --- unit cache ------------------------------------------------------------------------------

std::shared_ptr<const TPdhDatasheetUnits> TPdhUnitCache::Get(const QString &language,
                                                             const Loader &load)
{
    {
        // The inner block releases the lock before load runs.
        QMutexLocker lock(&m_mutex);
        if (m_units && m_units->Language == language)
            return m_units;
    }
    // Read without the lock: the read takes a web request, and another language may be
    // asked for meanwhile. The table that comes last stays.
    std::shared_ptr<const TPdhDatasheetUnits> loaded = load();
    // If load raises, this is not reached and the old table stays. Two threads may both load; each
    // returns its own table, and shared ownership keeps a replaced one alive for its users.
    QMutexLocker lock(&m_mutex);
    m_units = loaded;
    return loaded;
}

std::shared_ptr<const TPdhDatasheetUnits> TPdhUnitCache::Current() const
{
    // The copy is made under the lock; it is null before the first load and after Clear.
    QMutexLocker lock(&m_mutex);
    return m_units;
}

void TPdhUnitCache::Clear()
{
    QMutexLocker lock(&m_mutex);
    m_units.reset();
}

TPdhUnitCache &PdhUnits()
{
    // Created on the first call, which the language makes thread-safe for local statics.
    static TPdhUnitCache cache;
    return cache;
}

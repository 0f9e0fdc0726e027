#pragma once

#include "core/FormatSettings.h"

#include <QHash>
#include <QList>
#include <QMutex>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

// The datasheet of one article as the product-data service describes it: features
// (classification characteristics) with their values, and the service's unit table with
// which numeric values are converted and named.

// One unit of the service's unit table.
class TPdhDatasheetUnit
{
public:
    QString Id;
    QString BaseUnitId; // empty or equal to Id for a base unit
    const TPdhDatasheetUnit *BaseUnit = nullptr;
    QString Name; // in the table's language
    // value in base unit = value × factor + offset
    double ConversionFactor = 1;
    double Offset = 0;
};

// The offset of a unit by its id: the service gives factors only, so the two temperature
// scales with a shifted zero carry theirs here.
double PdhUnitOffset(const QString &unitId);

// The unit table of one language.
class TPdhDatasheetUnits
{
public:
    explicit TPdhDatasheetUnits(QString language) : Language(std::move(language)) {}
    TPdhDatasheetUnits(const TPdhDatasheetUnits &) = delete;
    TPdhDatasheetUnits &operator=(const TPdhDatasheetUnits &) = delete;

    QString Language;
    std::vector<std::unique_ptr<TPdhDatasheetUnit>> Units;

    // Appends the unit; an id the table already holds raises Exception.
    TPdhDatasheetUnit &Add(std::unique_ptr<TPdhDatasheetUnit> unit);
    // Links every unit to its base unit (none for a base unit or an id the table lacks).
    void ResolveBaseUnits();
    const TPdhDatasheetUnit *GetUnitById(const QString &id) const; // none when unknown

private:
    QHash<QString, TPdhDatasheetUnit *> m_byId;
};

// x in unit `from` converted to unit `to`. Raises Exception when either is none (and they
// differ) or when the two units share no base.
double ConvertPdhUnit(double x, const TPdhDatasheetUnit *from, const TPdhDatasheetUnit *to);

// A feature value's number text: 0 < |x| < 0.001 as "0.####E+0" (5E-4, 1.2346E-4), else as
// "0.######," (0, 20, 1,234.5), with the separators of the format.
QString FormatFeatureNumber(double x, const TFormatSettings &format);

class TPdhDatasheetFeature;

// One value of a feature.
class TPdhDatasheetValue
{
public:
    virtual ~TPdhDatasheetValue() = default;
    // Sets Text from the value; a plain value has its text already.
    virtual void UpdateText(const TFormatSettings &format) { (void)format; }

    QString Text;
    const TPdhDatasheetFeature *Feature = nullptr;
};

class TPdhDatasheetStringValue : public TPdhDatasheetValue
{
};

class TPdhDatasheetNumericValue : public TPdhDatasheetValue
{
public:
    // "<number> <unit>", a range as "<from> … <to> <unit>" (the unit once when both ends
    // share it), each number converted from the feature's base unit to its own unit.
    void UpdateText(const TFormatSettings &format) override;

    double Value = 0;    // in the feature's base unit
    double MaxValue = 0; // upper end of a range, in the base unit; 0 without one
    bool HasMax = false;
    const TPdhDatasheetUnit *Unit = nullptr;
    const TPdhDatasheetUnit *MaxUnit = nullptr;
};

// One classification characteristic of the article with its values.
class TPdhDatasheetFeature
{
public:
    virtual ~TPdhDatasheetFeature() = default;
    virtual bool IsNumeric() const = 0;

    QString LongText; // display name in the wanted language
    QString Name;     // unique name (key)
    qint32 Order = 0; // the characteristic's order, or its top-feature rank
    bool MultiValued = false;
    std::vector<std::unique_ptr<TPdhDatasheetValue>> Values;

    qsizetype GetValueCount() const { return static_cast<qsizetype>(Values.size()); }
    // Raises EStringListError for an index outside the values.
    const TPdhDatasheetValue &GetValue(qsizetype index) const;
};

class TPdhDatasheetStringFeature : public TPdhDatasheetFeature
{
public:
    bool IsNumeric() const override { return false; }
};

class TPdhDatasheetNumericFeature : public TPdhDatasheetFeature
{
public:
    bool IsNumeric() const override { return true; }
    const TPdhDatasheetUnit *BaseUnit = nullptr; // the unit the service states values in
};

// The datasheet of one article: its features in display order.
class TPdhDatasheet
{
public:
    std::vector<std::unique_ptr<TPdhDatasheetFeature>> Features;
    QHash<QString, TPdhDatasheetFeature *> FeaturesByName;
    // The unit table the numeric features point into, kept as long as the datasheet.
    std::shared_ptr<const TPdhDatasheetUnits> Units;

    qsizetype GetFeatureCount() const { return static_cast<qsizetype>(Features.size()); }
    // Raises EStringListError for an index outside the features.
    const TPdhDatasheetFeature &GetFeature(qsizetype index) const;
    TPdhDatasheetFeature &Append(std::unique_ptr<TPdhDatasheetFeature> feature);
};

// The unit table the datasheets of one language share, read once per language. Only a
// table that was read completely is kept: a failed read leaves the cache as it was. Safe to
// use from several threads; requests of another language replace the table.
class TPdhUnitCache
{
public:
    using Loader = std::function<std::unique_ptr<TPdhDatasheetUnits>()>;

    // The table of the language: the kept one, else what load returns (then kept).
    std::shared_ptr<const TPdhDatasheetUnits> Get(const QString &language, const Loader &load);
    std::shared_ptr<const TPdhDatasheetUnits> Current() const;
    void Clear();

private:
    mutable QMutex m_mutex;
    std::shared_ptr<const TPdhDatasheetUnits> m_units;
};

// The program's unit cache.
TPdhUnitCache &PdhUnits();

/*
 * Merges one instance's changes to a key file into the copy on disk, value by value. A value
 * counts as changed here when ours and base differ, in being there or not as well as in content;
 * the disk copy's other values stay. With base 10, ours 20 and disk 30, the 20 is written and the
 * name goes to both; with disk 10 or 20 nothing is reported; with ours 10 the 30 stays.
 */
#include "platform/RegistryMerge.h"

#include <algorithm>

using RegValue = RegistryFormat::Value;
using RegSection = RegistryFormat::Section;

namespace {

// Names are left out, since the callers look both values up by the same name; texts are compared
// with case.
bool sameValue(const RegValue &a, const RegValue &b)
{
    if (a.type != b.type)
        return false;
    switch (a.type) {
    case RegDataType::String:
        return a.text == b.text;
    case RegDataType::Integer:
        return a.integer == b.integer;
    case RegDataType::Binary:
        return a.bytes == b.bytes;
    case RegDataType::Unknown:
        break;
    }
    return true;
}

// Present against missing counts as a difference, which is how additions and deletions are found.
bool sameOrBothMissing(const RegValue *a, const RegValue *b)
{
    return a && b ? sameValue(*a, *b) : !a && !b;
}

} // namespace

namespace RegistryMerge {

const RegSection *FindSection(const QList<RegSection> &sections, const QString &name)
{
    for (const RegSection &s : sections) {
        if (s.name.compare(name, Qt::CaseInsensitive) == 0)
            return &s;
    }
    return nullptr;
}

// Accepts a null section, so a section absent from one of the lists reads as one without the
// value.
const RegValue *FindValue(const RegSection *section, const QString &name)
{
    if (!section)
        return nullptr;
    for (const RegValue &v : section->values) {
        if (v.name.compare(name, Qt::CaseInsensitive) == 0)
            return &v;
    }
    return nullptr;
}

QList<RegSection> MergeInto(QList<RegSection> disk, const QList<RegSection> &base,
                            const QList<RegSection> &ours, QStringList &both)
{
    QStringList sectionNames;
    // base is walked too, because a value deleted here is no longer in ours.
    for (const QList<RegSection> *list : {&ours, &base}) {
        for (const RegSection &s : *list) {
            if (!std::any_of(sectionNames.begin(), sectionNames.end(), [&](const QString &n) {
                    return n.compare(s.name, Qt::CaseInsensitive) == 0;
                }))
                sectionNames.append(s.name);
        }
    }
    for (const QString &sectionName : sectionNames) {
        const RegSection *mine = FindSection(ours, sectionName);
        const RegSection *before = FindSection(base, sectionName);
        QStringList names;
        for (const RegSection *s : {mine, before}) {
            if (!s)
                continue;
            for (const RegValue &v : s->values) {
                if (!std::any_of(names.begin(), names.end(), [&](const QString &n) {
                        return n.compare(v.name, Qt::CaseInsensitive) == 0;
                    }))
                    names.append(v.name);
            }
        }
        RegSection *target = nullptr;
        for (RegSection &d : disk) {
            if (d.name.compare(sectionName, Qt::CaseInsensitive) == 0)
                target = &d;
        }
        for (const QString &name : names) {
            const RegValue *o = FindValue(mine, name);
            const RegValue *b = FindValue(before, name);
            if (sameOrBothMissing(o, b))
                continue; // not changed here: the file's value stays
            const RegValue *d = FindValue(target, name);
            if (!sameOrBothMissing(d, b) && !sameOrBothMissing(d, o))
                both.append(sectionName.isEmpty() ? name : sectionName + u'\\' + name);
            if (!target) {
                disk.append(RegSection{sectionName, {}});
                // Set so that later names of this section go into the same new entry instead of
                // appending another.
                target = &disk.last();
            }
            const auto at =
                std::find_if(target->values.begin(), target->values.end(), [&](const RegValue &v) {
                    return v.name.compare(name, Qt::CaseInsensitive) == 0;
                });
            if (!o) {
                if (at != target->values.end())
                    target->values.erase(at);
            } else if (at != target->values.end()) {
                // The whole value is copied over, name included, so the file's spelling is saved
                // first and put back.
                const QString kept = at->name;
                *at = *o;
                at->name = kept;
            } else {
                target->values.append(*o);
            }
        }
    }
    return disk;
}

} // namespace RegistryMerge

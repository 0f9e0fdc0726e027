#pragma once

#include "platform/RegistryFormat.h"

#include <QList>
#include <QStringList>

// The look-ups of a key file's sections and values (names without case) and the merge of
// this instance's changes into the file as another instance left it.
namespace RegistryMerge {

const RegistryFormat::Section *FindSection(const QList<RegistryFormat::Section> &sections,
                                           const QString &name);
const RegistryFormat::Value *FindValue(const RegistryFormat::Section *section, const QString &name);
// The file as another instance left it, with every value this instance changed since it
// read the file (ours differs from base) put over it; the names of the values that the
// other instance changed too (disk differs from base and from ours) go to `both`.
QList<RegistryFormat::Section> MergeInto(QList<RegistryFormat::Section> disk,
                                         const QList<RegistryFormat::Section> &base,
                                         const QList<RegistryFormat::Section> &ours,
                                         QStringList &both);

} // namespace RegistryMerge

#pragma once

#include "platform/HashedStringList.h"

#include <QString>

// The catalogue tables baked into the program (see CatalogueImages): each is a permanent list
// read in place from the program file, so loading decodes and hashes nothing, and a table's
// pages are read only where its look-ups touch them. Names are compared without case.
namespace CatalogueTables {
// Loads one table whole; raises EResNotFound when the program does not carry it. Every load
// of a table shares one list.
THashedStringList Load(const QString &name);
// Loads several tables; each target receives its table. Raises EResNotFound (after the other
// loads) when one of them is missing.
struct TableTarget
{
    QString name;
    THashedStringList *target;
};
void LoadAll(const QList<TableTarget> &targets);
// Loads every table on another thread, so that the windows' loads find them ready.
void PreloadAll();
// Waits for that load to end (before the program ends).
void WaitForPreload();
// Whether the program carries a table of that name.
bool Exists(const QString &name);
// The names of the tables the program carries, in upper case.
QStringList Names();
} // namespace CatalogueTables

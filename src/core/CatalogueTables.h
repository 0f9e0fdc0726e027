#pragma once

#include "platform/HashedStringList.h"

#include <QString>

// The catalogue tables embedded in the program. Names are compared without case, as
// resource names are.
namespace CatalogueTables {
// Loads one table whole; raises EResNotFound when the program does not carry it. The table
// is decoded at its first load; later loads share that text, and its lines are handed out
// without copies (THashedStringList::LoadPermanent).
THashedStringList Load(const QString &name);
// Loads several tables at once, in parallel; each target receives its table. Raises
// EResNotFound (after all loads ended) when one of them is missing.
struct TableTarget
{
    QString name;
    THashedStringList *target;
};
void LoadAll(const QList<TableTarget> &targets);
// Starts decoding every table the program carries on the thread pool and returns at once,
// so that the loads of the start-up find them ready (a load of a table still being decoded
// waits for it).
void PreloadAll();
// Waits until every table that PreloadAll started is decoded: the program's end must not
// pull the ground from under a decoding thread.
void WaitForPreload();
// Whether the program carries a table of that name.
bool Exists(const QString &name);
// The raw bytes of a table (no copy when the table is embedded uncompressed).
QByteArray RawBytes(const QString &name);
} // namespace CatalogueTables

#pragma once

#include "platform/HashedStringList.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The baked catalogue tables as the program file carries them: a directory of names, then
// each table's list image (THashedStringList::ToImage) on a page boundary of its own, so
// that the pages of one table are read only when that table is.
namespace CatalogueImages {
struct TTable
{
    QString name;
    THashedStringList list;
};
// Data worked out from the tables, carried beside them as it is given. Its names start with
// '#', which no table's name does.
struct TBlob
{
    QString name;
    QByteArray bytes;
};
// The whole file; names are kept as given.
QByteArray Bake(const QList<TTable> &tables, const QList<TBlob> &blobs = {});

struct TEntry
{
    QString name;
    const char *image;
    size_t size;
};
// The directory of such a file (page-aligned, staying until the program ends). Raises
// EStringListError when it is damaged: a wrong mark, a table beyond the end.
QList<TEntry> Open(const void *data, size_t size);
} // namespace CatalogueImages

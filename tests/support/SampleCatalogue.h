#pragma once

#include "core/CatalogueTables.h"
#include "core/ProductRowBuilder.h"

#include <map>

// The embedded sample tables, each loaded once for the whole test or benchmark program.
inline const THashedStringList &SampleTable(const char *name)
{
    static std::map<QString, THashedStringList> cache;
    const QString n = QString::fromLatin1(name);
    auto it = cache.find(n);
    if (it == cache.end())
        it = cache.emplace(n, CatalogueTables::Load(n)).first;
    return it->second;
}

inline TCatalogueArticleTables SampleArticleTables()
{
    return TCatalogueArticleTables::FromTables([](const char *name) { return &SampleTable(name); });
}

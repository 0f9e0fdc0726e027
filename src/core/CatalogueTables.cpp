#include "core/CatalogueTables.h"

#include "core/CatalogueImages.h"
#include "platform/Exceptions.h"

#include <QThreadPool>
#include <map>
#include <mutex>

// The baked tables in the program file (catalogue_tables_data.cpp, made by the build).
extern "C" const char pardex_catalogue_tables[];
extern "C" const char pardex_catalogue_tables_end[];

namespace {

struct TTables
{
    std::mutex mutex;
    // Names in upper case; a table's list is made at its first load.
    std::map<QString, CatalogueImages::TEntry> entries;
    std::map<QString, THashedStringList> lists;
};

TTables &tables()
{
    static TTables *const t = [] {
        auto *made = new TTables;
        const auto size = size_t(pardex_catalogue_tables_end - pardex_catalogue_tables);
        for (CatalogueImages::TEntry &e : CatalogueImages::Open(pardex_catalogue_tables, size))
            made->entries.emplace(e.name.toUpper(), std::move(e));
        return made;
    }();
    return *t;
}

} // namespace

bool CatalogueTables::Exists(const QString &name)
{
    return tables().entries.count(name.toUpper()) != 0;
}

QStringList CatalogueTables::Names()
{
    QStringList names;
    for (const auto &[name, entry] : tables().entries)
        names.append(name);
    return names;
}

THashedStringList CatalogueTables::Load(const QString &name)
{
    TTables &t = tables();
    const QString key = name.toUpper();
    const auto entry = t.entries.find(key);
    if (entry == t.entries.end())
        throw EResNotFound(QStringLiteral("Resource %1 not found").arg(name));
    const std::lock_guard lock(t.mutex);
    auto list = t.lists.find(key);
    if (list == t.lists.end())
        list =
            t.lists
                .emplace(key, THashedStringList::FromImage(entry->second.image, entry->second.size))
                .first;
    return list->second;
}

void CatalogueTables::LoadAll(const QList<TableTarget> &targets)
{
    qsizetype missing = -1;
    for (qsizetype i = 0; i < targets.size(); ++i) {
        try {
            *targets[i].target = Load(targets[i].name);
        } catch (const EResNotFound &) {
            missing = i;
        }
    }
    if (missing >= 0)
        throw EResNotFound(QStringLiteral("Resource %1 not found").arg(targets[missing].name));
}

namespace {
QThreadPool *preloadPool()
{
    static QThreadPool *const pool = [] {
        auto *p = new QThreadPool;
        p->setMaxThreadCount(1);
        return p;
    }();
    return pool;
}
} // namespace

void CatalogueTables::PreloadAll()
{
    // A table's first load reads its header from the program file: those page faults are
    // taken on another core while the windows are made.
    const QStringList names = Names();
    preloadPool()->start([names] {
        for (const QString &name : names) {
            try {
                Load(name);
            } catch (const Exception &) {
                // The load that needs the table reports it.
            }
        }
    });
}

void CatalogueTables::WaitForPreload()
{
    preloadPool()->waitForDone();
}

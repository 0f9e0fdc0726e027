#include "core/CatalogueTables.h"

#include "platform/Exceptions.h"

#include <QDir>
#include <QResource>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentMap>
#include <algorithm>
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <sys/mman.h>
#include <unistd.h>

static void initCatalogueResources()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(catalogue);
        return true;
    }();
    Q_UNUSED(done);
}

namespace {
// The table's text in the program file is read once, for its decoding: its pages need not
// stay in memory afterwards (they are read again from the file should they be touched).
void dropResidentPages(QByteArray raw)
{
    if (raw.data_ptr().d_ptr() != nullptr)
        return; // a decompressed copy, freed with its last reference
    const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const auto begin = (std::uintptr_t(raw.constData()) + page - 1) & ~(page - 1);
    const auto end = (std::uintptr_t(raw.constData()) + std::uintptr_t(raw.size())) & ~(page - 1);
    if (end > begin)
        madvise(reinterpret_cast<void *>(begin), end - begin, MADV_DONTNEED);
}

QString resourcePath(const QString &name)
{
    return QStringLiteral(":/catalogue/") + name.toUpper();
}
} // namespace

bool CatalogueTables::Exists(const QString &name)
{
    initCatalogueResources();
    return QResource(resourcePath(name)).isValid();
}

QByteArray CatalogueTables::RawBytes(const QString &name)
{
    initCatalogueResources();
    QResource r(resourcePath(name));
    if (!r.isValid())
        throw EResNotFound(QStringLiteral("Resource %1 not found").arg(name));
    if (r.compressionAlgorithm() == QResource::NoCompression)
        return QByteArray::fromRawData(reinterpret_cast<const char *>(r.data()), r.size());
    return r.uncompressedData();
}

THashedStringList CatalogueTables::Load(const QString &name)
{
    // The tables are the program's own and never change: each is decoded once, and every
    // list loaded from it shares that text (and its hash) until the program ends.
    struct Entry
    {
        std::once_flag decoded;
        THashedStringList list;
    };
    static std::mutex mutex;
    static auto *entries = new std::map<QString, std::unique_ptr<Entry>>;
    Entry *entry = nullptr;
    {
        const std::lock_guard lock(mutex);
        std::unique_ptr<Entry> &e = (*entries)[name.toUpper()];
        if (!e)
            e = std::make_unique<Entry>();
        entry = e.get();
    }
    std::call_once(entry->decoded, [&] {
        const QByteArray raw = RawBytes(name);
        entry->list = THashedStringList::LoadPermanent(raw);
        dropResidentPages(raw);
    });
    return entry->list;
}

void CatalogueTables::LoadAll(const QList<TableTarget> &targets)
{
    initCatalogueResources();
    std::atomic<int> missing{-1};
    QList<int> indexes(targets.size());
    for (int i = 0; i < indexes.size(); ++i)
        indexes[i] = i;
    // Decoding and splitting the big tables dominates start-up; they are independent.
    QtConcurrent::blockingMap(indexes, [&](int i) {
        try {
            *targets[i].target = Load(targets[i].name);
        } catch (const EResNotFound &) {
            missing = i;
        }
    });
    if (missing >= 0)
        throw EResNotFound(QStringLiteral("Resource %1 not found").arg(targets[missing].name));
}

namespace {
// Two threads: more make the window's thread wait for the memory they fault in.
QThreadPool *preloadPool()
{
    static QThreadPool *const pool = [] {
        auto *p = new QThreadPool;
        p->setMaxThreadCount(2);
        return p;
    }();
    return pool;
}
} // namespace

void CatalogueTables::WaitForPreload()
{
    preloadPool()->waitForDone();
}

void CatalogueTables::PreloadAll()
{
    initCatalogueResources();
    // The tables of the window's creation first, then those of its first activation.
    QStringList names = QDir(QStringLiteral(":/catalogue")).entryList(QDir::Files);
    const QStringList first = {QStringLiteral("PARTNO_"), QStringLiteral("PROGRAMSTRINGS")};
    std::stable_partition(names.begin(), names.end(), [&first](const QString &n) {
        return first.contains(n) || n.startsWith(QStringLiteral("ARTICLES_"));
    });
    QThreadPool *pool = preloadPool();
    for (const QString &name : names) {
        pool->start([name] {
            try {
                Load(name);
            } catch (const Exception &) {
                // The load that needs the table reports it.
            }
        });
    }
}

#include "core/CatalogueTables.h"

#include "platform/Exceptions.h"

#include <QResource>
#include <QtConcurrent/QtConcurrentMap>
#include <atomic>

static void initCatalogueResources()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(catalogue);
        return true;
    }();
    Q_UNUSED(done);
}

namespace {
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
    THashedStringList list;
    list.LoadFromData(RawBytes(name));
    return list;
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

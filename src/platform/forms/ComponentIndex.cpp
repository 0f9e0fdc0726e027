#include "platform/forms/ComponentIndex.h"

#include <QChildEvent>
#include <QCoreApplication>
#include <QEvent>
#include <algorithm>
#include <utility>

namespace {

// Past this many objects added since the walk, the next look-up walks the whole window again.
constexpr qsizetype kMostAddedKept = 512;

// The name with its ASCII letters in lower case; empty for a name beyond ASCII.
QString asciiLowerCase(const QString &name)
{
    QString out(name.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name[i].unicode();
        if (c >= 0x80)
            return QString();
        out[i] = QChar(c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c);
    }
    return out;
}

QHash<const QObject *, TComponentIndex *> &indexes()
{
    static QHash<const QObject *, TComponentIndex *> all;
    return all;
}

} // namespace

const TComponentIndex &TComponentIndex::Of(const QObject *root)
{
    TComponentIndex *&index = indexes()[root];
    if (!index)
        index = new TComponentIndex(const_cast<QObject *>(root));
    return *index;
}

TComponentIndex::TComponentIndex(QObject *root) : QObject(root), m_root(root)
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->installEventFilter(this);
}

TComponentIndex::~TComponentIndex()
{
    indexes().remove(m_root);
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

bool TComponentIndex::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if ((type == QEvent::ChildAdded || type == QEvent::ChildRemoved) && !m_addedOverflow) {
        // Only a change under the root can change what the index holds.
        for (const QObject *o = watched; o; o = o->parent()) {
            if (o == m_root) {
                m_stale = true;
                if (type == QEvent::ChildAdded) {
                    if (m_added.size() < kMostAddedKept)
                        m_added.append(static_cast<QChildEvent *>(event)->child());
                    else
                        m_addedOverflow = true;
                }
                break;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

void TComponentIndex::gather() const
{
    m_names.clear();
    m_lowerCaseNames.clear();
    // findChildren's order: each child followed by its descendants.
    const auto walk = [this](const auto &self, const QObject *parent) -> void {
        for (QObject *c : parent->children()) {
            const QString name = c->objectName();
            if (!name.isEmpty()) {
                m_names[name].objects.append(c);
                const QString lower = asciiLowerCase(name);
                if (!lower.isEmpty())
                    m_lowerCaseNames[lower].objects.append(c);
            }
            self(self, c);
        }
    };
    walk(walk, m_root);
    m_stale = false;
    m_added.clear();
    m_addedOverflow = false;
}

// Whether the object still lives under the root with that name.
bool TComponentIndex::holds(const QObject *o, const QString &name, Qt::CaseSensitivity cs) const
{
    if (!o || o->objectName().compare(name, cs) != 0)
        return false;
    for (const QObject *p = o->parent(); p; p = p->parent()) {
        if (p == m_root)
            return true;
    }
    return false;
}

// The child indices that lead from the root down to the object, the object under the root.
QVector<qsizetype> TComponentIndex::pathFromRoot(const QObject *o) const
{
    QVector<qsizetype> path;
    for (; o != m_root; o = o->parent())
        path.prepend(o->parent()->children().indexOf(o));
    return path;
}

void TComponentIndex::refresh() const
{
    if (m_names.isEmpty() || m_addedOverflow) {
        gather();
        return;
    }
    // Only what was added since the walk is walked: each named object joins its name (and
    // may have moved within it), whose order is settled when the name is looked for.
    const auto join = [](Names &names, const QString &key, QObject *o) {
        Entry &entry = names[key];
        if (!entry.objects.contains(o))
            entry.objects.append(o);
        entry.ordered = entry.objects.size() < 2;
    };
    const auto add = [&](const auto &self, QObject *o) -> void {
        const QString name = o->objectName();
        if (!name.isEmpty()) {
            join(m_names, name, o);
            const QString lower = asciiLowerCase(name);
            if (!lower.isEmpty())
                join(m_lowerCaseNames, lower, o);
        }
        for (QObject *c : o->children())
            self(self, c);
    };
    const QVector<QPointer<QObject>> added = std::exchange(m_added, {});
    for (const QPointer<QObject> &o : added) {
        if (o && holds(o.data(), o->objectName(), Qt::CaseSensitive))
            add(add, o.data());
    }
    m_stale = false;
}

const QVector<QPointer<QObject>> &TComponentIndex::lookUp(Names &names, const QString &key,
                                                          const QString &name,
                                                          Qt::CaseSensitivity cs) const
{
    static const QVector<QPointer<QObject>> none;
    if (m_stale || m_names.isEmpty())
        refresh();
    for (int attempt = 0; attempt < 2; ++attempt) {
        const auto it = names.find(key);
        bool valid = it != names.end();
        if (valid) {
            for (const QPointer<QObject> &o : it->objects)
                valid = valid && holds(o.data(), name, cs);
        }
        if (valid) {
            if (!it->ordered) {
                // findChildren's order is the order of the objects' paths from the root.
                QVector<std::pair<QVector<qsizetype>, QPointer<QObject>>> byPath;
                for (const QPointer<QObject> &o : it->objects)
                    byPath.append({pathFromRoot(o.data()), o});
                std::sort(byPath.begin(), byPath.end(),
                          [](const auto &a, const auto &b) { return a.first < b.first; });
                for (qsizetype i = 0; i < byPath.size(); ++i)
                    it->objects[i] = byPath[i].second;
                it->ordered = true;
            }
            return it->objects;
        }
        // No longer as found: walk again.
        if (attempt == 1 || it == names.end())
            return none;
        gather();
    }
    return none;
}

const QVector<QPointer<QObject>> &TComponentIndex::entry(const QString &name) const
{
    return lookUp(m_names, name, name, Qt::CaseSensitive);
}

QObject *TComponentIndex::FirstInFindChildOrder(const QVector<QPointer<QObject>> &objects,
                                                const QMetaObject &type) const
{
    // Each object's line of parents from a child of the root down to the object itself.
    QVector<QVector<QObject *>> lines;
    for (const QPointer<QObject> &o : objects) {
        if (!o || !type.cast(o.data()))
            continue;
        QVector<QObject *> line;
        for (QObject *p = o.data(); p != m_root; p = p->parent())
            line.prepend(p);
        lines.append(std::move(line));
    }
    // findChild looks at a parent's children first, then below each child in turn: at each
    // level an object that is a child there wins, else the search goes below the first child
    // that leads to one.
    const QObject *parent = m_root;
    for (qsizetype level = 0; !lines.isEmpty(); ++level) {
        const QObjectList &children = parent->children();
        qsizetype firstChild = -1;
        qsizetype firstBelow = -1;
        for (const QVector<QObject *> &line : lines) {
            const qsizetype at = children.indexOf(line[level]);
            qsizetype &first = line.size() == level + 1 ? firstChild : firstBelow;
            if (first < 0 || at < first)
                first = at;
        }
        if (firstChild >= 0)
            return children[firstChild];
        parent = children[firstBelow];
        lines.removeIf([&](const QVector<QObject *> &line) { return line[level] != parent; });
    }
    return nullptr;
}

QObject *TComponentIndex::FirstInChildrenOrder(const QString &name) const
{
    const QVector<QPointer<QObject>> &objects = entry(name);
    return objects.isEmpty() ? nullptr : objects.front().data();
}

QObject *TComponentIndex::FirstInChildrenOrderIgnoringCase(const QString &name) const
{
    const QString lower = asciiLowerCase(name);
    if (lower.isEmpty()) {
        // A name beyond ASCII: compared as findChildren gives the objects.
        for (QObject *o : m_root->findChildren<QObject *>()) {
            if (o->objectName().compare(name, Qt::CaseInsensitive) == 0)
                return o;
        }
        return nullptr;
    }
    const QVector<QPointer<QObject>> &objects =
        lookUp(m_lowerCaseNames, lower, name, Qt::CaseInsensitive);
    return objects.isEmpty() ? nullptr : objects.front().data();
}

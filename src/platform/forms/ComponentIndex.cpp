#include "platform/forms/ComponentIndex.h"

#include <QCoreApplication>
#include <QEvent>

namespace {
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
    setObjectName(QString()); // not a component itself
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
    if (type == QEvent::ChildAdded || type == QEvent::ChildRemoved)
        m_stale = true;
    return QObject::eventFilter(watched, event);
}

void TComponentIndex::gather() const
{
    m_names.clear();
    m_lowerCaseNames.clear();
    // findChild's order: a parent's children, then each child's descendants in turn.
    const auto byFindChild = [this](const auto &self, const QObject *parent) -> void {
        const QObjectList &children = parent->children();
        for (QObject *c : children) {
            const QString name = c->objectName();
            if (!name.isEmpty())
                m_names[name].findChildOrder.append(c);
        }
        for (QObject *c : children)
            self(self, c);
    };
    // findChildren's order: each child followed by its descendants.
    const auto byFindChildren = [this](const auto &self, const QObject *parent) -> void {
        for (QObject *c : parent->children()) {
            const QString name = c->objectName();
            if (!name.isEmpty()) {
                Entry &e = m_names[name];
                if (!e.firstInChildrenOrder)
                    e.firstInChildrenOrder = c;
                const QString lower = asciiLowerCase(name);
                if (!lower.isEmpty() && !m_lowerCaseNames.contains(lower))
                    m_lowerCaseNames.insert(lower, c);
            }
            self(self, c);
        }
    };
    byFindChild(byFindChild, m_root);
    byFindChildren(byFindChildren, m_root);
    m_stale = false;
}

const TComponentIndex::Entry &TComponentIndex::entry(const QString &name) const
{
    static const Entry none;
    if (m_stale)
        gather();
    auto it = m_names.constFind(name);
    // An object renamed since the walk: walk again.
    if (it != m_names.constEnd()) {
        for (const QPointer<QObject> &o : it->findChildOrder) {
            if (!o || o->objectName() != name) {
                gather();
                it = m_names.constFind(name);
                break;
            }
        }
    }
    return it == m_names.constEnd() ? none : *it;
}

QObject *TComponentIndex::FirstInChildrenOrder(const QString &name) const
{
    return entry(name).firstInChildrenOrder.data();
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
    if (m_stale)
        gather();
    QObject *o = m_lowerCaseNames.value(lower);
    if (o && o->objectName().compare(name, Qt::CaseInsensitive) != 0) {
        gather();
        o = m_lowerCaseNames.value(lower);
    }
    return o;
}

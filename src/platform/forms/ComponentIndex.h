#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVector>

// Finds the components of a window by name as QObject::findChild and findChildren find them,
// without walking the window's thousands of objects at every look-up: the names are gathered
// in one walk. A component found stays found while it lives under the window with its name.
// The objects added under the window since (the application sends every such change through
// its event filters) are walked alone at the next look-up, itself and below it, so that
// components of other concerns are found as soon as they exist without walking the whole
// window again; one that has gone or lost its name is followed by a walk again.
class TComponentIndex : public QObject
{
public:
    // The index of a window (or any object), made at its first use and gone with the window.
    static const TComponentIndex &Of(const QObject *root);
    ~TComponentIndex() override;

    // As root->findChild<T *>(name): the first object of the name and type, the root's
    // children before their descendants; null when there is none.
    template <typename T> T *Find(const QString &name) const
    {
        const QVector<QPointer<QObject>> &objects = entry(name);
        if (objects.size() > 1) // a name that stands twice: findChild's own order decides
            return static_cast<T *>(FirstInFindChildOrder(objects, T::staticMetaObject));
        return objects.isEmpty() ? nullptr : qobject_cast<T *>(objects.front().data());
    }
    // The first object of the name in the order root->findChildren gives them.
    QObject *FirstInChildrenOrder(const QString &name) const;
    // The same with the name compared without regard to case.
    QObject *FirstInChildrenOrderIgnoringCase(const QString &name) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Entry
    {
        QVector<QPointer<QObject>> objects;
        bool ordered = true; // in findChildren's order (objects joined since may not be)
    };
    using Names = QHash<QString, Entry>;

    explicit TComponentIndex(QObject *root);

    // The objects of the name in findChildren's order, walked again when a change since the
    // last walk may have changed them.
    const QVector<QPointer<QObject>> &entry(const QString &name) const;
    const QVector<QPointer<QObject>> &lookUp(Names &names, const QString &key, const QString &name,
                                             Qt::CaseSensitivity cs) const;
    bool holds(const QObject *o, const QString &name, Qt::CaseSensitivity cs) const;
    // Of the objects (all under the root), the first of the type that findChild meets.
    QObject *FirstInFindChildOrder(const QVector<QPointer<QObject>> &objects,
                                   const QMetaObject &type) const;
    // Brings the names up to date: the objects added since the last walk are walked alone.
    void refresh() const;
    void gather() const;
    QVector<qsizetype> pathFromRoot(const QObject *o) const;

    QObject *m_root;
    // The objects of each name, and of each name's ASCII letters in lower case.
    mutable Names m_names;
    mutable Names m_lowerCaseNames;
    mutable bool m_stale = true;
    // The objects added under the root since the walk; past a bound only that there were more.
    mutable QVector<QPointer<QObject>> m_added;
    mutable bool m_addedOverflow = false;
};

// A component of a window by its name and type, as window->findChild finds it; null while
// it does not exist or without a window.
template <typename T> T *component(const QObject *window, const QString &name)
{
    return window ? TComponentIndex::Of(window).Find<T>(name) : nullptr;
}
template <typename T> T *component(const QObject *window, const char *name)
{
    return component<T>(window, QString::fromLatin1(name));
}

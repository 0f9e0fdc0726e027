#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVector>

// Finds the components of a window by name as QObject::findChild and findChildren find them,
// without walking the window's thousands of objects at every look-up: the names are gathered
// in one walk and kept until an object is added anywhere or one is removed (the application
// sends every such change through its event filters). Components of other concerns that do
// not exist yet are looked for again after each such change. Components are named as they
// are made: one renamed later is found under its new name after the next such change, or
// once its old name has been looked up.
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
        for (const QPointer<QObject> &o : entry(name).findChildOrder) {
            if (T *t = qobject_cast<T *>(o.data()))
                return t;
        }
        return nullptr;
    }
    // The first object of the name in the order root->findChildren gives them.
    QObject *FirstInChildrenOrder(const QString &name) const;
    // The same with the name compared without regard to case.
    QObject *FirstInChildrenOrderIgnoringCase(const QString &name) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit TComponentIndex(QObject *root);

    struct Entry
    {
        QVector<QPointer<QObject>> findChildOrder;
        QPointer<QObject> firstInChildrenOrder;
    };
    const Entry &entry(const QString &name) const;
    void gather() const;

    QObject *m_root;
    mutable QHash<QString, Entry> m_names;
    // By the names' ASCII letters in lower case: the first object in findChildren's order.
    mutable QHash<QString, QPointer<QObject>> m_lowerCaseNames;
    mutable bool m_stale = true;
};

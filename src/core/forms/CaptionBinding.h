#pragma once

#include "core/CaptionTable.h"

#include <QHash>
#include <QList>
#include <QString>

class QObject;
class QWidget;

// The caption table's view of the program's windows: a target "Window.Component" is the
// object of that name inside the window of that name. Components that do not exist are
// passed over, so rows for controls still to come cost nothing.
class TCaptionBinding
{
public:
    explicit TCaptionBinding(const QList<QWidget *> &windows);

    QObject *find(const QString &target) const;
    bool hasWindow(const QString &name) const { return m_windows.contains(name); }
    // The present text of a component; empty when it does not exist.
    QString current(const QString &target, const QString &property) const;
    // Sets every text whose component exists; returns how many were set.
    int apply(const QList<TCaptionAssignment> &assignments) const;

    // One text of an object by the table's property names.
    static void SetText(QObject *object, const QString &property, const QString &value);
    static QString Text(const QObject *object, const QString &property);

private:
    QHash<QString, QWidget *> m_windows;
};

// The spare text a component keeps in its help keyword.
QString HelpKeyword(const QObject *object);

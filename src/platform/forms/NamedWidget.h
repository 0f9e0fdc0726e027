#pragma once

#include <QString>
#include <QWidget>
#include <utility>

// Creates a child widget under the component name the rest of the program finds it by.
template <typename T, typename... Args>
T *NewNamed(QWidget *parent, const char *name, Args &&...args)
{
    T *w = new T(std::forward<Args>(args)..., parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

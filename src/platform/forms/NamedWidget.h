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

// A control a tool bar takes in (addWidget, insertWidget), made without a parent: the bar
// first takes a control out of the window it is in, and that walks the window's whole focus
// chain. The bar's taking it in gives it its parent and its place in the chain.
template <typename T, typename... Args> T *NewToolBarControl(const char *name, Args &&...args)
{
    return NewNamed<T>(nullptr, name, std::forward<Args>(args)...);
}

/*
 * Connects a settings value to the live control that holds it. A control is first found by its
 * object name within a window, then wrapped in a pair of closures that read and write its state as
 * a QVariant of the requested kind. The closures watch the control through a guarded pointer, so
 * they may be kept longer than the control lives. A control that doesn't suit the kind gives an
 * empty pair, which callers can test as a bool.
 */
#include "core/forms/SettingTargets.h"

#include "platform/forms/ComponentIndex.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSpinBox>
#include <QTabWidget>

using SettingsCatalogue::Kind;

QObject *SettingTargets::FindComponent(QObject *window, const QString &name)
{
    if (!window || name.isEmpty())
        return nullptr;
    // The window is compared before its descendants, so it wins when one of them has the same
    // name.
    if (window->objectName().compare(name, Qt::CaseInsensitive) == 0)
        return window;
    return TComponentIndex::Of(window).FirstInChildrenOrderIgnoringCase(name);
}

namespace {
template <typename T, typename Get, typename Set> SettingAccess access(T *object, Get get, Set set)
{
    // Both closures hold their own QPointer, which turns null when the object is destroyed. From
    // then on reading gives an invalid QVariant and writing does nothing.
    QPointer<T> p(object);
    return SettingAccess{[p, get]() { return p ? QVariant(get(p.data())) : QVariant(); },
                         [p, set](const QVariant &v) {
                             if (p)
                                 set(p.data(), v);
                         }};
}
} // namespace

SettingAccess SettingTargets::ControlAccess(QObject *control, Kind kind)
{
    switch (kind) {
    case Kind::Boolean:
        if (auto *b = qobject_cast<QAbstractButton *>(control))
            return access(
                b, [](QAbstractButton *w) { return w->isChecked(); },
                [](QAbstractButton *w, const QVariant &v) { w->setChecked(v.toBool()); });
        if (auto *a = qobject_cast<QAction *>(control))
            return access(
                a, [](QAction *w) { return w->isChecked(); },
                [](QAction *w, const QVariant &v) { w->setChecked(v.toBool()); });
        break;
    case Kind::Integer:
        // A spin box or slider limits a written number to its own range, so reading it back can
        // give another value. Text that is no number arrives as 0.
        if (auto *s = qobject_cast<QSpinBox *>(control))
            return access(
                s, [](QSpinBox *w) { return w->value(); },
                [](QSpinBox *w, const QVariant &v) { w->setValue(v.toInt()); });
        if (auto *s = qobject_cast<QAbstractSlider *>(control))
            return access(
                s, [](QAbstractSlider *w) { return w->value(); },
                [](QAbstractSlider *w, const QVariant &v) { w->setValue(v.toInt()); });
        // A combo box serves two kinds: here by item index, with -1 for no selection, and under
        // String by its text.
        if (auto *c = qobject_cast<QComboBox *>(control))
            return access(
                c, [](QComboBox *w) { return w->currentIndex(); },
                [](QComboBox *w, const QVariant &v) { w->setCurrentIndex(v.toInt()); });
        if (auto *t = qobject_cast<QTabWidget *>(control))
            return access(
                t, [](QTabWidget *w) { return w->currentIndex(); },
                [](QTabWidget *w, const QVariant &v) { w->setCurrentIndex(v.toInt()); });
        break;
    case Kind::String:
        if (auto *e = qobject_cast<QLineEdit *>(control))
            return access(
                e, [](QLineEdit *w) { return w->text(); },
                [](QLineEdit *w, const QVariant &v) { w->setText(v.toString()); });
        if (auto *l = qobject_cast<QLabel *>(control))
            return access(
                l, [](QLabel *w) { return w->text(); },
                [](QLabel *w, const QVariant &v) { w->setText(v.toString()); });
        // In a combo box that is not editable, setCurrentText selects the item with that text and
        // leaves the selection alone when there is none.
        if (auto *c = qobject_cast<QComboBox *>(control))
            return access(
                c, [](QComboBox *w) { return w->currentText(); },
                [](QComboBox *w, const QVariant &v) { w->setCurrentText(v.toString()); });
        break;
    case Kind::Date:
    case Kind::Stream:
        break;
    }
    // Reached by a control of the wrong class as well as by Date and Stream; both functions are
    // empty, so the result tests false.
    return {};
}

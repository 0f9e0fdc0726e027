#pragma once

#include "core/SettingsCatalogue.h"

#include <QVariant>
#include <functional>

class QObject;

// Reading and writing the control or field a settings value belongs to.
struct SettingAccess
{
    std::function<QVariant()> get;
    std::function<void(const QVariant &)> set;
    explicit operator bool() const { return bool(get); }
};

namespace SettingTargets {

// The object of a window (itself or one of its descendants, widgets and actions alike)
// with that object name, compared without case; null when there is none.
QObject *FindComponent(QObject *window, const QString &name);

// The state of a control as a value of the kind: the check mark of a button or an action
// (Boolean), the value of a spin box or slider, the item index of a combo box or the
// current tab (Integer), the text of an edit, label or combo box (String). Empty when the
// control has no such state.
SettingAccess ControlAccess(QObject *control, SettingsCatalogue::Kind kind);

} // namespace SettingTargets

/*
 * Reads and writes the texts of windows and their components by names taken from the caption
 * table. A target is resolved by find, first to a window and then to a component in it; SetText or
 * Text then picks the setter or getter from the property name and the object's class. The two
 * sides mirror each other, so a property or class added to one needs its counterpart in the other.
 * The binding keeps plain pointers and owns no window, so the windows must still exist when it is
 * used.
 */
#include "core/forms/CaptionBinding.h"

#include "platform/forms/ComponentIndex.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QWidget>

namespace {

const char *const kHelpKeyword = "HelpKeyword";

// The column of "column<N>" or "columnhint<N>", -1 for other properties.
int columnOf(const QString &property, bool &hint)
{
    // The longer prefix is tested first because "columnhint" also begins with "column". "column3"
    // is read from position 6 and "columnhint3" from position 10, both giving 3; a bare "column"
    // has no number and gives -1.
    hint = property.startsWith(u"columnhint");
    if (!hint && !property.startsWith(u"column"))
        return -1;
    bool ok = false;
    const int n = QStringView(property).mid(hint ? 10 : 6).toInt(&ok);
    return ok ? n : -1;
}

void setHeader(QObject *object, int column, bool hint, const QString &value)
{
    // An object that is no item view, a view without a model and a column past the end are passed
    // over silently. The caller has already ruled out negative columns.
    auto *view = qobject_cast<QAbstractItemView *>(object);
    QAbstractItemModel *model = view ? view->model() : nullptr;
    if (model && column < model->columnCount())
        model->setHeaderData(column, Qt::Horizontal, value,
                             hint ? Qt::ToolTipRole : Qt::DisplayRole);
}

QString header(const QObject *object, int column, bool hint)
{
    const auto *view = qobject_cast<const QAbstractItemView *>(object);
    const QAbstractItemModel *model = view ? view->model() : nullptr;
    if (!model || column >= model->columnCount())
        return QString();
    return model->headerData(column, Qt::Horizontal, hint ? Qt::ToolTipRole : Qt::DisplayRole)
        .toString();
}

void setCaption(QObject *object, const QString &value)
{
    // The order matters: menus, buttons, labels and group boxes are widgets too, and a menu is
    // also a window, so they must be tested before the window title. What remains is tried by its
    // declared "text" and then "title" property; an object with neither is left alone.
    if (auto *action = qobject_cast<QAction *>(object))
        action->setText(value);
    else if (auto *menu = qobject_cast<QMenu *>(object))
        menu->setTitle(value);
    else if (auto *button = qobject_cast<QAbstractButton *>(object))
        button->setText(value);
    else if (auto *label = qobject_cast<QLabel *>(object))
        label->setText(value);
    else if (auto *group = qobject_cast<QGroupBox *>(object))
        group->setTitle(value);
    else if (auto *widget = qobject_cast<QWidget *>(object); widget && widget->isWindow())
        widget->setWindowTitle(value);
    else if (object->metaObject()->indexOfProperty("text") >= 0)
        object->setProperty("text", value);
    else if (object->metaObject()->indexOfProperty("title") >= 0)
        object->setProperty("title", value);
}

QString caption(const QObject *object)
{
    // Follows the same order as setCaption, so that a text is read from the place it was written
    // to.
    if (const auto *action = qobject_cast<const QAction *>(object))
        return action->text();
    if (const auto *menu = qobject_cast<const QMenu *>(object))
        return menu->title();
    if (const auto *button = qobject_cast<const QAbstractButton *>(object))
        return button->text();
    if (const auto *label = qobject_cast<const QLabel *>(object))
        return label->text();
    if (const auto *group = qobject_cast<const QGroupBox *>(object))
        return group->title();
    if (const auto *widget = qobject_cast<const QWidget *>(object); widget && widget->isWindow())
        return widget->windowTitle();
    if (object->metaObject()->indexOfProperty("text") >= 0)
        return object->property("text").toString();
    // An object without this property yields an invalid value, which becomes an empty string.
    return object->property("title").toString();
}

} // namespace

TCaptionBinding::TCaptionBinding(const QList<QWidget *> &windows)
{
    for (QWidget *w : windows) {
        // Null and nameless windows are left out, as no target could name them. Of two windows
        // with the same name, the later one replaces the earlier.
        if (w && !w->objectName().isEmpty())
            m_windows.insert(w->objectName(), w);
    }
}

QObject *TCaptionBinding::find(const QString &target) const
{
    const QString windowName = TCaptionTable::WindowOf(target);
    QWidget *window = m_windows.value(windowName);
    if (!window)
        return nullptr;
    const QString component = TCaptionTable::ComponentOf(target);
    // A target without a component means the window itself, for example for its title.
    if (component.isEmpty())
        return window;
    // The window's index lives with it, so a switch after the first walks no window again.
    return TComponentIndex::Of(window).FirstInChildrenOrder(component);
}

QString TCaptionBinding::current(const QString &target, const QString &property) const
{
    const QObject *object = find(target);
    return object ? Text(object, property) : QString();
}

int TCaptionBinding::apply(const QList<TCaptionAssignment> &assignments) const
{
    int set = 0;
    for (const TCaptionAssignment &a : assignments) {
        if (QObject *object = find(a.target)) {
            SetText(object, a.property, a.value);
            // Counts the components found, including those whose property SetText passes over.
            ++set;
        }
    }
    return set;
}

void TCaptionBinding::SetText(QObject *object, const QString &property, const QString &value)
{
    if (property == u"caption") {
        setCaption(object, value);
    } else if (property == u"hint") {
        // Straight to the setter: a write by property name looks the property up each time.
        if (auto *widget = qobject_cast<QWidget *>(object))
            widget->setToolTip(value);
        else if (auto *action = qobject_cast<QAction *>(object))
            action->setToolTip(value);
        else
            object->setProperty("toolTip", value);
    } else if (property == u"texthint") {
        // The check is needed because setProperty on an undeclared name would silently add a
        // dynamic property instead of showing a text.
        if (object->metaObject()->indexOfProperty("placeholderText") >= 0)
            object->setProperty("placeholderText", value);
    } else if (property == u"HelpKeyword") {
        // Not checked as above: where the class declares no such property, a dynamic one is
        // created, and HelpKeyword reads it back by the same name.
        object->setProperty(kHelpKeyword, value);
    } else {
        // Any other name is tried as a column property; an unknown one gives -1 and changes
        // nothing.
        bool hint = false;
        const int column = columnOf(property, hint);
        if (column >= 0)
            setHeader(object, column, hint, value);
    }
}

QString TCaptionBinding::Text(const QObject *object, const QString &property)
{
    if (property == u"caption")
        return caption(object);
    if (property == u"hint")
        return object->property("toolTip").toString();
    if (property == u"texthint")
        return object->property("placeholderText").toString();
    if (property == u"HelpKeyword")
        return HelpKeyword(object);
    bool hint = false;
    const int column = columnOf(property, hint);
    return column >= 0 ? header(object, column, hint) : QString();
}

QString HelpKeyword(const QObject *object)
{
    return object ? object->property(kHelpKeyword).toString() : QString();
}

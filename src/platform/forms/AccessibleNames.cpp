#include "platform/forms/AccessibleNames.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTabBar>
#include <algorithm>

namespace {

const char *const kGiven = "accessibleNameFromCaption";

// The parts of composite controls (a combo box's edit field, a spin box's, the buttons in
// an edit field or a tab strip, a view's header and scroll bars) are named by Qt.
bool isPartOfAnother(const QWidget *w)
{
    if (w->objectName().startsWith(QLatin1String("qt_")))
        return true;
    const QWidget *parent = w->parentWidget();
    return qobject_cast<const QScrollBar *>(w) || qobject_cast<const QComboBox *>(parent) ||
           qobject_cast<const QAbstractSpinBox *>(parent) ||
           qobject_cast<const QLineEdit *>(parent) || qobject_cast<const QTabBar *>(parent) ||
           qobject_cast<const QAbstractItemView *>(parent);
}

bool isControl(const QWidget *w)
{
    return qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QLineEdit *>(w) ||
           qobject_cast<const QComboBox *>(w) || qobject_cast<const QAbstractSpinBox *>(w) ||
           qobject_cast<const QAbstractSlider *>(w) || qobject_cast<const QAbstractItemView *>(w);
}

QString withoutAccelerator(QString text)
{
    text.replace(QLatin1String("&&"), QLatin1String("\x01"));
    text.remove(u'&');
    text.replace(u'\x01', u'&');
    return text.simplified();
}

// A caption of signs only (an arrow, a gear) says nothing when read out.
bool saysSomething(const QString &text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetterOrNumber(); });
}

QString captionOf(const QWidget *w, const QHash<const QWidget *, QString> &buddies)
{
    QString caption = buddies.value(w);
    if (const auto *b = qobject_cast<const QAbstractButton *>(w))
        caption = withoutAccelerator(b->text());
    else if (const auto *g = qobject_cast<const QGroupBox *>(w))
        caption = withoutAccelerator(g->title());
    return saysSomething(caption) ? caption : QString();
}

} // namespace

namespace AccessibleNames {

void Apply(QWidget *window)
{
    if (!window)
        return;
    const QList<QWidget *> widgets = window->findChildren<QWidget *>();
    QHash<const QWidget *, QString> buddies;
    for (const QWidget *w : widgets) {
        if (const auto *label = qobject_cast<const QLabel *>(w); label && label->buddy())
            buddies.insert(label->buddy(), withoutAccelerator(label->text()));
    }
    for (QWidget *w : widgets) {
        if (!isControl(w) || isPartOfAnother(w))
            continue;
        if (!w->accessibleName().isEmpty() && !w->property(kGiven).toBool())
            continue; // named by its own code
        QString name = captionOf(w, buddies);
        if (name.isEmpty())
            name = withoutAccelerator(w->toolTip());
        if (name.isEmpty())
            if (const auto *edit = qobject_cast<const QLineEdit *>(w))
                name = edit->placeholderText();
        if (name.isEmpty())
            continue;
        w->setAccessibleName(name);
        w->setProperty(kGiven, true);
    }
}

} // namespace AccessibleNames

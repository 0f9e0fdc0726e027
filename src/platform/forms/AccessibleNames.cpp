#include "platform/forms/AccessibleNames.h"

#include "platform/forms/ShownTextLabels.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QSet>
#include <QTabBar>
#include <algorithm>

namespace {

const char *const kGiven = "accessibleNameGiven";
const char *const kFallback = "accessibleNameFallback";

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

// The labels of a window by the control they are the buddy of, the first one in
// findChildren's order where several name the same control.
using BuddyLabels = QHash<const QWidget *, const QLabel *>;

// Every label given a buddy, by its buddy: by SetBuddy, or seen by a naming pass. It spares
// a walk over a control's window each time the control is shown.
QHash<const QWidget *, QList<QPointer<const QLabel>>> &knownBuddyLabels()
{
    static QHash<const QWidget *, QList<QPointer<const QLabel>>> labels;
    return labels;
}

void rememberBuddyLabel(const QLabel *label, const QWidget *buddy)
{
    QList<QPointer<const QLabel>> &labels = knownBuddyLabels()[buddy];
    labels.removeIf([](const QPointer<const QLabel> &l) { return l.isNull(); });
    if (!labels.contains(label))
        labels.append(label);
}

// The labels among a window's widgets (in findChildren's order).
BuddyLabels buddyLabelsOf(const QList<QWidget *> &widgets)
{
    BuddyLabels labels;
    for (const QWidget *w : widgets) {
        const auto *label = qobject_cast<const QLabel *>(w);
        if (!label)
            continue;
        if (const QWidget *buddy = label->buddy()) {
            rememberBuddyLabel(label, buddy);
            if (!labels.contains(buddy))
                labels.insert(buddy, label);
        }
    }
    return labels;
}

bool isInside(const QWidget *w, const QWidget *ancestor)
{
    for (; w; w = w->parentWidget()) {
        if (w == ancestor)
            return true;
    }
    return false;
}

// The label whose buddy the control is (Qt reads its text out for the control): the first
// one in the control's window, as a walk over that window finds it.
const QLabel *buddyLabel(const QWidget *w, const BuddyLabels *labels)
{
    if (labels)
        return labels->value(w);
    const QWidget *window = w->window();
    const QLabel *found = nullptr;
    int count = 0;
    if (const auto known = knownBuddyLabels().constFind(w); known != knownBuddyLabels().cend()) {
        for (const QPointer<const QLabel> &label : *known) {
            if (label && label->buddy() == w && isInside(label, window)) {
                found = label;
                ++count;
            }
        }
    }
    if (count <= 1)
        return found;
    // Several name it: the walk's order decides.
    for (const QLabel *label : window->findChildren<QLabel *>()) {
        if (label->buddy() == w)
            return label;
    }
    return nullptr;
}

// The name the control needs set; empty where Qt reads out its caption itself. The labels
// of the control's window, when given, spare a walk over the window per control.
QString derivedName(const QWidget *w, bool &qtReadsCaption, const BuddyLabels *labels)
{
    qtReadsCaption = false;
    if (const auto *b = qobject_cast<const QAbstractButton *>(w)) {
        if (saysSomething(withoutAccelerator(b->text()))) {
            qtReadsCaption = true;
            return QString();
        }
    } else if (!qobject_cast<const QAbstractItemView *>(w)) {
        // Qt reads a label out only beside its buddy, not from another panel.
        if (const QLabel *label = buddyLabel(w, labels)) {
            const QString caption = withoutAccelerator(label->text());
            if (saysSomething(caption))
                return caption;
        }
    }
    if (const QString hint = withoutAccelerator(w->toolTip()); !hint.isEmpty())
        return hint;
    if (const auto *edit = qobject_cast<const QLineEdit *>(w);
        edit && !edit->placeholderText().isEmpty())
        return edit->placeholderText();
    return w->property(kFallback).toString();
}

void name(QWidget *w, const BuddyLabels *labels = nullptr)
{
    const bool given = w->property(kGiven).toBool();
    if (!given && !w->accessibleName().isEmpty())
        return; // named by its own code
    bool qtReadsCaption = false;
    const QString n = derivedName(w, qtReadsCaption, labels);
    // Each change is sent to the screen reader: set only what differs.
    if (qtReadsCaption || !n.isEmpty()) {
        if (w->accessibleName() != n)
            w->setAccessibleName(n);
        if (!given)
            w->setProperty(kGiven, true);
    }
}

// The controls whose names follow their hints and their showing.
QSet<const QObject *> &watchedControls()
{
    static QSet<const QObject *> controls;
    return controls;
}

// Names its control again when the control's hint changes or it is shown (a caption that
// came while it was hidden). It lives as long as the control and marks it as watched.
class NameKeeper : public QObject
{
public:
    explicit NameKeeper(QWidget *control) : QObject(control), m_control(control)
    {
        watchedControls().insert(control);
        control->installEventFilter(this);
    }
    ~NameKeeper() override { watchedControls().remove(m_control); }

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::ToolTipChange || e->type() == QEvent::ShowToParent)
            name(m_control);
        return false;
    }

private:
    QWidget *m_control;
};

} // namespace

namespace AccessibleNames {

void Apply(QWidget *window)
{
    ShownTextLabels::Install();
    if (!window)
        return;
    const QList<QWidget *> widgets = window->findChildren<QWidget *>();
    // A control's buddy label lies in its own window, which is this one unless the control
    // is inside a child window of its own; the walk also makes every label with a buddy
    // known for the names given later.
    const BuddyLabels labels = buddyLabelsOf(widgets);
    for (QWidget *w : widgets) {
        if (!isControl(w) || isPartOfAnother(w))
            continue;
        name(w, w->window() == window ? &labels : nullptr);
        if (!watchedControls().contains(w))
            new NameKeeper(w);
    }
}

QString Readable(const QString &caption, const QString &hint)
{
    const QString text = withoutAccelerator(caption);
    if (saysSomething(text))
        return text;
    const QString h = withoutAccelerator(hint);
    return h.isEmpty() ? text : h;
}

void SetBuddy(QLabel *label, QWidget *buddy)
{
    label->setBuddy(buddy);
    if (buddy)
        rememberBuddyLabel(label, buddy);
}

void SetFallback(QWidget *control, const QString &fallback)
{
    control->setProperty(kFallback, fallback);
    name(control);
}

void SetFallbackBeforeApply(QWidget *control, const QString &fallback)
{
    control->setProperty(kFallback, fallback);
    // Apply names only the controls it walks; any other is named here as by SetFallback.
    if (!isControl(control) || isPartOfAnother(control))
        name(control);
}

} // namespace AccessibleNames

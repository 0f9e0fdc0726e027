// What a screen reader gets from the two windows: a name that says something for every
// control, the article that is shown and the row counter as text, and the entries of the
// history list while it is open.
#include "MainFormFixture.h"
#include "core/CatalogueTables.h"
#include "core/forms/PopupForm.h"
#include "core/forms/ResultFilters.h"
#include "core/forms/SearchHistoryMenu.h"
#include "core/forms/SearchSection.h"
#include "core/forms/SettingsDLG.h"
#include "core/forms/UnitPopupMenu.h"
#include "partslist/forms/UnitPartsList.h"
#include "platform/forms/AccessibleNames.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTabBar>
#include <QToolButton>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace {

// Controls whose spoken name is as it should be, though the checks below flag it.
const QSet<QString> kExceptions = {
    QStringLiteral("QuickAddButton"), // its caption is the program text, one word
    QStringLiteral("ToolButton4"),    // the hidden divider between the CAD-interface buttons
};

// Tells by type whether a widget is something the user operates. qobject_cast also accepts
// subclasses, so the program's own button and field classes count, while a plain QLabel does not
// and has its own tests below.
bool isControl(const QWidget *w)
{
    return qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QLineEdit *>(w) ||
           qobject_cast<const QComboBox *>(w) || qobject_cast<const QAbstractSpinBox *>(w) ||
           qobject_cast<const QAbstractSlider *>(w) || qobject_cast<const QAbstractItemView *>(w);
}

// Parts that Qt makes and names itself (a combo box's field, a view's scroll bars).
bool madeByQt(const QWidget *w)
{
    const QWidget *p = w->parentWidget();
    // Only the direct parent is looked at. A top-level window has none, and qobject_cast turns a
    // null pointer into null, so that case needs no check of its own.
    return w->objectName().startsWith(QLatin1String("qt_")) ||
           qobject_cast<const QScrollBar *>(w) || qobject_cast<const QComboBox *>(p) ||
           qobject_cast<const QAbstractSpinBox *>(p) || qobject_cast<const QLineEdit *>(p) ||
           qobject_cast<const QAbstractItemView *>(p);
}

// Asks Qt for the text as a screen reader would. An object without an accessible interface gives
// an empty string, which fault() then reports as "no name".
QString spoken(QObject *o, QAccessible::Text t = QAccessible::Name)
{
    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(o);
    return a ? a->text(t).trimmed() : QString();
}

// Why a name says nothing to a listener, or empty when it is fine.
QString fault(const QWidget *w, const QString &name)
{
    // Matches one unbroken word with a capital and a small letter somewhere after its first
    // letter: "SearchHistory" is flagged, while "Search", "OK" and "Part number" pass.
    static const QRegularExpression identifier(
        QStringLiteral("^[A-Za-z]+[A-Z][a-z]+[A-Za-z0-9]*$"));
    // The empty name has to be handled first: none_of is true for an empty range, so it would
    // otherwise be reported as "signs only".
    if (name.isEmpty())
        return QStringLiteral("no name");
    if (name == w->objectName())
        return QStringLiteral("its object name");
    // A single letter or digit is enough to pass, so "..." is flagged and "+1" is not.
    if (std::none_of(name.begin(), name.end(), [](QChar c) { return c.isLetterOrNumber(); }))
        return QStringLiteral("signs only");
    if (identifier.match(name).hasMatch())
        return QStringLiteral("an identifier");
    return QString();
}

// What a screen reader is told while it listens: each change event with the value it carries.
struct Announcement
{
    // Used only to compare addresses with a label; it does not own the object.
    QObject *Object;
    QAccessible::Event Type;
    QString Value;
};

// Records accessibility events from its construction to its destruction. Qt takes a plain function
// pointer as handler, so the record is static and one listener at a time can be in use.
class Listener
{
public:
    Listener()
    {
        // Emptied before the handler goes in, so that events from an earlier listener are not
        // counted.
        heard().clear();
        QAccessible::installUpdateHandler(&hear);
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
    }
    ~Listener()
    {
        // Undone in reverse order, so that later tests run without the handler and with
        // accessibility inactive again.
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(false);
        QAccessible::installUpdateHandler(nullptr);
    }
    // A copy would remove the handler in its destructor while the first listener still relies on
    // it.
    Listener(const Listener &) = delete;
    Listener &operator=(const Listener &) = delete;

    static std::vector<Announcement> &heard()
    {
        static std::vector<Announcement> all;
        return all;
    }

private:
    static void hear(QAccessibleEvent *e)
    {
        // The value is copied out here because the event may be gone after this call. Other event
        // types carry no value and are stored with an empty string.
        QString value;
        if (e->type() == QAccessible::ValueChanged)
            value = static_cast<QAccessibleValueChangeEvent *>(e)->value().toString();
        heard().push_back({e->object(), e->type(), value});
    }
};

class ScreenReader : public MainFormFixture
{
protected:
    QByteArray windowsLanguage() const override { return "ENG"; }
    bool startupWindows() const override { return true; }

    TMainForm &startWithArticle()
    {
        create();
        Settings->ProductRangeButton(2)->setChecked(true);
        form->FormActivate();
        return *form;
    }

    // Every control of `window` whose spoken name says nothing, with the reason.
    static QStringList unreadable(QWidget *window)
    {
        QStringList out;
        for (QWidget *w : window->findChildren<QWidget *>()) {
            // Comparing window() leaves out dialogs that are children of this window but windows
            // in their own right.
            if (!isControl(w) || madeByQt(w) || w->window() != window ||
                kExceptions.contains(w->objectName()))
                continue;
            const QString name = spoken(w);
            if (const QString why = fault(w, name); !why.isEmpty())
                out << QStringLiteral("%1 (%2) \"%3\": %4")
                           .arg(w->objectName().isEmpty() ? QStringLiteral("?") : w->objectName(),
                                QString::fromLatin1(w->metaObject()->className()), name, why);
        }
        return out;
    }
};

} // namespace

TEST_F(ScreenReader, EveryControlOfBothWindowsIsReadOutByAName)
{
    startWithArticle();
    for (QWidget *window :
         {static_cast<QWidget *>(form.get()), static_cast<QWidget *>(PartListForm)}) {
        SCOPED_TRACE(window->objectName().toStdString());
        const QStringList faults = unreadable(window);
        // EXPECT instead of ASSERT lets the second window be checked even when the first has
        // faults.
        EXPECT_TRUE(faults.isEmpty()) << qPrintable(faults.join(QStringLiteral("\n")));
    }
}

TEST_F(ScreenReader, TheShownArticleAndTheCounterAreReadAsText)
{
    TMainForm &f = startWithArticle();
    const QString article = f.FTables->FPartNoTable.Strings(5);
    ASSERT_TRUE(f.Search().SearchProduct(article, true));
    for (QLabel *label :
         {f.LabelPartNo, f.LabelTypeCode, f.LabelDESCRIPTION, f.Filters().NoOfItemsInProductList}) {
        SCOPED_TRACE(label->objectName().toStdString());
        // Without this an empty caption would equal an empty description and value, and the
        // comparisons below would prove nothing.
        ASSERT_FALSE(label->text().trimmed().isEmpty());
        EXPECT_FALSE(spoken(label).isEmpty()); // its caption
        // The article's text is expected as description and as value, since the name is taken by
        // the fixed caption.
        EXPECT_EQ(spoken(label, QAccessible::Description), label->text().trimmed());
        EXPECT_EQ(spoken(label, QAccessible::Value), label->text().trimmed());
    }
    EXPECT_EQ(spoken(f.LabelPartNo, QAccessible::Value), article);
    // The next article is read out, not the first one.
    const QString other = f.FTables->FPartNoTable.Strings(9);
    ASSERT_TRUE(f.Search().SearchProduct(other, true));
    EXPECT_EQ(spoken(f.LabelPartNo, QAccessible::Value), other);
}

TEST_F(ScreenReader, AChangedArticleAndCounterAreAnnounced)
{
    TMainForm &f = startWithArticle();
    // The first article is shown before the listener exists, so only the change from entry 5 to
    // entry 9 is heard.
    ASSERT_TRUE(f.Search().SearchProduct(f.FTables->FPartNoTable.Strings(5), true));
    const QList<QLabel *> labels = {f.LabelPartNo, f.LabelTypeCode, f.LabelDESCRIPTION,
                                    f.Filters().NoOfItemsInProductList};
    QStringList before;
    for (QLabel *label : labels)
        before << label->text();

    // Stays alive to the end of the test; told() reads the static record it fills.
    const Listener listener;
    ASSERT_TRUE(QAccessible::isActive());
    ASSERT_TRUE(f.Search().SearchProduct(f.FTables->FPartNoTable.Strings(9), true));
    // Gives the values of one event type for one label in the order they were sent; an empty
    // result means no such event.
    const auto told = [](QObject *o, QAccessible::Event type) {
        std::vector<QString> values;
        for (const Announcement &a : Listener::heard())
            if (a.Object == o && a.Type == type)
                values.push_back(a.Value);
        return values;
    };
    for (qsizetype i = 0; i < labels.size(); ++i) {
        QLabel *label = labels[i];
        SCOPED_TRACE(label->objectName().toStdString());
        const std::vector<QString> values = told(label, QAccessible::ValueChanged);
        // Two articles can share a text, and the counter may stay the same, so the expectation
        // depends on whether this label really changed.
        if (label->text() == before[i]) {
            EXPECT_TRUE(values.empty()); // nothing new, nothing said
            continue;
        }
        ASSERT_FALSE(values.empty());
        // Only the last value counts: a label may be set more than once during a search, but the
        // listener must end up with the text now shown.
        EXPECT_EQ(values.back(), label->text().trimmed());
        EXPECT_FALSE(told(label, QAccessible::DescriptionChanged).empty());
        EXPECT_TRUE(told(label, QAccessible::NameChanged).empty()); // the fixed name stays
    }
    // The part number changes with every other article.
    EXPECT_NE(f.LabelPartNo->text(), before[0]);
}

TEST_F(ScreenReader, TheOpenHistoryListNamesItsEntries)
{
    TMainForm &f = startWithArticle();
    TPopupMenu *menu = f.History().PopupMenuHistory;
    // Two known entries replace whatever the menu held, so the count and texts below are fixed.
    menu->clear();
    for (const char *caption : {"[10:01]   100\tAB-1", "[10:02]   101\tCD-1"})
        menu->addAction(QString::fromLatin1(caption));
    f.History().ButtonHistory->click();
    TPopupForm *popup = nullptr;
    // The click does not hand back the list window, so it is looked up among the top-level
    // widgets; the visibility test skips popups that are not open.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *p = qobject_cast<TPopupForm *>(w); p && p->isVisible())
            popup = p;
    ASSERT_NE(popup, nullptr);
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(popup->List);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->role(), QAccessible::List);
    // Must hold before child(0) and child(1) are used, hence ASSERT.
    ASSERT_EQ(list->childCount(), 2);
    // The tab between part number and type code is expected as two spaces: "100\tAB-1" is read as
    // "100  AB-1".
    EXPECT_EQ(list->child(0)->text(QAccessible::Name), "[10:01]   100  AB-1");
    EXPECT_EQ(list->child(1)->text(QAccessible::Name), "[10:02]   101  CD-1");
    popup->close();
}

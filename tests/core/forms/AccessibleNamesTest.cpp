// Every input control, button and list of the main window can be found by name: its object
// name, and the name a screen reader reads out.
#include "platform/forms/AccessibleNames.h"

#include "MainFormFixture.h"
#include "partslist/forms/UnitPartsList.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTabBar>

namespace {

// Controls that have neither name yet. This list only shrinks.
const char *const kUnnamed[] = {
    "ToolButton4", // the parts-list window's divider between its CAD-interface buttons
};

// Qt's own parts of a control (a combo box's field, a view's header and scroll bars, the
// buttons of a tab strip or an edit field) are named by Qt.
bool partOfAnother(const QWidget *w)
{
    const QWidget *p = w->parentWidget();
    return w->objectName().startsWith(QLatin1String("qt_")) ||
           qobject_cast<const QScrollBar *>(w) || qobject_cast<const QComboBox *>(p) ||
           qobject_cast<const QAbstractSpinBox *>(p) || qobject_cast<const QLineEdit *>(p) ||
           qobject_cast<const QTabBar *>(p) || qobject_cast<const QAbstractItemView *>(p);
}

bool isControl(const QWidget *w)
{
    return qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QLineEdit *>(w) ||
           qobject_cast<const QComboBox *>(w) || qobject_cast<const QAbstractSpinBox *>(w) ||
           qobject_cast<const QAbstractSlider *>(w) || qobject_cast<const QAbstractItemView *>(w);
}

QString spokenName(QWidget *w)
{
    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(w);
    return a ? a->text(QAccessible::Name).trimmed() : QString();
}

class AccessibleNamesTest : public MainFormFixture
{
protected:
    QByteArray windowsLanguage() const override { return "ENG"; }
    void TearDown() override
    {
        delete PartListForm;
        PartListForm = nullptr;
        MainFormFixture::TearDown();
    }
};

TEST_F(AccessibleNamesTest, EveryControlOfTheMainWindowHasBothNames)
{
    // Inside the main window, as at a first start.
    beforeCreate = [](TMainForm &f) { PartListForm = new TPartListForm(f.PartsLists(), &f); };
    TMainForm &f = start();
    QSet<QString> exceptions;
    for (const char *name : kUnnamed)
        exceptions.insert(QString::fromLatin1(name));
    QStringList missing;
    for (QWidget *w : f.findChildren<QWidget *>()) {
        if (!isControl(w) || partOfAnother(w) || w->window() != &f)
            continue;
        const QString name = w->objectName();
        if (exceptions.contains(name))
            continue;
        if (name.isEmpty() || spokenName(w).isEmpty())
            missing.append(QStringLiteral("%1 (%2, in %3)")
                               .arg(name.isEmpty() ? QStringLiteral("?") : name,
                                    QString::fromLatin1(w->metaObject()->className()),
                                    w->parentWidget()->objectName()));
    }
    EXPECT_TRUE(missing.isEmpty()) << "without an object name or an accessible name:\n  "
                                   << qPrintable(missing.join(QStringLiteral("\n  ")));
    // The search field is named after its label, also in another language; a hint that
    // changes renames its control.
    EXPECT_EQ(spokenName(f.EditID1), f.LabelSearchFor->text());
    f.LabelSearchFor->setText(QStringLiteral("Suchen nach")); // as a switch writes it
    ::AccessibleNames::Apply(&f);                             // as the switch ends
    EXPECT_EQ(spokenName(f.EditID1), "Suchen nach");
    f.ProductList->setToolTip(QStringLiteral("Articles"));
    EXPECT_EQ(spokenName(f.ProductList), "Articles");
}

} // namespace

#include "platform/forms/AccessibleNames.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

QLineEdit *edit(QWidget *parent, const char *placeholder)
{
    auto *e = new QLineEdit(parent);
    e->setPlaceholderText(QString::fromLatin1(placeholder));
    return e;
}

QString renamedOnShow(QWidget *control)
{
    control->hide();
    control->show();
    return control->accessibleName();
}

// A control shown after the naming pass is read out by the label that names it now, the
// first of its window where several do, whatever happened to the labels since the pass.
TEST(BuddyLabelNames, AShownControlIsNamedByItsLabelAsItIsNow)
{
    QWidget window;
    auto *panel = new QWidget(&window);
    QLineEdit *a = edit(panel, "a hint");
    QLineEdit *b = edit(panel, "b hint");
    QLineEdit *c = edit(panel, "c hint");
    QLineEdit *d = edit(panel, "d hint");
    auto *labelA = new QLabel(QStringLiteral("&Alpha"), panel);
    AccessibleNames::SetBuddy(labelA, a);
    auto *first = new QLabel(QStringLiteral("First"), panel);
    first->setBuddy(d); // before the pass: found by it
    AccessibleNames::Apply(&window);
    EXPECT_EQ(a->accessibleName(), "Alpha");
    EXPECT_EQ(b->accessibleName(), "b hint");
    EXPECT_EQ(d->accessibleName(), "First");

    // A label given after the pass, and one pointed at another control.
    auto *labelB = new QLabel(QStringLiteral("Beta"), panel);
    AccessibleNames::SetBuddy(labelB, b);
    AccessibleNames::SetBuddy(labelA, c);
    EXPECT_EQ(renamedOnShow(b), "Beta");
    EXPECT_EQ(renamedOnShow(c), "Alpha");
    EXPECT_EQ(renamedOnShow(a), "a hint");

    // A second label for the same control: the first one still names it.
    AccessibleNames::SetBuddy(new QLabel(QStringLiteral("Second"), panel), d);
    EXPECT_EQ(renamedOnShow(d), "First");
    delete first;
    EXPECT_EQ(renamedOnShow(d), "Second");

    // A label that is gone, or in another window, names nothing.
    delete labelB;
    EXPECT_EQ(renamedOnShow(b), "b hint");
    labelA->setParent(nullptr);
    EXPECT_EQ(renamedOnShow(c), "c hint");

    // A panel that becomes a window of its own takes its label along.
    labelA->setParent(panel);
    panel->setParent(nullptr, Qt::Window);
    EXPECT_EQ(renamedOnShow(c), "Alpha");
    delete labelA;
    delete panel;
}

} // namespace

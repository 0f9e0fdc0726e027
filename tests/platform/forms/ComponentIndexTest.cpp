#include "platform/forms/ComponentIndex.h"

#include <QAction>
#include <QLabel>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <utility>
#include <vector>

namespace {

QObject *named(QObject *o, const char *name)
{
    o->setObjectName(QString::fromLatin1(name));
    return o;
}

// The index finds what findChild and findChildren find, also for names that stand twice (a
// deeper one found first by findChildren) and for objects of another type under the name.
TEST(ComponentIndex, FindsAsFindChildAndFindChildrenDo)
{
    QWidget root;
    auto *panel = new QWidget(&root);
    named(new QLabel(panel), "Twice"); // deeper, but first in findChildren's order
    named(new QAction(panel), "Action");
    named(new QLabel(&root), "Twice"); // a child of the root: first for findChild
    named(new QWidget(&root), "Action2");
    named(new QAction(panel), "Action2"); // the only QAction of that name
    // Below the first branch that leads to one, though another stands higher in a later one.
    auto *inner = new QWidget(panel);
    named(new QWidget(inner), "Deep");
    named(new QLabel(inner), "Deep");
    named(new QLabel(panel), "Deep"); // after the deeper ones, but a child where they are not
    auto *second = new QWidget(&root);
    named(new QLabel(second), "Deep");
    named(new QAction(second), "Deep");
    named(new QLabel(new QWidget(second)), "Deep");
    const TComponentIndex &index = TComponentIndex::Of(&root);
    for (const char *name : {"Twice", "Action", "Action2", "Deep", "Missing"}) {
        const QString n = QString::fromLatin1(name);
        EXPECT_EQ(index.Find<QObject>(n), root.findChild<QObject *>(n)) << name;
        EXPECT_EQ(index.Find<QAction>(n), root.findChild<QAction *>(n)) << name;
        EXPECT_EQ(index.Find<QLabel>(n), root.findChild<QLabel *>(n)) << name;
        const QList<QObject *> all = root.findChildren<QObject *>(n);
        EXPECT_EQ(index.FirstInChildrenOrder(n), all.isEmpty() ? nullptr : all.first()) << name;
        QObject *ignoringCase = nullptr;
        for (QObject *o : root.findChildren<QObject *>()) {
            if (!ignoringCase && o->objectName().compare(n, Qt::CaseInsensitive) == 0)
                ignoringCase = o;
        }
        EXPECT_EQ(index.FirstInChildrenOrderIgnoringCase(n), ignoringCase) << name;
    }
    EXPECT_NE(index.Find<QObject>(QStringLiteral("Twice")),
              index.FirstInChildrenOrder(QStringLiteral("Twice")));
}

// Components that come later, go, or are renamed are found as they stand at the look-up.
TEST(ComponentIndex, FollowsComponentsThatComeAndGo)
{
    QWidget root;
    const TComponentIndex &index = TComponentIndex::Of(&root);
    EXPECT_EQ(index.Find<QObject>(QStringLiteral("Later")), nullptr);
    auto *panel = new QWidget(&root);
    QObject *later = named(new QAction(panel), "Later");
    EXPECT_EQ(index.Find<QAction>(QStringLiteral("Later")), later);
    later->setObjectName(QStringLiteral("Renamed"));
    EXPECT_EQ(index.Find<QObject>(QStringLiteral("Later")), nullptr);
    EXPECT_EQ(index.Find<QObject>(QStringLiteral("Renamed")), later);
    // A second component of a found name, added where findChild meets it first, is the one
    // found from then on.
    QObject *ahead = named(new QAction(&root), "Renamed");
    EXPECT_EQ(index.Find<QAction>(QStringLiteral("Renamed")), ahead);
    EXPECT_EQ(index.FirstInChildrenOrderIgnoringCase(QStringLiteral("RENAMED")), later);
    delete ahead;
    delete panel;
    EXPECT_EQ(index.Find<QObject>(QStringLiteral("Renamed")), nullptr);
    // Another window has an index of its own.
    QWidget other;
    named(new QWidget(&other), "Later");
    EXPECT_EQ(index.Find<QObject>(QStringLiteral("Later")), nullptr);
    EXPECT_NE(TComponentIndex::Of(&other).Find<QObject>(QStringLiteral("Later")), nullptr);
}

// Objects that come under the window later are found, also below an object brought in with
// its children, and however many came since the last look-up.
TEST(ComponentIndex, FindsWhatIsBroughtInLater)
{
    QWidget root;
    const TComponentIndex &index = TComponentIndex::Of(&root);
    auto *panel = new QWidget;
    QObject *inside = named(new QLabel(new QWidget(panel)), "Inside");
    EXPECT_EQ(index.Find<QObject>(QStringLiteral("Inside")), nullptr);
    panel->setParent(&root);
    EXPECT_EQ(index.Find<QLabel>(QStringLiteral("Inside")), inside);
    EXPECT_EQ(index.FirstInChildrenOrderIgnoringCase(QStringLiteral("INSIDE")), inside);

    QObject *last = nullptr;
    for (int i = 0; i < 600; ++i)
        last = new QObject(&root);
    named(last, "Last");
    EXPECT_EQ(index.FirstInChildrenOrder(QStringLiteral("Last")), last);
    EXPECT_EQ(index.Find<QObject>(QStringLiteral("Nobody")), nullptr);
    EXPECT_EQ(index.Find<QLabel>(QStringLiteral("Inside")), inside);
}

// After each change to the window, every look-up answers as findChild and findChildren do:
// names that several components share gaining one ahead of or behind the found one, objects
// moved within the window or out of it, destroyed, or brought in with their children.
TEST(ComponentIndex, AnswersAsFindChildAfterEachChange)
{
    QWidget root;
    auto *left = new QWidget(&root);
    auto *right = new QWidget(&root);
    named(new QLabel(right), "Shared");
    QObject *solo = named(new QAction(left), "Solo");
    QPointer<QLabel> kept;
    const std::vector<std::pair<const char *, std::function<void()>>> changes = {
        {"none", [] {}},
        {"shared ahead, deeper", [&] { named(new QLabel(new QWidget(left)), "shared"); }},
        {"shared behind", [&] { named(new QAction(right), "Shared"); }},
        {"shared as a child of the root",
         [&] {
             kept = new QLabel(&root);
             named(kept, "Shared");
         }},
        {"shared moved ahead", [&] { kept->setParent(left); }},
        {"solo moved to the root", [&] { solo->setParent(&root); }},
        {"moved out", [&] { kept->setParent(nullptr); }},
        {"moved back in", [&] { kept->setParent(right); }},
        {"destroyed", [&] { delete kept.data(); }},
        {"brought in with children",
         [&] {
             auto *panel = new QWidget;
             named(new QLabel(panel), "SHARED");
             named(new QAction(new QWidget(panel)), "Solo");
             panel->setParent(left);
         }},
        {"branch destroyed", [&] { delete left; }},
    };
    const TComponentIndex &index = TComponentIndex::Of(&root);
    for (const auto &[what, change] : changes) {
        change();
        for (const char *name : {"Shared", "shared", "Solo", "Missing"}) {
            const QString n = QString::fromLatin1(name);
            EXPECT_EQ(index.Find<QObject>(n), root.findChild<QObject *>(n)) << what << " " << name;
            EXPECT_EQ(index.Find<QAction>(n), root.findChild<QAction *>(n)) << what << " " << name;
            const QList<QObject *> all = root.findChildren<QObject *>(n);
            EXPECT_EQ(index.FirstInChildrenOrder(n), all.isEmpty() ? nullptr : all.first())
                << what << " " << name;
            QObject *ignoringCase = nullptr;
            for (QObject *o : root.findChildren<QObject *>()) {
                if (!ignoringCase && o->objectName().compare(n, Qt::CaseInsensitive) == 0)
                    ignoringCase = o;
            }
            EXPECT_EQ(index.FirstInChildrenOrderIgnoringCase(n), ignoringCase)
                << what << " " << name;
        }
    }
}

} // namespace

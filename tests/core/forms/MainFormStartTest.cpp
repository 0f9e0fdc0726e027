#include "MainFormFixture.h"
#include "app/ProgramStart.h"
#include "app/Splash.h"
#include "core/CatalogueTables.h"
#include "core/ProgramGlobals.h"
#include "core/StartValues.h"
#include "core/forms/FirstActivation.h"
#include "core/forms/FormRefs.h"
#include "core/forms/LanguageSwitch.h"
#include "core/forms/MainForm.h"
#include "core/forms/MainWindowLayout.h"
#include "core/forms/SettingsDLG.h"
#include "partslist/PartsLists.h"
#include "platform/DesignScale.h"
#include "platform/Registry.h"
#include "productinfo/CustomerData.h"

#include <QAction>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

class MainFormStart : public MainFormFixture
{
protected:
    TMainForm &start(const QStringList &arguments = {}) { return create(arguments); }
    void store(const QString &name, int value) { storeInteger(name, value); }
    // As the program makes it: mapped before its content is made. `lists` outlives the form.
    TMainForm &makeAsTheProgram(TPartsLists &lists)
    {
        form.reset();
        RegistryConfig::reset();
        form = std::make_unique<TMainForm>(lists, TMainForm::TContentLater{});
        MainForm = form.get();
        CreateAndShowMainWindow(*form);
        return *form;
    }
};

TEST_F(MainFormStart, LanguageBoxHoldsTheEntriesAndFollowsTheLocale)
{
    TMainForm &f = start();
    ASSERT_EQ(f.LanguageCB->count(), 67);
    EXPECT_EQ(f.LanguageCB->itemText(66), QStringLiteral("EN \u2013 English DE"));
    EXPECT_EQ(f.LanguageCB->currentIndex(), 5); // German, Austria
    EXPECT_EQ(f.Language().FRegionIndex, 3);
    EXPECT_TRUE(Settings->PR_DACH->isChecked()); // the language's default range
    EXPECT_EQ(Settings->LanguageCB_Settings->count(), 67);
}

TEST_F(MainFormStart, FirstStartStoresAnIdThatTheNextStartReadsBack)
{
    start();
    const QString agent = UserAgentText;
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^Pardex\\d+\\.\\[DEA\\];([0-9A-F]{8})$")).match(agent);
    ASSERT_TRUE(m.hasMatch()) << agent.toStdString();
    start();
    EXPECT_EQ(UserAgentText, agent);
}

TEST_F(MainFormStart, StoredChoicesOverTheLocale)
{
    store(QStringLiteral("ProductRange"), 1);
    start();
    EXPECT_TRUE(Settings->PR_NAM->isChecked()); // 1 reads as North America

    store(QStringLiteral("ProductRange"), 11);
    start();
    EXPECT_TRUE(Settings->WW->isChecked());

    store(QStringLiteral("ProductRange"), 0);
    store(QStringLiteral("OverwriteLanguage2018_03"), 1);
    TMainForm &f = start();
    EXPECT_EQ(f.LanguageCB->currentIndex(), 6); // OverwriteLanguageIndex's default
    EXPECT_TRUE(Settings->WW->isChecked());     // worldwide is then the default range
}

// Values out of range are corrected before use, and the corrected value is saved: a
// language entry that is none of the box's would leave every caption blank at every start.
TEST_F(MainFormStart, OutOfRangeValuesAreCorrectedAndSavedCorrected)
{
    store(QStringLiteral("OverwriteLanguage2018_03"), 1);
    store(QStringLiteral("OverwriteLanguageIndex"), 99);
    store(QStringLiteral("WindowWidth"), 99999);
    store(QStringLiteral("WindowPositionLeft"), -30000); // left of every screen
    TMainForm &f = start();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(f.LanguageCB->currentIndex(), 5); // the locale's entry (German, Austria)
    EXPECT_EQ(Settings->LanguageCB_Settings->currentIndex(), 5);
    EXPECT_FALSE(f.Language().FTexts.FTextDocumentation.isEmpty()); // the captions of a language
    EXPECT_LE(f.width(), screen.width());
    EXPECT_GE(f.x(), screen.left());
    close();
    RegistryConfig::reset();
    TRegistryIniFile ini(key());
    EXPECT_EQ(ini.ReadInteger({}, QStringLiteral("OverwriteLanguageIndex"), -1), 5);
    EXPECT_LE(ini.ReadInteger({}, QStringLiteral("WindowWidth"), -1), screen.width());
    EXPECT_GE(ini.ReadInteger({}, QStringLiteral("WindowPositionLeft"), -1), screen.left());
}

TEST_F(MainFormStart, TreeWidthAboveAThousandFallsBack)
{
    store(QStringLiteral("TreeWidth"), 1200);
    TMainForm &f = start();
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    // The default in design units, laid out in this font; stored again as it was read.
    EXPECT_EQ(f.PanelTree->width(), DesignScale::Px(250));
    close();
    RegistryConfig::reset();
    EXPECT_EQ(TRegistryIniFile(key()).ReadInteger({}, QStringLiteral("TreeWidth"), -1), 250);
}

// The program maps its window halfway through the creation; once activated, the window and
// every part of it are where a window created and then shown puts them.
TEST_F(MainFormStart, AWindowShownDuringItsCreationIsLaidOutAsOneShownAfterIt)
{
    for (const auto &[name, value] : {std::pair{"WindowWidth", 1100},
                                      {"WindowHeight", 760},
                                      {"TreeWidth", 310},
                                      {"PanelSubTop", 170},
                                      {"ColWidth3", 240},
                                      {"PanelPartsListHeight", 260}})
        store(QString::fromLatin1(name), value);
    const auto layoutOf = [](TMainForm &f) {
        f.FormActivate();
        QCoreApplication::processEvents();
        QStringList parts{QStringLiteral("window %1x%2").arg(f.width()).arg(f.height())};
        for (const QWidget *w : f.findChildren<QWidget *>()) {
            if (w->isVisible() && !w->isWindow())
                parts.append(QStringLiteral("%1 %2,%3 %4x%5")
                                 .arg(w->objectName())
                                 .arg(w->x())
                                 .arg(w->y())
                                 .arg(w->width())
                                 .arg(w->height()));
        }
        return parts.join(QLatin1Char('\n')).toStdString();
    };
    TMainForm &created = start();
    created.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&created));
    const std::string expected = layoutOf(created);

    // As the program makes it: mapped before its content is made.
    TPartsLists lists;
    makeAsTheProgram(lists);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    EXPECT_EQ(layoutOf(*form), expected);
    form.reset(); // before the lists it adds to
}

// The program makes the tree and the filter buttons in the fonts of the stored zoom; after the
// first activation every widget has the font that a window made in other fonts and then
// zoomed has, down to which parts of it are its own.
TEST_F(MainFormStart, WidgetsMadeInTheStoredZoomsFontsEndAsZoomedOnes)
{
    const auto fontsOf = [](TMainForm &f) {
        f.FormActivate();
        QStringList parts;
        for (const QWidget *w : f.findChildren<QWidget *>()) {
            if (!w->isWindow())
                parts.append(QStringLiteral("%1 %2 %3 %4")
                                 .arg(w->objectName(),
                                      QString::fromLatin1(w->metaObject()->className()),
                                      w->font().toString())
                                 .arg(w->font().resolveMask()));
        }
        // The two ways make some children in another order.
        parts.sort();
        return parts.join(QLatin1Char('\n')).toStdString();
    };
    for (const int zoom : {15, 6, 40}) {
        store(QStringLiteral("ZoomFactor"), zoom);
        // Made before the store is open: in the default zoom's fonts.
        const std::string expected = fontsOf(start());
        TPartsLists lists;
        makeAsTheProgram(lists);
        EXPECT_EQ(form->MainLayout().StartZoom(), std::min(zoom, 18));
        EXPECT_EQ(form->ProductTree->font().pointSize(), std::min(zoom, 18) - 1) << zoom;
        EXPECT_EQ(fontsOf(*form), expected) << zoom;
        form.reset(); // before the lists it adds to
    }
}

// A message loop that runs while the shown window is still being made (a notice, a wait)
// lets its show and activation through too early, before its content is made or while it
// is; the first activation still comes, once.
TEST_F(MainFormStart, AnActivationThatCameDuringTheCreationComesAfterIt)
{
    TPartsLists lists;
    form = std::make_unique<TMainForm>(lists, TMainForm::TContentLater{});
    MainForm = form.get();
    form->FormCreatePlacement();
    form->show();
    QTest::qWait(50);
    form->CreateContent();
    form->FormCreateBeforeShow();
    QTest::qWait(50);
    ASSERT_TRUE(form->FirstActivation().FFirstActivationPending);
    form->FormCreateAfterShow();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form->FirstActivation().FFirstActivationPending; }));
    form.reset();
}

TEST_F(MainFormStart, InternalUserAndTheSSwitch)
{
    qputenv("USERDOMAIN", "VARKO");
    TMainForm &internal = start();
    EXPECT_TRUE(internal.User().FInternalUser);
    EXPECT_TRUE(internal.CrossReferenceTool->isVisible());
    EXPECT_EQ(TMainForm::ImageIndex(internal.ButtonFeedback), 0);

    TMainForm &switchedOff = start({QStringLiteral("/S")});
    EXPECT_FALSE(switchedOff.User().FInternalUser);
    EXPECT_FALSE(switchedOff.CrossReferenceTool->isVisible());
    EXPECT_FALSE(switchedOff.CopyIDforSAP->isVisible());
    EXPECT_EQ(TMainForm::ImageIndex(switchedOff.ButtonFeedback), 2);

    qputenv("USERDOMAIN", "varko"); // compared exactly
    EXPECT_FALSE(start().User().FInternalUser);
}

TEST_F(MainFormStart, SkipSwitches)
{
    TMainForm &all = start({QStringLiteral("-N")});
    EXPECT_TRUE(all.FCustomerData->FSkipAllInfoFiles);
    TMainForm &three = start({QStringLiteral("/3")});
    EXPECT_FALSE(three.FCustomerData->FSkipAllInfoFiles);
    for (int k = 1; k <= 9; ++k)
        EXPECT_EQ(three.FCustomerData->FSkipInfoFile[k], k == 3) << k;
}

TEST_F(MainFormStart, AnalyticsIdOfTheStartEntry)
{
    TMainForm &f = start();
    EXPECT_EQ(f.User().FAnalyticsId.size(), 16);
    EXPECT_EQ(f.User().FAnalyticsQuery, QStringLiteral("?vkacid=") + f.User().FAnalyticsId);
    store(QStringLiteral("OverwriteLanguage2018_03"), 1);
    store(QStringLiteral("OverwriteLanguageIndex"), 65);
    TMainForm &noId = start();
    EXPECT_EQ(noId.User().FAnalyticsQuery, QStringLiteral("?vkacid="));
    EXPECT_EQ(noId.User().FAnalyticsParam, QStringLiteral("&vkacid="));
}

TEST_F(MainFormStart, FirstActivationLoadsTheRemainingTablesAndFreesTheSplash)
{
    SplashScreen = new TSplashScreen;
    SplashScreen->show();
    const QPointer<TSplashScreen> splash = SplashScreen;
    TMainForm &f = start();
    EXPECT_TRUE(f.FirstActivation().FFirstActivationPending);
    EXPECT_TRUE(splash->isVisible()); // through the creation
    f.FormActivate();
    EXPECT_FALSE(f.FirstActivation().FFirstActivationPending);
    EXPECT_EQ(SplashScreen, nullptr);
    ASSERT_FALSE(splash.isNull());
    EXPECT_FALSE(splash->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(splash.isNull()); // freed
    EXPECT_EQ(f.FTables->FTypeTable.Count(), f.FTables->FPartNoTable.Count());
    EXPECT_EQ(f.FTables->FTreeNode1Table.Count(), f.FTables->FPartNoTable.Count() - 1);
    EXPECT_GE(f.FTables->FIdCodeStartTable.IndexOf(u"EA"), 0);
}

// A store that cannot be read is reported once the splash is gone, kept aside, and the
// program starts from the defaults; the id made at the start does not overwrite it.
TEST_F(MainFormStart, AnUnreadableStoreIsReportedAndKeptAside)
{
    const char bytes[] = "\xff\xfe garbage \x00\x01 that is no store";
    const QByteArray damaged(bytes, sizeof bytes - 1);
    QDir().mkpath(dir.filePath(QStringLiteral("Varko")));
    QFile file(iniPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(damaged);
    file.close();
    SplashScreen = new TSplashScreen;
    SplashScreen->show();
    bool splashGone = false;
    MessageDialogs::SetPresenter([&](QWidget *, const MessageDialogs::Message &m) {
        messages.append(m);
        splashGone = SplashScreen == nullptr;
    });
    TMainForm &f = create();
    EXPECT_TRUE(messages.isEmpty()); // not while the splash is up
    f.FormActivate();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].kind, MessageDialogs::Kind::Warning);
    EXPECT_TRUE(messages[0].text.contains(QLatin1String("could not be read")));
    EXPECT_TRUE(splashGone);
    EXPECT_EQ(f.LanguageCB->currentIndex(), 5); // the defaults: the locale's entry
    const QStringList aside = QDir(dir.filePath(QStringLiteral("Varko")))
                                  .entryList({QStringLiteral("Pardex.ini.damaged-*")});
    ASSERT_EQ(aside.size(), 1);
    EXPECT_TRUE(messages[0].text.contains(aside[0]));
    QFile kept(dir.filePath(QStringLiteral("Varko/")) + aside[0]);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), damaged);
    close();
    start(); // the next start reads the new store without a word
    EXPECT_EQ(messages.size(), 1);
}

} // namespace

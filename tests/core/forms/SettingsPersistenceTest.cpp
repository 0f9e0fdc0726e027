#include "MainFormFixture.h"
#include "core/AES128.h"
#include "core/Deployment.h"
#include "core/SettingsStore.h"
#include "core/forms/MainWindowTools.h"
#include "core/forms/SearchHistoryMenu.h"
#include "core/forms/SettingsDLG.h"
#include "partslist/forms/UnitExportForm.h"
#include "partslist/forms/UnitExportFormMulit.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTreeView>

namespace {

using namespace SettingsCatalogue;

// The values a normal run restores and saves: a target exists and its group was read.
QList<const Entry *> liveValues(TMainForm &f)
{
    QList<const Entry *> live;
    for (const Entry &e : All()) {
        if (e.numbered || e.readAt == ReadAt::Nobody || e.readAt == ReadAt::WrittenAtOnce)
            continue;
        if (f.Persistence().SettingTarget(e) && f.Persistence().FSettingsValues->WrittenAtClose(e))
            live.append(&e);
    }
    return live;
}

// Another valid value of the same kind.
QVariant changed(const Entry &e, const QVariant &fresh)
{
    switch (e.kind) {
    case Kind::Boolean:
        return !fresh.toBool();
    case Kind::Integer:
        return fresh.toInt() + 1;
    case Kind::String:
        return fresh.toString() + QStringLiteral("-changed");
    default:
        return fresh;
    }
}

class SettingsPersistence : public MainFormFixture
{
protected:
    bool startupWindows() const override { return true; }
    EplanPortalPresent portal;               // so that the token is read and written too
    OfflineConfiguratorPresent configurator; // so that its button's state is read too
};

// A radio item or button: of a group only the last one set stays checked.
bool isRadio(TMainForm &f, const Entry &e)
{
    QObject *target = SettingTargets::FindComponent(
        e.TargetWindow() == QLatin1String("TSettings") ? static_cast<QObject *>(Settings) : &f,
        e.TargetComponent());
    if (const auto *item = qobject_cast<QAction *>(target))
        return item->actionGroup() && item->actionGroup()->isExclusive();
    return qobject_cast<QRadioButton *>(target) != nullptr;
}

TEST_F(SettingsPersistence, EveryValueWithATargetComesBackAfterARestart)
{
    // A window that stays inside the work area with its changed position and size; at the
    // screen's left edge, as the parts list inside it widens it to the list's tools.
    storeInteger(QStringLiteral("WindowPositionLeft"), 0);
    storeInteger(QStringLiteral("WindowPositionTop"), 0);
    storeInteger(QStringLiteral("WindowWidth"), 600);
    storeInteger(QStringLiteral("WindowHeight"), 500);
    TMainForm &a = start();
    a.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&a));
    // The last search is searched again at the start, which fills the fields from the
    // article found: its own test shows it coming back.
    QList<const Entry *> live = liveValues(a);
    live.removeIf([](const Entry *e) { return e->readAt == ReadAt::LastSearch; });

    QHash<QString, QVariant> fresh, expected;
    for (const Entry *e : live)
        fresh[e->name] = a.Persistence().SettingTarget(*e).get();
    // The result list's columns are moved below, in an order the restore keeps; the export
    // columns' order has a test of its own.
    const auto isOrder = [](const Entry *e) {
        return e->name.startsWith(QLatin1String("ColPos")) ||
               e->name.startsWith(QLatin1String("SortExp"));
    };
    for (const Entry *e : live) {
        if (!isOrder(e))
            a.Persistence().SettingTarget(*e).set(changed(*e, fresh[e->name]));
    }
    // A window that starts at its least width is given room: the other values changed (wider
    // pictures, texts on the buttons) widen that least width, below which no width comes back.
    a.Persistence()
        .SettingTarget(*Find(QStringLiteral("WindowWidth")))
        .set(fresh["WindowWidth"].toInt() + 40);
    // A column order the restore keeps: columns 0 and 14 lead.
    QHeaderView *columns = a.ProductList->header();
    columns->moveSection(columns->visualIndex(3), columns->visualIndex(4));
    for (const Entry *e : live)
        expected[e->name] = a.Persistence().SettingTarget(*e).get();
    close();

    TMainForm &b = start();
    b.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&b));
    // Showing the restored article gives the basket target back to the shop, as every
    // article shown does for a user who is not internal.
    for (const Entry *e : live) {
        if (e->name == QLatin1String("UseOLS") || e->name == QLatin1String("UseCPQ"))
            continue;
        // The data-sheet box comes back before its single-cell twin, which clears it.
        if (e->name == QLatin1String("QuickData") && expected["QuickDataSingleCell"].toBool()) {
            EXPECT_FALSE(b.Persistence().SettingTarget(*e).get().toBool());
            continue;
        }
        EXPECT_EQ(b.Persistence().SettingTarget(*e).get(), expected[e->name])
            << e->name.toStdString();
    }

    // Every one of them was really changed, but the radio buttons and items of which only
    // the last of a group can stay checked, the data-sheet box that its single-cell twin
    // clears, and the export columns that cannot be chosen.
    int unchanged = 0, changeable = 0;
    for (const Entry *e : live) {
        if (isOrder(e))
            continue;
        ++changeable;
        if (expected[e->name] != fresh[e->name] || isRadio(b, *e))
            continue;
        ++unchanged;
        const bool unusableColumn =
            e->name.startsWith(QLatin1String("Exp")) &&
            !(ExportForm->CBExport->item(e->name.mid(3).toInt())->flags() & Qt::ItemIsEnabled);
        EXPECT_TRUE(e->name == QLatin1String("QuickData") || unusableColumn)
            << e->name.toStdString();
    }
    EXPECT_LT(unchanged, changeable / 4);

    // The controls of the settings and multi-export dialogs are all among them.
    for (const Entry &e : All()) {
        if (e.target.startsWith(QLatin1String("TSettings.")) ||
            e.target.startsWith(QLatin1String("TExportFormMulit."))) {
            EXPECT_TRUE(live.contains(&e)) << e.name.toStdString();
        }
    }
    EXPECT_TRUE(live.contains(Find(u"EPlanPAT")));
    EXPECT_TRUE(live.contains(Find(u"ColPos3")));
    // So are those of the parts-list window and its dialogs, but the lists (their own
    // writer keeps them) and the place of a window that is docked.
    for (const Entry &e : All()) {
        const bool partsList = e.readAt == ReadAt::PartsListWindow ||
                               e.readAt == ReadAt::PartsListShown || e.readAt == ReadAt::QuickAdd;
        const bool elsewhere = e.kind == Kind::Stream || e.name.endsWith(QLatin1String("ColW20")) ||
                               e.name.startsWith(QLatin1String("ClpBrdLeft")) ||
                               e.name.startsWith(QLatin1String("ClpBrdTop"));
        if (partsList && !elsewhere) {
            EXPECT_TRUE(live.contains(&e)) << e.name.toStdString();
        }
    }
}

TEST_F(SettingsPersistence, EachPartsListPlacementComesBack)
{
    for (const char *placement :
         {"PL_TOP", "PL_BOTTOM", "PL_LEFT", "PL_RIGHT", "PL_NONE", "PL_INTEGRATED"}) {
        create();
        Settings->findChild<QRadioButton *>(QString::fromLatin1(placement))->setChecked(true);
        close();
        create();
        EXPECT_TRUE(
            Settings->findChild<QRadioButton *>(QString::fromLatin1(placement))->isChecked())
            << placement;
        close();
    }
}

TEST_F(SettingsPersistence, ValuesWithoutATargetKeepWhatTheyHeld)
{
    start();
    QList<const Entry *> waiting;
    const QList<const Entry *> live = liveValues(*form);
    for (const Entry &e : All()) {
        // The lists and their row-number widths are written by the lists' own writer, the
        // function keys' codes by the function-key menus, not by a control.
        const bool listValue = e.kind == Kind::Stream || e.name.endsWith(QLatin1String("ColW20"));
        if (!e.numbered && e.readAt != ReadAt::WrittenAtOnce && e.readAt != ReadAt::Nobody &&
            e.readAt != ReadAt::FunctionKeys && !live.contains(&e) && !listValue)
            waiting.append(&e);
    }
    close();
    ASSERT_FALSE(waiting.isEmpty());

    const auto sentinel = [](const Entry &e) -> QVariant {
        switch (e.kind) {
        case Kind::Boolean:
            return !e.defaultValue.toBool();
        case Kind::Integer:
            return 4242;
        case Kind::String:
            return QStringLiteral("kept");
        case Kind::Stream:
            return QByteArray("\x01\x02\x03", 3);
        default:
            return 1.5;
        }
    };
    {
        RegistryConfig::reset();
        TRegistryIniFile ini(key());
        SettingsStore store(ini);
        for (const Entry *e : waiting)
            store.Write(*e, e->name, sentinel(*e));
        store.Commit();
    }
    start();
    close();
    RegistryConfig::reset();
    TRegistryIniFile ini(key());
    for (const Entry *e : waiting) {
        QVariant kept; // as stored, not brought into range
        switch (e->kind) {
        case Kind::Boolean:
            kept = ini.ReadBool({}, e->name, e->defaultValue.toBool());
            break;
        case Kind::Integer:
            kept = ini.ReadInteger({}, e->name, 0);
            break;
        case Kind::String:
            kept = ini.ReadString({}, e->name, {});
            break;
        case Kind::Stream:
            kept = ini.ReadBinaryStream({}, e->name);
            break;
        case Kind::Date:
            kept = ini.ReadDate({}, e->name, 0);
            break;
        }
        EXPECT_EQ(kept, sentinel(*e)) << e->name.toStdString();
    }
}

TEST_F(SettingsPersistence, StoredProductRange)
{
    const struct
    {
        int stored;
        const char *button;
    } cases[] = {
        {0, "PR_DACH"},             // the start language's range (Austria)
        {1, "PR_NAM"},              // an old value for North America
        {5, "PR_GCN"},  {11, "WW"}, // anything else: worldwide
        {-1, "WW"},
    };
    for (const auto &c : cases) {
        storeInteger(QStringLiteral("ProductRange"), c.stored);
        create();
        EXPECT_TRUE(Settings->findChild<QRadioButton *>(QString::fromLatin1(c.button))->isChecked())
            << c.stored;
        close();
    }
    // The save writes the range number of the checked button.
    storeInteger(QStringLiteral("ProductRange"), 1);
    create();
    close();
    RegistryConfig::reset();
    EXPECT_EQ(TRegistryIniFile(key()).ReadInteger(QString(), QStringLiteral("ProductRange"), 0), 7);
}

TEST_F(SettingsPersistence, HistoryOfLengthZeroLeavesTheStoredEntries)
{
    storeString(QStringLiteral("HistPARTNO_0"), QStringLiteral("538935"));
    storeString(QStringLiteral("HistID1_0"), QStringLiteral("ABC-12"));
    TMainForm &f = start();
    ASSERT_EQ(f.History().FHistory.size(), 1);
    EXPECT_EQ(f.History().FHistory[0].TypeText, QStringLiteral("ABC-12"));

    Settings->SpinEditMaxHistoryItems->setValue(0);
    close();
    TMainForm &g = start();
    EXPECT_TRUE(g.History().FHistory.isEmpty()); // nothing is read with a length of 0
    close();
    RegistryConfig::reset();
    EXPECT_EQ(TRegistryIniFile(key()).ReadString(QString(), QStringLiteral("HistPARTNO_0"), {}),
              QStringLiteral("538935"));
}

TEST_F(SettingsPersistence, AFirstActivationThatNeverRanLeavesItsValues)
{
    storeString(QStringLiteral("LastID1"), QStringLiteral("stored-id"));
    storeInteger(QStringLiteral("ColPos2"), 5);
    storeInteger(QStringLiteral("ZoomFactor"), 14);
    // The parts lists with their names and window, the export and quick-add options.
    const QByteArray list("\x01\x02\x03", 3);
    {
        RegistryConfig::reset();
        TRegistryIniFile ini(key());
        ini.WriteBinaryStream(QString(), QStringLiteral("PartsListStream4"), list);
        ini.WriteString(QString(), QStringLiteral("PartsList4"), QStringLiteral("Kept"));
        ini.WriteInteger(QString(), QStringLiteral("ClpBrdWidth"), 777);
        ini.WriteInteger(QString(), QStringLiteral("SortExp0"), 12);
        ini.WriteString(QString(), QStringLiteral("ExpSym"), QStringLiteral("0"));
        ini.WriteString(QString(), QStringLiteral("ExpL3"), QStringLiteral("1"));
        ini.WriteString(QString(), QStringLiteral("FieldSeparatorTAB"), QStringLiteral("0"));
        ini.WriteString(QString(), QStringLiteral("Show_ClipBoard"), QStringLiteral("1"));
        ini.UpdateFile();
    }
    TMainForm &f = create(); // the first activation does not run
    f.EditID1->setText(QStringLiteral("typed"));
    Settings->CheckBoxMatchcode->setChecked(true);
    close();

    RegistryConfig::reset();
    TRegistryIniFile ini(key());
    EXPECT_EQ(ini.ReadBinaryStream(QString(), QStringLiteral("PartsListStream4")), list);
    EXPECT_EQ(ini.ReadString(QString(), QStringLiteral("PartsList4"), {}), QStringLiteral("Kept"));
    EXPECT_EQ(ini.ReadInteger(QString(), QStringLiteral("ClpBrdWidth"), 0), 777);
    EXPECT_EQ(ini.ReadInteger(QString(), QStringLiteral("SortExp0"), 0), 12);
    EXPECT_EQ(ini.ReadString(QString(), QStringLiteral("ExpSym"), {}), QStringLiteral("0"));
    EXPECT_EQ(ini.ReadString(QString(), QStringLiteral("ExpL3"), {}), QStringLiteral("1"));
    EXPECT_EQ(ini.ReadString(QString(), QStringLiteral("FieldSeparatorTAB"), {}),
              QStringLiteral("0"));
    EXPECT_EQ(ini.ReadString(QString(), QStringLiteral("Show_ClipBoard"), {}), QStringLiteral("1"));
    EXPECT_EQ(ini.ReadString(QString(), QStringLiteral("LastID1"), {}),
              QStringLiteral("stored-id"));
    EXPECT_EQ(ini.ReadInteger(QString(), QStringLiteral("ColPos2"), 0), 5);
    EXPECT_EQ(ini.ReadInteger(QString(), QStringLiteral("ZoomFactor"), 0), 14);
    EXPECT_TRUE(
        ini.ReadBool(QString(), QStringLiteral("Matchcode"), false)); // restored at creation
}

TEST_F(SettingsPersistence, AWindowThatNeverFinishedItsSetUpWritesNothing)
{
    start();
    close();
    const QByteArray before = fileContents();
    start().FSetupFinished = false;
    Settings->CheckBoxMatchcode->setChecked(true);
    close();
    EXPECT_EQ(fileContents(), before);
}

TEST_F(SettingsPersistence, AFailingSaveIsReportedAndTheCloseCompletes)
{
    start();
    // The key's file cannot be replaced once a folder stands in its place.
    QFile::remove(iniPath());
    ASSERT_TRUE(QDir().mkpath(iniPath()));
    Settings->CheckBoxMatchcode->setChecked(true);
    form->close();
    EXPECT_EQ(Settings, nullptr); // the dialogs were freed all the same
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].kind, MessageDialogs::Kind::Error);
    EXPECT_TRUE(messages[0].text.contains(QLatin1String("could not be saved")));
    form.reset();
    MainForm = nullptr;
}

TEST_F(SettingsPersistence, ATokenOfAnotherPassPhraseIsNoToken)
{
    const QString other =
        AES128::EncryptString(QStringLiteral("pat-secret"), QStringLiteral("Another-9"));
    storeString(QStringLiteral("EPlanPAT"), other);
    TMainForm &f = start();
    EXPECT_TRUE(f.FSetupFinished);
    EXPECT_TRUE(f.LocalTools().FEplanAccessToken.isEmpty());
    close();
    // Nothing replaced the stored token.
    RegistryConfig::reset();
    EXPECT_EQ(TRegistryIniFile(key()).ReadString(QString(), QStringLiteral("EPlanPAT"), {}), other);
}

TEST_F(SettingsPersistence, TheVersionCheckDateIsStoredAtTheFirstActivation)
{
    start();
    RegistryConfig::reset(); // read the file as written, without closing the window
    const double today = ToDelphiDate(QDateTime(QDate::currentDate(), QTime(0, 0)));
    EXPECT_EQ(TRegistryIniFile(key()).ReadDate(QString(), QStringLiteral("LastUpdateChecked"), 0),
              today);
}

} // namespace

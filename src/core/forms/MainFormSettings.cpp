// Settings persistence of the main window: where each catalogue value lives, the reads
// at creation and first activation, and the save at close.
#include "core/forms/MainFormSettings.h"

#include "core/AES128.h"
#include "core/EplanToken.h"
#include "core/LanguageChoice.h"
#include "core/ProductListColumns.h"
#include "core/ProgramGlobals.h"
#include "core/SettingsStore.h"
#include "core/StartValues.h"
#include "core/VersionCheckSchedule.h"
#include "core/forms/ColumnFill.h"
#include "core/forms/DockedPanelLayout.h"
#include "core/forms/FormRefs.h"
#include "core/forms/LanguageSwitch.h"
#include "core/forms/MainForm.h"
#include "core/forms/MainWindowLayout.h"
#include "core/forms/MainWindowTools.h"
#include "core/forms/MessageDialogs.h"
#include "core/forms/QuickActionBar.h"
#include "core/forms/SearchHistoryMenu.h"
#include "core/forms/SettingsDLG.h"
#include "partslist/PartsLists.h"
#include "partslist/forms/PartsListCommands.h"
#include "partslist/forms/QuickAdd.h"
#include "partslist/forms/UnitExportForm.h"
#include "partslist/forms/UnitExportFormMulit.h"
#include "partslist/forms/UnitPartsList.h"
#include "platform/DesignScale.h"
#include "platform/Exceptions.h"
#include "platform/Registry.h"
#include "platform/forms/FrameCorner.h"
#include "platform/forms/WaitCursor.h"
#include "productinfo/CustomerData.h"
#include "productinfo/forms/UnitFormAccWindow.h"
#include "services/forms/ConfiguratorCalls.h"
#include "services/forms/MainFormCadPreview.h"

#include <QApplication>
#include <QDate>
#include <QDebug>
#include <QHeaderView>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QSplitter>
#include <QTreeView>
#include <optional>
#include <stdexcept>

using SettingsCatalogue::Entry;
using SettingsCatalogue::Kind;
using SettingsCatalogue::ReadAt;

namespace {

const Entry &entryOf(const QString &name)
{
    const Entry *e = SettingsCatalogue::Find(name);
    if (!e)
        throw std::logic_error("not a settings value: " + name.toStdString());
    return *e;
}

// The number after a prefix ("ColPos12" → 12), or -1.
int numberAfter(const QString &name, QLatin1String prefix)
{
    if (!name.startsWith(prefix, Qt::CaseInsensitive))
        return -1;
    bool ok = false;
    const int n = name.mid(prefix.size()).toInt(&ok);
    return ok ? n : -1;
}

// Values the parts-list window's save writes; the rest of the close writes the others.
bool savedWithPartsLists(const Entry &e)
{
    return e.readAt == ReadAt::PartsListWindow || e.readAt == ReadAt::QuickAdd;
}

} // namespace

TMainFormSettings::TMainFormSettings(TMainForm &form) : FMain(form) {}

TMainFormSettings::~TMainFormSettings() = default;

// --- where the values live -----------------------------------------------------------------

SettingAccess TMainFormSettings::SettingTarget(const Entry &e)
{
    if (e.targetKind == SettingsCatalogue::TargetKind::Control) {
        const QString window = e.TargetWindow();
        QObject *w = nullptr;
        if (window == QLatin1String("TMainForm"))
            w = &FMain;
        else if (window == QLatin1String("TSettings"))
            w = Settings;
        else if (window == QLatin1String("TExportFormMulit"))
            w = ExportFormMulit;
        else if (window == QLatin1String("TExportForm"))
            w = ExportForm;
        else if (window == QLatin1String("TQuickAddForm"))
            w = QuickAddForm;
        else if (window == QLatin1String("TPartListForm"))
            w = PartListForm;
        QObject *control = SettingTargets::FindComponent(w, e.TargetComponent());
        return control ? SettingTargets::ControlAccess(control, e.kind) : SettingAccess{};
    }

    if (SettingAccess partsList = FMain.PartsListCommands().PartsListSettingTarget(e))
        return partsList;
    if (e.readAt == ReadAt::RevAccWindow)
        return TFormAccWindow::PlacementBeforeMade(e.name);
    if (SettingAccess preview = FMain.CadPreview().SettingTarget(e))
        return preview;
    const QString &name = e.name;
    const auto is = [&](const char *n) { return name == QLatin1String(n); };
    if (is("TopPanelExpanded"))
        return {[this] { return QVariant(FMain.MainLayout().FTopPanelExpanded); },
                [this](const QVariant &v) { FMain.MainLayout().FTopPanelExpanded = v.toBool(); }};
    if (is("Export_Path"))
        return {[this] { return QVariant(FMain.PartsLists().ExportPath()); },
                [this](const QVariant &v) { FMain.PartsLists().SetExportPath(v.toString()); }};
    if (is("ExePath"))
        return {[] { return QVariant(ProgramFolder); }, [](const QVariant &) {}};
    if (is("EPlanPAT"))
        return {[this] { return QVariant(FMain.LocalTools().FEplanAccessToken); },
                [this](const QVariant &v) { FMain.LocalTools().FEplanAccessToken = v.toString(); }};
    if (is("ProductRange")) {
        if (!Settings)
            return {};
        return {[] { return QVariant(Settings->CheckedProductRange()); },
                [this](const QVariant &v) {
                    Settings
                        ->ProductRangeButton(LanguageChoice::ProductRangeFromSetting(
                            v.toInt(), FMain.Language().FDefaultProductRange))
                        ->setChecked(true);
                }};
    }
    if (is("WindowPositionLeft"))
        return {[this] { return QVariant(FMain.x()); },
                [this](const QVariant &v) { FMain.move(v.toInt(), FMain.y()); }};
    if (is("WindowPositionTop"))
        return {[this] { return QVariant(FMain.y()); },
                [this](const QVariant &v) { FMain.move(FMain.x(), v.toInt()); }};
    if (is("WindowWidth"))
        return {[this] { return QVariant(FMain.width()); },
                [this](const QVariant &v) { FMain.resize(v.toInt(), FMain.height()); }};
    if (is("WindowHeight"))
        return {[this] { return QVariant(FMain.height()); },
                [this](const QVariant &v) { FMain.resize(FMain.width(), v.toInt()); }};
    if (is("TreeWidth"))
        return {// Stored in design units, as the columns are.
                [this] { return QVariant(DesignScale::Design(FMain.PanelTree->width())); },
                [this](const QVariant &v) {
                    // The ranges put it into 0..1000.
                    const int treeWidth = DesignScale::Px(v.toInt());
                    FMain.PanelTree->resize(treeWidth, FMain.PanelTree->height());
                    FMain.SplitterTree->setSizes({treeWidth, qMax(100, FMain.width() - treeWidth)});
                }};
    if (is("PanelSubTop"))
        return {
            [this] { return QVariant(FMain.PanelSubTop->height()); },
            [this](const QVariant &v) {
                const int subTop = qMax(FMain.PanelSubTop->minimumHeight(), v.toInt());
                FMain.PanelSubTop->resize(FMain.PanelSubTop->width(), subTop);
                FMain.SplitterTop->setSizes(
                    {subTop, qMax(100, FMain.height() - subTop - FMain.PanelPartsList->height())});
            }};
    if (is("PanelPartsListHeight"))
        return {[this] { return QVariant(FMain.MainLayout().FPartsListPanelLayout->Wanted()); },
                [this](const QVariant &v) {
                    FMain.MainLayout().FPartsListPanelLayout->SetWanted(v.toInt());
                }};
    if (const int c = numberAfter(name, QLatin1String("ColWidth")); c >= 0)
        return {// Stored in design units; laid out in this font.
                [this, c] {
                    const int width = TColumnFill::OwnWidth(FMain.ProductList->header(), c);
                    return QVariant(ProductListColumns::HoldsText(c) ? DesignScale::Design(width)
                                                                     : width);
                },
                [this, c](const QVariant &v) {
                    FMain.ProductList->header()->resizeSection(c, ProductListColumns::HoldsText(c)
                                                                      ? DesignScale::Px(v.toInt())
                                                                      : v.toInt());
                }};
    if (const int c = numberAfter(name, QLatin1String("ColPos")); c >= 0)
        return {[this, c] { return QVariant(FMain.ProductList->header()->visualIndex(c)); },
                [this, c](const QVariant &v) {
                    QHeaderView *h = FMain.ProductList->header();
                    const int to = qBound(0, v.toInt(), h->count() - 1);
                    h->moveSection(h->visualIndex(c), to);
                }};
    return {};
}

void TMainFormSettings::RestoreSetting(const QString &name, const QVariant &def)
{
    const Entry &e = entryOf(name);
    const SettingAccess target = SettingTarget(e);
    if (target)
        target.set(FSettingsValues->Read(e, def));
}

void TMainFormSettings::RestoreSettings(ReadAt group)
{
    for (const Entry &e : SettingsCatalogue::All()) {
        if (e.readAt == group && !e.numbered)
            RestoreSetting(e.name);
    }
}

// --- reads at creation -------------------------------------------------------------------

void TMainFormSettings::ReadMenuChoices()
{
    // The clipboard actions are shown before the Return-key choices are read.
    const auto restore = [this](bool returnKey) {
        for (const Entry &e : SettingsCatalogue::All()) {
            if (e.readAt == ReadAt::MenuChoices &&
                e.name.startsWith(QLatin1String("RET_")) == returnKey)
                RestoreSetting(e.name);
        }
    };
    restore(false);
    FMain.QuickActions().ActionOnClipboard();
    restore(true);
}

// --- reads at the first activation -------------------------------------------------------

void TMainFormSettings::RestoreWindowPosition()
{
    // Read while the window is not yet shown: a window manager frames a window that asks
    // for a place after it was mapped by the frame's size, so it would creep at every start.
    // Stored and restored is the frame's top-left corner.
    RestoreSetting(QStringLiteral("WindowPositionLeft"));
    RestoreSetting(QStringLiteral("WindowPositionTop"));
    FMain.MoveFormIntoWorkArea();
    // Until the window is framed its frame is taken for the bare window: a window stored
    // off the screen would come back without room for its borders and title. Framed, it is
    // moved in again by its whole frame (a window that fits is not moved).
    FrameCorner::WhenFramed(FMain, [this] { FMain.MoveFormIntoWorkArea(); });
}

void TMainFormSettings::RestoreLastSearch()
{
    RestoreSetting(QStringLiteral("LastID1"));
    RestoreSetting(QStringLiteral("LastID2"));
    RestoreSetting(QStringLiteral("LastX"));
    FMain.ShowLastArticle(
        FSettingsValues->ReadString(QStringLiteral("LastPartNo"), FMain.DefaultArticlePartNo()));
}

void TMainFormSettings::RestoreActionSwitches()
{
    RestoreSettings(ReadAt::ActionSwitches);
    FMain.QuickActions().UpdateActionButtons();
}

void TMainFormSettings::RestoreZoom()
{
    RestoreSettings(ReadAt::Zoom);
    FMain.TrackBarZoomChange();
}

void TMainFormSettings::RestorePdfChoice()
{
    const Entry &e = entryOf(QStringLiteral("ShowPDFInBrowser"));
    const SettingAccess target = SettingTarget(e);
    if (!target)
        return;
    target.set(FSettingsValues->Read(e));
    if (target.get().toBool())
        FMain.MNUShowPDFInBrowserClick();
    else
        FMain.MNUShowPDFInDownloadsFolderClick();
}

void TMainFormSettings::RestoreColumnPositions()
{
    for (int i = 0; i < FMain.ProductList->header()->count(); ++i)
        RestoreSetting(QStringLiteral("ColPos%1").arg(i));
    // The type column leads and the picture column follows it, whatever was stored.
    QHeaderView *h = FMain.ProductList->header();
    h->moveSection(h->visualIndex(0), 0);
    if (h->count() > 14)
        h->moveSection(h->visualIndex(14), 1);
    // Information columns whose file forces a position take it.
    for (size_t k = 1; k <= 9; ++k) {
        const int column = static_cast<int>(k) + 4;
        const int to = FMain.FCustomerData->FInfoColumns[k].Position;
        if (FMain.FCustomerData->FInfoColumns[k].Shown && to > 0 && to < h->count())
            h->moveSection(h->visualIndex(column), to);
    }
}

void TMainFormSettings::CheckForNewVersionIfDue()
{
    if (VersionCheckSchedule::ClaimIfDue(*FSettingsValues, QDate::currentDate()) &&
        !FMain.Configurator().OfflineConfiguratorDown())
        FMain.StartVersionCheck();
}

// --- the save at close ---------------------------------------------------------------------

bool TMainFormSettings::WriteSetting(const Entry &e)
{
    if (e.numbered || e.kind == Kind::Stream || !FSettingsValues->WrittenAtClose(e))
        return false;
    const SettingAccess target = SettingTarget(e);
    if (!target)
        return false;
    if (e.name == QLatin1String("EditCustNo") && !FMain.User().FInternalUser)
        return false;
    if (e.name == QLatin1String("EPlanPAT")) {
        // An emptied token leaves the stored one in place.
        EplanToken::Write(*FSettingsValues, FMain.LocalTools().FEplanAccessToken,
                          AES128::TokenPassPhrase());
        return true;
    }
    FSettingsValues->Write(e, e.name, target.get());
    return true;
}

void TMainFormSettings::SavePartsListSettings()
{
    for (const Entry &e : SettingsCatalogue::All()) {
        if (savedWithPartsLists(e))
            WriteSetting(e);
    }
    // Without the parts-list window the lists were not restored either.
    if (!PartListForm)
        return;
    // The hourglass while the lists are written, not while a note about one is read.
    std::optional<TWaitCursor> wait(std::in_place);
    FMain.PartsLists().SaveAtClose([this, &wait](int n, int rows) {
        wait.reset();
        showCloseMessage(MessageDialogs::Kind::Information, QStringLiteral("Please Note"),
                         QStringLiteral("Parts list \"%1\" contains %2 items.\n"
                                        "This will slow down the next application start.")
                             .arg(FMain.PartsLists().Name(n))
                             .arg(rows));
        wait.emplace();
    });
}

void TMainFormSettings::SaveSettings()
{
    SavePartsListSettings();
    FMain.QuickActions().SaveFunctionKeyActions();
    for (const Entry &e : SettingsCatalogue::All()) {
        if (!savedWithPartsLists(e))
            WriteSetting(e);
    }
    FMain.History().SaveHistory();
    const QStringList both = FSettingsValues->Commit();
    if (!both.isEmpty())
        ReportChangedByBoth(both);
}

void TMainFormSettings::ReportChangedByBoth(const QStringList &names)
{
    // Another instance of the program on the same store saved these too since this one read
    // them; this window's values were written. The parts lists are named as the user knows
    // them.
    static const QRegularExpression stream(QStringLiteral("^PartsListStream(\\d+)$"),
                                           QRegularExpression::CaseInsensitiveOption);
    QStringList shown;
    for (const QString &name : names) {
        const QRegularExpressionMatch m = stream.match(name);
        shown.append(m.hasMatch() ? QStringLiteral("parts list %1").arg(m.captured(1)) : name);
    }
    constexpr int kMostNamed = 12;
    QString list = shown.mid(0, kMostNamed).join(QStringLiteral(", "));
    if (shown.size() > kMostNamed)
        list += QStringLiteral(" and %1 more").arg(shown.size() - kMostNamed);
    showCloseMessage(
        MessageDialogs::Kind::Information, QApplication::applicationDisplayName(),
        QStringLiteral("Pardex also ran in another window, which saved some of the same settings "
                       "after this window had read them. This window's values were kept for: ") +
            list + u'.');
}

void TMainFormSettings::ReportSettingsNotSaved(const QString &message)
{
    showCloseMessage(MessageDialogs::Kind::Error, QApplication::applicationDisplayName(),
                     QStringLiteral("The settings could not be saved.\n") + message);
}

void TMainFormSettings::showCloseMessage(MessageDialogs::Kind kind, const QString &title,
                                         const QString &text)
{
    if (FCloseUnattended)
        qWarning().noquote() << title + QStringLiteral(": ") + text;
    else
        MessageDialogs::Show(&FMain, kind, title, text);
}

void TMainFormSettings::CloseUnattended()
{
    FCloseUnattended = true;
    FMain.close();
}

void TMainFormSettings::SaveAtOnce()
{
    // A signal or the session's end: what the close would save is saved now, before any
    // request in flight has ended; the close follows and saves again what changed since.
    FCloseUnattended = true;
    SaveSettingsIfSetUp();
}

void TMainFormSettings::SaveSettingsIfSetUp()
{
    // A window that never finished its set-up leaves the stored settings as they were, and
    // so does a second close (the dialogs went with the first). A failing save is reported
    // and the close goes on.
    if (FMain.FSetupFinished && FSettingsValues && Settings) {
        try {
            SaveSettings();
        } catch (const Exception &e) {
            ReportSettingsNotSaved(e.Message());
        } catch (const std::exception &e) {
            ReportSettingsNotSaved(QString::fromUtf8(e.what()));
        }
    }
}

void TMainFormSettings::ReportDamagedSettings()
{
    const RegistryDamage damage = FSettingsIni->LoadDamage();
    if (!damage.Found())
        return;
    const QString text =
        damage.keptAs.isEmpty()
            ? QStringLiteral("The stored settings in %1 could not be read: %2.\nThe program "
                             "starts with its default settings and leaves the file as it is; "
                             "nothing is saved over it in this run.")
                  .arg(FSettingsIni->FileName(), damage.reason)
            : QStringLiteral("The stored settings could not be read: %1.\nThey were kept as "
                             "%2, and the program starts with its default settings.")
                  .arg(damage.reason, damage.keptAs);
    MessageDialogs::Show(&FMain, MessageDialogs::Kind::Warning,
                         QApplication::applicationDisplayName(), text);
}

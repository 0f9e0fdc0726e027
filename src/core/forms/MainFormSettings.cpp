// Settings persistence of the main window: where each catalogue value lives, the reads
// at creation and first activation, and the save at close.
#include "core/AES128.h"
#include "core/EplanToken.h"
#include "core/LanguageChoice.h"
#include "core/ProductListColumns.h"
#include "core/ProgramGlobals.h"
#include "core/SettingsStore.h"
#include "core/VersionCheckSchedule.h"
#include "core/forms/ColumnFill.h"
#include "core/forms/DockedPanelLayout.h"
#include "core/forms/FormRefs.h"
#include "core/forms/MainForm.h"
#include "core/forms/MainWindowLayout.h"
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
#include "platform/Registry.h"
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

// --- where the values live -----------------------------------------------------------------

SettingAccess TMainForm::SettingTarget(const Entry &e)
{
    if (e.targetKind == SettingsCatalogue::TargetKind::Control) {
        const QString window = e.TargetWindow();
        QObject *w = nullptr;
        if (window == QLatin1String("TMainForm"))
            w = this;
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

    if (SettingAccess partsList = PartsListCommands().PartsListSettingTarget(e))
        return partsList;
    if (e.readAt == ReadAt::RevAccWindow)
        return FormAccWindow ? FormAccWindow->PlacementSetting(e.name) : SettingAccess{};
    if (FCadPreview) {
        if (SettingAccess preview = FCadPreview->SettingTarget(e))
            return preview;
    }
    const QString &name = e.name;
    const auto is = [&](const char *n) { return name == QLatin1String(n); };
    if (is("TopPanelExpanded"))
        return {[this] { return QVariant(FTopPanelExpanded); },
                [this](const QVariant &v) { FTopPanelExpanded = v.toBool(); }};
    if (is("Export_Path"))
        return {[this] { return QVariant(FPartsLists.ExportPath()); },
                [this](const QVariant &v) { FPartsLists.SetExportPath(v.toString()); }};
    if (is("ExePath"))
        return {[] { return QVariant(ProgramFolder); }, [](const QVariant &) {}};
    if (is("EPlanPAT"))
        return {[this] { return QVariant(FEplanAccessToken); },
                [this](const QVariant &v) { FEplanAccessToken = v.toString(); }};
    if (is("ProductRange")) {
        if (!Settings)
            return {};
        return {[] { return QVariant(Settings->CheckedProductRange()); },
                [this](const QVariant &v) {
                    Settings
                        ->ProductRangeButton(LanguageChoice::ProductRangeFromSetting(
                            v.toInt(), FDefaultProductRange))
                        ->setChecked(true);
                }};
    }
    if (is("WindowPositionLeft"))
        return {[this] { return QVariant(x()); },
                [this](const QVariant &v) { move(v.toInt(), y()); }};
    if (is("WindowPositionTop"))
        return {[this] { return QVariant(y()); },
                [this](const QVariant &v) { move(x(), v.toInt()); }};
    if (is("WindowWidth"))
        return {[this] { return QVariant(width()); },
                [this](const QVariant &v) { resize(v.toInt(), height()); }};
    if (is("WindowHeight"))
        return {[this] { return QVariant(height()); },
                [this](const QVariant &v) { resize(width(), v.toInt()); }};
    if (is("TreeWidth"))
        return {// Stored in design units, as the columns are.
                [this] { return QVariant(DesignScale::Design(PanelTree->width())); },
                [this](const QVariant &v) {
                    // The ranges put it into 0..1000.
                    const int treeWidth = DesignScale::Px(v.toInt());
                    PanelTree->resize(treeWidth, PanelTree->height());
                    SplitterTree->setSizes({treeWidth, qMax(100, width() - treeWidth)});
                }};
    if (is("PanelSubTop"))
        return {[this] { return QVariant(PanelSubTop->height()); },
                [this](const QVariant &v) {
                    const int subTop = qMax(PanelSubTop->minimumHeight(), v.toInt());
                    PanelSubTop->resize(PanelSubTop->width(), subTop);
                    SplitterTop->setSizes(
                        {subTop, qMax(100, height() - subTop - PanelPartsList->height())});
                }};
    if (is("PanelPartsListHeight"))
        return {[this] { return QVariant(MainLayout().FPartsListPanelLayout->Wanted()); },
                [this](const QVariant &v) {
                    MainLayout().FPartsListPanelLayout->SetWanted(v.toInt());
                }};
    if (const int c = numberAfter(name, QLatin1String("ColWidth")); c >= 0)
        return {// Stored in design units; laid out in this font.
                [this, c] {
                    const int width = TColumnFill::OwnWidth(ProductList->header(), c);
                    return QVariant(ProductListColumns::HoldsText(c) ? DesignScale::Design(width)
                                                                     : width);
                },
                [this, c](const QVariant &v) {
                    ProductList->header()->resizeSection(c, ProductListColumns::HoldsText(c)
                                                                ? DesignScale::Px(v.toInt())
                                                                : v.toInt());
                }};
    if (const int c = numberAfter(name, QLatin1String("ColPos")); c >= 0)
        return {[this, c] { return QVariant(ProductList->header()->visualIndex(c)); },
                [this, c](const QVariant &v) {
                    QHeaderView *h = ProductList->header();
                    const int to = qBound(0, v.toInt(), h->count() - 1);
                    h->moveSection(h->visualIndex(c), to);
                }};
    return {};
}

void TMainForm::RestoreSetting(const QString &name, const QVariant &def)
{
    const Entry &e = entryOf(name);
    const SettingAccess target = SettingTarget(e);
    if (target)
        target.set(FSettingsValues->Read(e, def));
}

void TMainForm::RestoreSettings(ReadAt group)
{
    for (const Entry &e : SettingsCatalogue::All()) {
        if (e.readAt == group && !e.numbered)
            RestoreSetting(e.name);
    }
}

// --- reads at creation -------------------------------------------------------------------

void TMainForm::ReadMenuChoices()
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
    QuickActions().ActionOnClipboard();
    restore(true);
}

// --- reads at the first activation -------------------------------------------------------

void TMainForm::RestoreLastSearch()
{
    RestoreSetting(QStringLiteral("LastID1"));
    RestoreSetting(QStringLiteral("LastID2"));
    RestoreSetting(QStringLiteral("LastX"));
    ShowLastArticle(
        FSettingsValues->ReadString(QStringLiteral("LastPartNo"), DefaultArticlePartNo()));
}

void TMainForm::RestoreActionSwitches()
{
    RestoreSettings(ReadAt::ActionSwitches);
    QuickActions().UpdateActionButtons();
}

void TMainForm::RestoreZoom()
{
    RestoreSettings(ReadAt::Zoom);
    TrackBarZoomChange();
}

void TMainForm::RestorePdfChoice()
{
    const Entry &e = entryOf(QStringLiteral("ShowPDFInBrowser"));
    const SettingAccess target = SettingTarget(e);
    if (!target)
        return;
    target.set(FSettingsValues->Read(e));
    if (target.get().toBool())
        MNUShowPDFInBrowserClick();
    else
        MNUShowPDFInDownloadsFolderClick();
}

void TMainForm::RestoreColumnPositions()
{
    for (int i = 0; i < ProductList->header()->count(); ++i)
        RestoreSetting(QStringLiteral("ColPos%1").arg(i));
    // The type column leads and the picture column follows it, whatever was stored.
    QHeaderView *h = ProductList->header();
    h->moveSection(h->visualIndex(0), 0);
    if (h->count() > 14)
        h->moveSection(h->visualIndex(14), 1);
    // Information columns whose file forces a position take it.
    for (size_t k = 1; k <= 9; ++k) {
        const int column = static_cast<int>(k) + 4;
        const int to = FCustomerData->FInfoColumns[k].Position;
        if (FCustomerData->FInfoColumns[k].Shown && to > 0 && to < h->count())
            h->moveSection(h->visualIndex(column), to);
    }
}

void TMainForm::CheckForNewVersionIfDue()
{
    if (VersionCheckSchedule::ClaimIfDue(*FSettingsValues, QDate::currentDate()) &&
        !Configurator().OfflineConfiguratorDown())
        StartVersionCheck();
}

// --- the save at close ---------------------------------------------------------------------

bool TMainForm::WriteSetting(const Entry &e)
{
    if (e.numbered || e.kind == Kind::Stream || !FSettingsValues->WrittenAtClose(e))
        return false;
    const SettingAccess target = SettingTarget(e);
    if (!target)
        return false;
    if (e.name == QLatin1String("EditCustNo") && !FInternalUser)
        return false;
    if (e.name == QLatin1String("EPlanPAT")) {
        // An emptied token leaves the stored one in place.
        EplanToken::Write(*FSettingsValues, FEplanAccessToken, AES128::TokenPassPhrase());
        return true;
    }
    FSettingsValues->Write(e, e.name, target.get());
    return true;
}

void TMainForm::SavePartsListSettings()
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
    FPartsLists.SaveAtClose([this, &wait](int n, int rows) {
        wait.reset();
        showCloseMessage(MessageDialogs::Kind::Information, QStringLiteral("Please Note"),
                         QStringLiteral("Parts list \"%1\" contains %2 items.\n"
                                        "This will slow down the next application start.")
                             .arg(FPartsLists.Name(n))
                             .arg(rows));
        wait.emplace();
    });
}

void TMainForm::SaveSettings()
{
    SavePartsListSettings();
    QuickActions().SaveFunctionKeyActions();
    for (const Entry &e : SettingsCatalogue::All()) {
        if (!savedWithPartsLists(e))
            WriteSetting(e);
    }
    History().SaveHistory();
    const QStringList both = FSettingsValues->Commit();
    if (!both.isEmpty())
        ReportChangedByBoth(both);
}

void TMainForm::ReportChangedByBoth(const QStringList &names)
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

void TMainForm::ReportSettingsNotSaved(const QString &message)
{
    showCloseMessage(MessageDialogs::Kind::Error, QApplication::applicationDisplayName(),
                     QStringLiteral("The settings could not be saved.\n") + message);
}

void TMainForm::showCloseMessage(MessageDialogs::Kind kind, const QString &title,
                                 const QString &text)
{
    if (FCloseUnattended)
        qWarning().noquote() << title + QStringLiteral(": ") + text;
    else
        MessageDialogs::Show(this, kind, title, text);
}

void TMainForm::CloseUnattended()
{
    FCloseUnattended = true;
    close();
}

void TMainForm::SaveAtOnce()
{
    // A signal or the session's end: what the close would save is saved now, before any
    // request in flight has ended; the close follows and saves again what changed since.
    FCloseUnattended = true;
    SaveSettingsIfSetUp();
}

void TMainForm::ReportDamagedSettings()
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
    MessageDialogs::Show(this, MessageDialogs::Kind::Warning,
                         QApplication::applicationDisplayName(), text);
}

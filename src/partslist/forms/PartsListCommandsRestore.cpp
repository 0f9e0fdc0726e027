// The parts-list window brought back at the first activation: its size and place, the ten
// lists from their streams, the tools that mirror the main window's, the export dialog's
// column and link lists with their options, the active list and the names; and where the
// settings values of the window, the export dialog and the quick-add dialog live.
#include "core/ProductListModel.h"
#include "core/SettingsStore.h"
#include "core/StartValues.h"
#include "core/forms/FormRefs.h"
#include "core/forms/LanguageSwitch.h"
#include "core/forms/MainForm.h"
#include "core/forms/MainFormSettings.h"
#include "core/forms/MainWindowLayout.h"
#include "core/forms/MainWindowTools.h"
#include "core/forms/SettingsDLG.h"
#include "partslist/ExportColumns.h"
#include "partslist/PartsLists.h"
#include "partslist/forms/ExportImportDialogForm.h"
#include "partslist/forms/PartsListCommands.h"
#include "partslist/forms/PartsListDialogStart.h"
#include "partslist/forms/QuickAdd.h"
#include "partslist/forms/UnitExportForm.h"
#include "partslist/forms/UnitPartsList.h"
#include "platform/forms/ComponentIndex.h"
#include "platform/forms/FrameCorner.h"
#include "platform/forms/ShownFlag.h"
#include "platform/forms/StartWaitCursor.h"
#include "productinfo/CustomerData.h"
#include "productinfo/forms/ArticleCadActions.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>
#include <QToolButton>
#include <array>
#include <optional>
#include <utility>

using SettingsCatalogue::Entry;

namespace {

// The width of a window's sizing frame, between the main window and the parts list.
constexpr int kSizingFrame = 4;

// The number after a prefix of a value name ("SortExp12" gives 12), or -1.
int numberAfter(const QString &name, QLatin1String prefix)
{
    if (!name.startsWith(prefix, Qt::CaseInsensitive) || name.size() == prefix.size())
        return -1;
    bool ok = false;
    const int n = name.mid(prefix.size()).toInt(&ok);
    return ok ? n : -1;
}

bool checked(const QListWidgetItem *item)
{
    return item->checkState() == Qt::Checked;
}

bool enabled(const QListWidgetItem *item)
{
    return item->flags().testFlag(Qt::ItemIsEnabled);
}

QListWidgetItem *checkEntry(QListWidget *list, const QString &caption)
{
    auto *item = new QListWidgetItem(caption, list);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
    return item;
}

// The visibility of a control of the main window as its own flag; unset while the control
// does not exist (the tools it stands for come with their own concerns).
std::optional<bool> shown(const QObject *window, const char *name)
{
    const QObject *o = TComponentIndex::Of(window).Find<QObject>(QString::fromLatin1(name));
    if (!qobject_cast<const QWidget *>(o) && !qobject_cast<const QAction *>(o))
        return std::nullopt;
    return ShownFlag::Get(o);
}

// A window's size, never below what its controls need: a window that the system had to
// enlarge when it is shown would be placed by its client area, and creep down by its
// title bar at every start.
void resizeWindow(QWidget *window, const QSize &size)
{
    window->resize(size.expandedTo(window->minimumSizeHint()));
}

} // namespace

// --- where the values live ----------------------------------------------------------------

SettingAccess TPartsListCommands::PartsListWindowSettingTarget(const Entry &e)
{
    const QString &name = e.name;
    const auto is = [&](const char *n) {
        return name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0;
    };
    if (QuickAddForm) {
        TQuickAddForm *q = QuickAddForm;
        if (is("FieldSeparatorTAB"))
            return {[q] { return QVariant(q->RBTAB->isChecked()); },
                    [q](const QVariant &v) {
                        (v.toBool() ? q->RBTAB : q->RBSemicolon)->setChecked(true);
                        q->RBChange();
                    }};
        if (is("QuickAddRB1"))
            return {[q] { return QVariant(q->RB1->isChecked()); },
                    [q](const QVariant &v) { (v.toBool() ? q->RB1 : q->RB2)->setChecked(true); }};
    }
    if (!PartListForm)
        return {};
    TPartListForm *f = PartListForm;
    if (is("Show_ClipBoard"))
        return {[f] { return QVariant(!f->isHidden()); },
                [this, f](const QVariant &v) {
                    FPartsListShown = v.toBool();
                    f->setVisible(FPartsListShown);
                }};
    // The size of the window in its own frame; inside the main window it fills its panel and
    // keeps the size it goes back to.
    const auto size = [this, f] {
        return f->isWindow() ? f->size() : m_form.MainLayout().FPartsListFloatingGeometry.size();
    };
    const auto setSize = [this, f](const QSize &s) {
        if (f->isWindow())
            resizeWindow(f, s);
        else
            m_form.MainLayout().FPartsListFloatingGeometry.setSize(s);
    };
    if (is("ClpBrdWidth"))
        return {[size] { return QVariant(size().width()); },
                [size, setSize](const QVariant &v) { setSize(QSize(v.toInt(), size().height())); }};
    if (is("ClpBrdHeight"))
        return {[size] { return QVariant(size().height()); },
                [size, setSize](const QVariant &v) { setSize(QSize(size().width(), v.toInt())); }};
    // The place of a free-floating window (its frame's top-left corner); a docked window
    // leaves the stored place alone.
    const bool floating = Settings && Settings->PL_NONE->isChecked() && f->isWindow();
    // A window closed before it is back at its corner after its framing keeps that corner.
    if (is("ClpBrdLeft"))
        return floating ? SettingAccess{[f] { return QVariant(FrameCorner::Current(*f).x()); },
                                        [f](const QVariant &v) { f->move(v.toInt(), f->y()); }}
                        : SettingAccess{};
    if (is("ClpBrdTop"))
        return floating ? SettingAccess{[f] { return QVariant(FrameCorner::Current(*f).y()); },
                                        [f](const QVariant &v) { f->move(f->x(), v.toInt()); }}
                        : SettingAccess{};
    return ExportOptionSettingTarget(e);
}

SettingAccess TPartsListCommands::ExportOptionSettingTarget(const Entry &e)
{
    if (!ExportForm)
        return {};
    TExportForm *x = ExportForm;
    // Both lists are kept only once they hold their entries.
    if (const int i = numberAfter(e.name, QLatin1String("SortExp"));
        i >= 0 && i < x->CBExport->count())
        return {[x, i] { return x->CBExport->item(i)->data(Qt::UserRole); },
                [x, i](const QVariant &v) {
                    // The entry of that column moves to the position.
                    QListWidget *list = x->CBExport;
                    for (int from = 0; from < list->count(); ++from) {
                        if (list->item(from)->data(Qt::UserRole).toInt() == v.toInt()) {
                            list->insertItem(i, list->takeItem(from));
                            break;
                        }
                    }
                }};
    if (const int i = numberAfter(e.name, QLatin1String("Exp")); i >= 0 && i < x->CBExport->count())
        return {[x, i] { return QVariant(checked(x->CBExport->item(i))); },
                [x, i](const QVariant &v) {
                    QListWidgetItem *item = x->CBExport->item(i);
                    item->setCheckState(ExportColumns::Checked(i, v.toBool(), enabled(item))
                                            ? Qt::Checked
                                            : Qt::Unchecked);
                }};
    if (const int i = numberAfter(e.name, QLatin1String("ExpL"));
        i >= 0 && i < x->CBExportLinks->count())
        return {[x, i] { return QVariant(checked(x->CBExportLinks->item(i))); },
                [x, i](const QVariant &v) {
                    x->CBExportLinks->item(i)->setCheckState(v.toBool() ? Qt::Checked
                                                                        : Qt::Unchecked);
                }};
    return {};
}

// --- the restore ---------------------------------------------------------------------------

void TPartsListCommands::RestorePartsListWindow()
{
    if (!PartListForm || !m_form.Persistence().FSettingsValues) {
        FRestoringPartsLists = false;
        return;
    }
    TPartListForm &f = *PartListForm;
    if (FRestoringPartsLists) {
        // 1.-2. Size; the place only of a free-floating window.
        m_form.Persistence().RestoreSetting(QStringLiteral("ClpBrdWidth"));
        m_form.Persistence().RestoreSetting(QStringLiteral("ClpBrdHeight"));
        if (Settings && Settings->PL_NONE->isChecked()) {
            m_form.Persistence().RestoreSetting(QStringLiteral("ClpBrdLeft"),
                                                m_form.x() - f.width() - kSizingFrame);
            m_form.Persistence().RestoreSetting(QStringLiteral("ClpBrdTop"), m_form.y());
            // Beside a main window near the screen's left edge, or on a screen that is gone,
            // it would stand off the screen.
            m_form.MoveFormIntoWorkArea(&f);
        }
        // 3. Tools of internal users and of the data-exchange server.
        f.SAPXLS_Export->setVisible(m_form.User().FInternalUser);
        f.PartsListExportToSap->setVisible(m_form.User().FInternalUser);
        for (QToolButton *b : {f.Export_To_Wemtal, f.Import_From_Wemtal, f.ToolButton4})
            b->setVisible(m_form.LocalTools().FWemtalServerInstalled);
        // 4. The lists; a stream that cannot be decoded leaves its list empty.
        {
            const TStartWaitCursor wait;
            m_form.PartsLists().RestoreAtStart();
        }
        // 5. The restore is over: the captions follow the lists again.
        FRestoringPartsLists = false;
    }

    // 6.-7. The parts-list window's tools follow the main window's.
    MirrorPartsListTools();

    if (!f.isHidden())
        return;
    // 8.-11. The texts of the language, the export dialog's lists and its options.
    RelabelPartsListWindows();
    BuildExportLists();
    RestoreExportOptions();
    // 12. The main window's zoom, form style and reading direction.
    f.TrackBarZoomChange();
    const bool onTop = m_form.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    if (f.windowFlags().testFlag(Qt::WindowStaysOnTopHint) != onTop)
        f.setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    f.setLayoutDirection(m_form.layoutDirection());
    // 13. The basket follows the main window's basket button.
    if (const std::optional<bool> basket = shown(&m_form, "BtnAdd2Basket")) {
        f.BtnAddPartslistToOnlineBasket->setVisible(*basket);
        f.PartsListAdd2Basket->setVisible(*basket);
    }
    // 14.-16. The active list, the names, and every place that shows them.
    m_form.Persistence().RestoreSetting(QStringLiteral("TabIndex"));
    for (int n = 1; n <= TPartsLists::kCount; ++n)
        m_form.Persistence().RestoreSetting(QStringLiteral("PartsList%1").arg(n),
                                            Label_PartsList->text() + u' ' + QString::number(n));
    UpdatePartsListCaptions();
}

void TPartsListCommands::MirrorPartsListTools()
{
    TPartListForm &f = *PartListForm;
    const auto mirror = [this, &f](const char *plName, const char *mainName) {
        auto *item = component<QAction>(&f, plName);
        const std::optional<bool> visible = shown(&m_form, mainName);
        if (item && visible)
            item->setVisible(*visible);
    };
    mirror("MenuItemEPLANDXFPL", "MenuItemEPLANDXF");
    mirror("MenuItemEPLANBasketPL", "MenuItemEPLANBasket");
    auto *cadItem = component<QAction>(&f, "MenuItemCADMultiPL");
    if (shown(&m_form, "MenuItemEPLANBasket") == false && cadItem) {
        // Without the EPLAN basket the button is the CAD item itself, without its menu.
        f.BtnCADBasket->setMenu(nullptr);
        f.BtnCADBasket->setPopupMode(QToolButton::DelayedPopup);
        disconnect(f.BtnCADBasket, &QToolButton::clicked, nullptr, nullptr);
        connect(f.BtnCADBasket, &QToolButton::clicked, cadItem, &QAction::trigger);
    }
    mirror("MenuItemCADMultiPL", "MenuItemCADMulti");
    if (const QToolButton *cadMulti = m_form.CadActions().BtnCADMulti) {
        f.BtnCADBasket->setVisible(!cadMulti->isHidden());
        f.BtnCADBasket->setToolTip(cadMulti->text());
    }

    // The schematic tool: with both editions the user picks one.
    if (const std::optional<bool> sorvane = shown(&m_form, "ButtonAdd2Sorvane")) {
        f.Add2Sorvane->setVisible(*sorvane);
        f.PartsListAddToSorvane->setVisible(*sorvane);
        for (const char *name : {"AT_Sorvane", "RET_Sorvane"}) {
            if (auto *item = component<QAction>(&m_form, name))
                item->setVisible(*sorvane);
        }
    }
    disconnect(f.Add2Sorvane, &QToolButton::clicked, nullptr, nullptr);
    if (m_form.LocalTools().FSorvaneProFound && m_form.LocalTools().FSorvaneFound) {
        connect(f.Add2Sorvane, &QToolButton::clicked, &f, [&f] { f.PopupMenuSorvaneClick(); });
    } else {
        connect(f.Add2Sorvane, &QToolButton::clicked, &f, [&f] { f.Add2SorvaneClick(); });
        m_form.LocalTools().FSorvaneChosenExe = m_form.LocalTools().FSorvaneFound
                                                    ? m_form.LocalTools().FSorvaneExe
                                                    : m_form.LocalTools().FSorvaneProExe;
    }
}

// --- the export dialog --------------------------------------------------------------------

QString TPartsListCommands::ExportColumnCaption(int id) const
{
    const auto resultTitle = [this](int c, int role = Qt::DisplayRole) {
        return m_form.FProductListModel->headerData(c, Qt::Horizontal, role).toString();
    };
    // The information columns 1 .. 9 stand at ids 9, 10 and 13 .. 19.
    const auto info = [this](int k) {
        return m_form.FCustomerData->FInfoColumns[static_cast<size_t>(k)].Shown
                   ? m_form.FCustomerData->InfoColumnCaption(k)
                   : QString();
    };
    switch (id) {
    case 0:
        return EditNo->toolTip();
    case 1:
        return resultTitle(2);
    case 2:
        return resultTitle(1);
    case 3:
        return resultTitle(3);
    case 4:
        return QStringLiteral("ID1");
    case 5:
        return QStringLiteral("ID2");
    case 6:
        return m_form.Language().FTexts.FTextStrokeLength;
    case 7:
        return m_form.Language().GetProgramString(206);
    case 8:
        return m_form.Language().GetProgramString(117);
    case 9:
    case 10:
        return info(id - 8);
    case 11:
        return m_form.FCustomerData->FSearchKeyDescription;
    case 12:
        return resultTitle(4, Qt::ToolTipRole);
    default:
        return id >= 13 && id <= 19 ? info(id - 10) : QString();
    }
}

void TPartsListCommands::BuildExportLists()
{
    // Kept for a dialog made later.
    TPartsListDialogStart &start = *m_dialogStart;
    // 9. The columns in the stored order, each carrying its id.
    std::array<int, ExportColumns::kCount> stored{};
    for (int i = 0; i < ExportColumns::kCount; ++i)
        stored[static_cast<size_t>(i)] =
            m_form.Persistence().FSettingsValues->ReadInteger(QStringLiteral("SortExp%1").arg(i));
    std::vector<TPartsListDialogStart::TColumn> columns;
    for (const int id : ExportColumns::Order(stored))
        columns.push_back({ExportColumnCaption(id), id});
    start.ExportColumns = std::move(columns);

    // 10. The link kinds.
    const auto caption = [this](const char *name) {
        const auto *label = component<QLabel>(&m_form, name);
        return label ? label->text() : QString();
    };
    const QString star = QStringLiteral("*");
    start.ExportLinks = {m_form.Language().GetProgramString(17) + star,
                         m_form.Language().GetProgramString(29) + star,
                         m_form.Language().GetProgramString(18) + star,
                         m_form.Language().GetProgramString(19) + star,
                         m_form.Language().GetProgramString(20) + QStringLiteral("/Eplan"),
                         caption("LabelPhoto"),
                         caption("LabelSymbol"),
                         caption("LabelDrawing"),
                         m_form.Language().GetProgramString(24) + star,
                         m_form.Language().GetProgramString(25),
                         QStringLiteral("EPLAN Data Portal"),
                         m_form.Language().GetProgramString(216) + star};
    if (ExportForm)
        FillExportLists(*ExportForm);
}

void TPartsListCommands::FillExportLists(TExportForm &x) const
{
    const TPartsListDialogStart &start = *m_dialogStart;
    if (!start.ExportColumns)
        return;
    // A column whose caption is empty cannot be chosen, but for the first.
    x.CBExport->clear();
    for (const TPartsListDialogStart::TColumn &column : *start.ExportColumns) {
        QListWidgetItem *item = checkEntry(x.CBExport, column.Caption);
        item->setData(Qt::UserRole, column.Id);
    }
    for (int i = 1; i < x.CBExport->count(); ++i) {
        QListWidgetItem *item = x.CBExport->item(i);
        if (item->text().isEmpty())
            item->setFlags(item->flags() & ~(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable));
    }
    x.CBExportLinks->clear();
    for (const QString &link : start.ExportLinks)
        checkEntry(x.CBExportLinks, link);
}

void TPartsListCommands::RestoreExportOptions()
{
    m_dialogStart->ExportOptionsRestored = true;
    if (ExportForm)
        RestoreExportOptionsInto(*ExportForm);
}

void TPartsListCommands::RestoreExportOptionsInto(TExportForm &x)
{
    // 11. The options, then the check states by position. A box set here runs its rules as
    // its click does: a data-sheet single cell loaded after the data-sheet columns clears
    // them.
    const std::pair<const char *, void (TExportForm::*)()> options[] = {
        {"ExpSym", &TExportForm::Anything_Clicked},
        {"ExpDrw", &TExportForm::Anything_Clicked},
        {"ExpPhoto", &TExportForm::Anything_Clicked},
        {"TypeLink", nullptr},
        {"AsLinks", nullptr},
        {"QRCode", nullptr},
        {"QRCodeType", nullptr},
        {"QRCodePartNo", nullptr},
        {"MultiLine", nullptr},
        {"QuickData", &TExportForm::CB_QuickDataClick},
        {"QuickDataSingleCell", &TExportForm::CB_QuickData_SingleCellClick},
        {"AddLinkLanguage1", &TExportForm::CBAddLinkLanguageClick},
        {"AddLinkLanguage2", &TExportForm::CBAddLinkLanguageClick},
        {"AddLinkLanguage3", &TExportForm::CBAddLinkLanguageClick},
        {"AddLinkLanguage4", &TExportForm::CBAddLinkLanguageClick},
        {"AddLinkLanguageItemIndex1", nullptr},
        {"AddLinkLanguageItemIndex2", nullptr},
        {"AddLinkLanguageItemIndex3", nullptr},
        {"AddLinkLanguageItemIndex4", nullptr},
        {"WithTableHeader", nullptr},
        {"CBBasketLink", nullptr},
        {"WithLineNumbers", nullptr},
        {"ColourCodes", nullptr}};
    for (const auto &[name, rule] : options) {
        m_form.Persistence().RestoreSetting(QString::fromLatin1(name));
        if (rule)
            (x.*rule)();
    }
    for (int i = 0; i < ExportColumns::kCount; ++i)
        m_form.Persistence().RestoreSetting(QStringLiteral("Exp%1").arg(i));
    for (int i = 0; i < ExportColumns::kLinkCount; ++i)
        m_form.Persistence().RestoreSetting(QStringLiteral("ExpL%1").arg(i));
}

// --- the quick-add dialog -----------------------------------------------------------------

void TPartsListCommands::RestoreQuickAddChoices()
{
    m_dialogStart->QuickAddChoicesRestored = true;
    m_form.Persistence().RestoreSetting(QStringLiteral("FieldSeparatorTAB"));
    m_form.Persistence().RestoreSetting(QStringLiteral("QuickAddRB1"));
}

// --- the dialogs made on first use ----------------------------------------------------------

TExportForm *TPartsListCommands::ExportDialog()
{
    if (ExportForm || !WindowsMadeOnFirstUse())
        return ExportForm;
    ExportForm = new TExportForm;
    ApplyDialogTexts(ExportForm,
                     m_dialogStart->ExportTexts ? &*m_dialogStart->ExportTexts : nullptr);
    FillExportLists(*ExportForm);
    if (m_dialogStart->ExportOptionsRestored)
        RestoreExportOptionsInto(*ExportForm);
    return ExportForm;
}

TQuickAddForm *TPartsListCommands::QuickAddDialog()
{
    if (QuickAddForm || !WindowsMadeOnFirstUse())
        return QuickAddForm;
    QuickAddForm = new TQuickAddForm;
    ApplyDialogTexts(QuickAddForm,
                     m_dialogStart->QuickAddTexts ? &*m_dialogStart->QuickAddTexts : nullptr);
    if (m_dialogStart->QuickAddChoicesRestored)
        RestoreQuickAddChoices();
    return QuickAddForm;
}

TWemtalImportExport *TPartsListCommands::WemtalDialog()
{
    if (WemtalImportExport || !WindowsMadeOnFirstUse())
        return WemtalImportExport;
    WemtalImportExport = new TWemtalImportExport;
    ApplyDialogTexts(WemtalImportExport,
                     m_dialogStart->WemtalTexts ? &*m_dialogStart->WemtalTexts : nullptr);
    return WemtalImportExport;
}

/*
 * Hands the current list to external tools: the circuit-drawing program, EPLAN, the CAD basket and
 * the CAD comparison. The constructor adds the menu entries and ties them to the click methods;
 * those turn the model's rows into an XML document, a part list or a job file through
 * SchematicXml, ToolHandOver and CadBasket. Programs started from here go through Launcher(), and
 * a failed start comes back as a message for ShowStartFailure. EPLAN and the comparison go through
 * the main window's CAD actions instead. Chosen edition and HTMLMemo live in the main window and
 * outlast a click.
 */
#include "partslist/forms/PartsListToolHandOvers.h"

#include "core/ProductRows.h"
#include "core/ProgramGlobals.h"
#include "core/forms/LanguageSwitch.h"
#include "core/forms/MainForm.h"
#include "core/forms/MainWindowTools.h"
#include "core/forms/MessageDialogs.h"
#include "core/forms/SearchSection.h"
#include "partslist/CadBasket.h"
#include "partslist/PartsListModel.h"
#include "partslist/SchematicXml.h"
#include "partslist/ToolHandOver.h"
#include "partslist/forms/PartsListCommands.h"
#include "partslist/forms/UnitEditableListView.h"
#include "partslist/forms/UnitPartsList.h"
#include "platform/ProgramLauncher.h"
#include "platform/forms/ServiceCall.h"
#include "platform/forms/WaitCursor.h"
#include "productinfo/CustomerData.h"
#include "productinfo/forms/ArticleCadActions.h"
#include "services/forms/BasketTransfer.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QMenu>

namespace {

// The menu owns the new action. The object name is set separately because the caption is no stable
// key for finding it.
QAction *entry(QMenu *menu, const char *name, const QString &caption)
{
    QAction *a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    return a;
}

} // namespace

// The form's two popup menus must exist before this object is built, since the entries are added
// to them at once.
TPartsListToolHandOvers::TPartsListToolHandOvers(TPartListForm &form) : m_form(form)
{
    Sorvane5Starter1 =
        entry(form.PopupMenuSorvane, "Sorvane5Starter1", QStringLiteral("Sorvane Starter"));
    Sorvane5Professional1 = entry(form.PopupMenuSorvane, "Sorvane5Professional1",
                                  QStringLiteral("Sorvane Professional"));
    // Hidden until the main window's first activation gives them its own items' visibility.
    MenuItemEPLANDXFPL =
        entry(form.PopupMenuCADMultiPL, "MenuItemEPLANDXFPL", QStringLiteral("EPLAN DXF Download"));
    MenuItemEPLANBasketPL =
        entry(form.PopupMenuCADMultiPL, "MenuItemEPLANBasketPL", QStringLiteral("EPLAN Basket"));
    MenuItemEPLANDXFPL->setVisible(false);
    MenuItemEPLANBasketPL->setVisible(false);

    // The form is the connection's context, but the lambdas call through this object, so it has to
    // live as long as the entries can be triggered.
    QObject::connect(Sorvane5Starter1, &QAction::triggered, &form,
                     [this] { Sorvane5Starter1Click(); });
    QObject::connect(Sorvane5Professional1, &QAction::triggered, &form,
                     [this] { Sorvane5Professional1Click(); });
    QObject::connect(MenuItemEPLANBasketPL, &QAction::triggered, &form,
                     [this] { MenuItemEPLANBasketPLClick(); });
    QObject::connect(MenuItemEPLANDXFPL, &QAction::triggered, &form,
                     [this] { MenuItemEPLANDXFPLClick(); });

    // The main window is looked up at each call and not captured here. Without one the call does
    // nothing.
    RunEplanDataPortal = [this](const QString &method, const QString &parts, bool openFolder) {
        if (TMainForm *main = m_form.MainWindow())
            main->CadActions().RunEplanDataPortal(method, parts, openFolder);
    };
}

// Defined here and not in the header, where IProgramLauncher is only forward-declared: destroying
// the unique_ptr needs the complete type.
TPartsListToolHandOvers::~TPartsListToolHandOvers() = default;

IProgramLauncher &TPartsListToolHandOvers::Launcher()
{
    // Checked on every call, so the main window's launcher takes over as soon as there is one. The
    // fallback is created on first need and then kept, which keeps the returned reference valid
    // while this object lives.
    if (TMainForm *main = m_form.MainWindow(); main && main->LocalTools().FProgramLauncher)
        return *main->LocalTools().FProgramLauncher;
    if (!m_ownLauncher)
        m_ownLauncher = std::make_unique<TDetachedProgramLauncher>();
    return *m_ownLauncher;
}

void TPartsListToolHandOvers::ShowStartFailure(const QString &message)
{
    MessageDialogs::Show(&m_form, MessageDialogs::Kind::Warning, QStringLiteral("Error"), message);
}

// --- the circuit-drawing program -----------------------------------------------------------

void TPartsListToolHandOvers::Add2SorvaneClick()
{
    TMainForm *main = m_form.MainWindow();
    const int list = m_form.CurrentList();
    const TPartsListModel *model = m_form.Model(list);
    if (!main || model->Count() == 0)
        return;
    SchematicXml::TListColumns columns;
    // Captions come from the model's headers, so the document carries the same column titles as
    // the list.
    columns.Remarks = model->headerData(PartsListColumn::Remarks, Qt::Horizontal).toString();
    columns.InfoLoaded = main->FCustomerData->InfoColumnsShown();
    // The info columns count from 1 to 9 and the array is indexed with the same number, so element
    // 0 is not filled here.
    for (int k = 1; k <= 9; ++k) {
        const auto i = static_cast<size_t>(k);
        columns.InfoCaptions[i] =
            model->headerData(PartsListColumn::AddInfo(k), Qt::Horizontal).toString();
    }
    const SchematicXml::TDocument document =
        SchematicXml::ListDocument(m_form.ListName(list), model->Rows(), columns);
    // The memo lines and the file below are made from the same document, so what the memo holds
    // matches what the tool receives.
    main->Basket().HTMLMemo = SchematicXml::Lines(document);
    const ToolHandOver::TStart start = ToolHandOver::StartSchematicTool(
        SchematicXml::File(document), main->LocalTools().FSorvaneChosenExe, Launcher());
    if (!start.Started)
        ShowStartFailure(start.Message);
}

void TPartsListToolHandOvers::PopupMenuSorvaneClick()
{
    // popup() returns at once; the edition is started later, from the chosen entry's triggered
    // signal.
    m_form.PopupMenuSorvane->popup(QCursor::pos());
}

void TPartsListToolHandOvers::Sorvane5Starter1Click()
{
    // The choice is stored in the main window before the hand-over reads it, and it stays: a later
    // direct Add2SorvaneClick() starts the edition picked last.
    if (TMainForm *main = m_form.MainWindow())
        main->LocalTools().FSorvaneChosenExe = main->LocalTools().FSorvaneExe;
    Add2SorvaneClick();
}

void TPartsListToolHandOvers::Sorvane5Professional1Click()
{
    if (TMainForm *main = m_form.MainWindow())
        main->LocalTools().FSorvaneChosenExe = main->LocalTools().FSorvaneProExe;
    Add2SorvaneClick();
}

// --- EPLAN ----------------------------------------------------------------------------------

void TPartsListToolHandOvers::MenuItemEPLANBasketPLClick()
{
    // An empty list gives an empty part list, which is handed over all the same.
    RunEplanDataPortal(QStringLiteral("AddToBasket"),
                       ToolHandOver::EplanParts(m_form.Model(m_form.CurrentList())->Rows()), false);
}

void TPartsListToolHandOvers::MenuItemEPLANDXFPLClick()
{
    // Differs from the basket hand-over in the method name and in the last argument, which asks
    // for the folder to be opened.
    RunEplanDataPortal(QStringLiteral("GetDXF"),
                       ToolHandOver::EplanParts(m_form.Model(m_form.CurrentList())->Rows()), true);
}

// --- CAD basket and comparison ----------------------------------------------------------------

void TPartsListToolHandOvers::CADBasketClick()
{
    TMainForm *main = m_form.MainWindow();
    const TPartsListModel *model = m_form.Model(m_form.CurrentList());
    if (!main || model->Count() == 0)
        return;
    // The rows as they are now: the requests below let the window repaint meanwhile.
    const std::vector<TPartsListRow> rows = model->Rows();
    const CadBasket::TParameterQuery query{main->Language().FWebBase,
                                           CadBasket::DeploymentAccount(), UserAgentText};
    // Declared outside the block so that it survives it: the hourglass ends with the block, before
    // the tool is started.
    QByteArray job;
    {
        const TWaitCursor wait(&m_form);
        try {
            const std::vector<CadBasket::TBlock> blocks = CadBasket::ListBlocks(
                rows,
                [main](const QString &partNo) -> const TProductData * {
                    // A part number missing from the catalogue yields null, so ListBlocks must be
                    // able to cope with rows without product data.
                    const TProductNode *node = main->Search().FindProductNode(partNo);
                    return node ? &node->Data : nullptr;
                },
                query,
                [](const HttpRequest &request) {
                    // The request is captured by value, so the call does not depend on the
                    // lifetime of the reference passed in.
                    return ServiceCall::Run([request] { return HttpClient::send(request); });
                });
            job = CadBasket::JobFile(blocks);
            // Reached only once all blocks and the job are built, so a failed query leaves the
            // previous memo text in place.
            main->Basket().HTMLMemo = QStringList{CadBasket::kFirstLine};
            for (const CadBasket::TBlock &block : blocks)
                main->Basket().HTMLMemo += CadBasket::BlockLines(block);
        } catch (const std::exception &e) {
            // No answer from the web catalogue: no job is written and nothing is started.
            const auto *own = dynamic_cast<const Exception *>(&e);
            // The program's own exceptions carry their text as a QString; others offer only
            // what(), which is read as UTF-8.
            MessageDialogs::Show(&m_form, MessageDialogs::Kind::Error,
                                 QApplication::applicationDisplayName(),
                                 own ? own->Message() : QString::fromUtf8(e.what()));
            return;
        }
    }
    const ToolHandOver::TStart start =
        ToolHandOver::StartCadBasket(job, main->LocalTools().FCadBasketExe, Launcher());
    if (!start.Started)
        ShowStartFailure(start.Message);
}

void TPartsListToolHandOvers::BtnCADComparePLClick()
{
    TMainForm *main = m_form.MainWindow();
    const int list = m_form.CurrentList();
    if (!main)
        return;
    const std::vector<TPartsListRow> &rows = m_form.Model(list)->Rows();
    // CadCompare takes the selection as one flag per row, parallel to rows. With five rows and
    // rows 1 and 3 selected (counted from 0) it is false, true, false, true, false. The view's row
    // numbers must therefore be valid indexes into the model.
    std::vector<bool> selected(rows.size(), false);
    for (const int row : m_form.ListView(list)->SelectedRows())
        selected[static_cast<size_t>(row)] = true;
    const ToolHandOver::TCadCompare compare =
        ToolHandOver::CadCompare(rows, selected, [main](const QString &partNo) {
            return main->PartsListCommands().GetBTNForPartNo(partNo);
        });
    using Action = ToolHandOver::TCadCompare::Action;
    // Nothing to compare and the configurable hint both end here. The stroke hint only informs,
    // with the pair as "A/B", and then goes on to the comparison like the plain case.
    switch (compare.action) {
    case Action::None:
        return;
    case Action::ConfigurableHint:
        main->CadActions().ShowCompareConfigurableHint();
        return;
    case Action::StrokeHintAndCompare:
        main->CadActions().ShowEditStrokeHint(compare.A + u'/' + compare.B);
        break;
    case Action::Compare:
        break;
    }
    main->CadActions().RunCADCompare(compare.A, compare.B);
}

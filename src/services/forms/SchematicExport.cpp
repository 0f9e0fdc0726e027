/*
 * Turns the focused product or the selected ones into an XML parts list and starts an external
 * program with it. CreateComponents wires the buttons and edition menus, and their paths all meet
 * in ButtonAdd2SorvaneClick. That method first gathers what the main window shows into one state
 * object, then has the document built with a callback that fetches one symbol name per item. The
 * program path is taken from FSorvaneChosenExe in the shared local tools, so an edition has to be
 * chosen before the export runs. A failure while the document is built ends the export before
 * anything is stored or started.
 */
#include "services/forms/SchematicExport.h"

#include "core/FormatSettings.h"
#include "core/ProductRows.h"
#include "core/ProgramGlobals.h"
#include "core/forms/MainForm.h"
#include "core/forms/MainWindowTools.h"
#include "core/forms/MessageDialogs.h"
#include "core/forms/ResultListHandlers.h"
#include "core/forms/SearchSection.h"
#include "partslist/SchematicXml.h"
#include "partslist/ToolHandOver.h"
#include "partslist/forms/PartsListCommands.h"
#include "platform/CallAbort.h"
#include "platform/Exceptions.h"
#include "platform/ProgramLauncher.h"
#include "platform/forms/NamedWidget.h"
#include "platform/forms/ServiceCall.h"
#include "platform/forms/WaitCursor.h"
#include "productinfo/CustomerData.h"
#include "productinfo/forms/ArticleDetailPanel.h"
#include "productinfo/forms/CustomerFilesPanel.h"
#include "services/PdhDatasheet.h"
#include "services/SchematicArticles.h"
#include "services/ServiceEndpoints.h"
#include "services/forms/BasketTransfer.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

// The form is also the QObject parent, so this object is deleted with it at the latest.
TSchematicExport::TSchematicExport(TMainForm &form) : QObject(&form), m_form(form) {}

// The two actions are handed back through the reference parameters and belong to the menu. The
// number keeps object names apart between menus: 1 gives SorvaneStarter1, 2 gives SorvaneStarter2.
void TSchematicExport::AddEditions(QMenu *menu, QAction *&starter, QAction *&professional, int n)
{
    starter = menu->addAction(QStringLiteral("Sorvane Starter"));
    starter->setObjectName(QStringLiteral("SorvaneStarter%1").arg(n));
    professional = menu->addAction(QStringLiteral("Sorvane Professional"));
    professional->setObjectName(QStringLiteral("SorvaneProfessional%1").arg(n));
    connect(starter, &QAction::triggered, this, [this] { ChooseEditionAndExport(false); });
    connect(professional, &QAction::triggered, this, [this] { ChooseEditionAndExport(true); });
}

void TSchematicExport::CreateComponents()
{
    PopupMenuSorvane = NewNamed<QMenu>(&m_form, "PopupMenuSorvane");
    PopupMenuSorvaneMulti = NewNamed<QMenu>(&m_form, "PopupMenuSorvaneMulti");
    AddEditions(PopupMenuSorvane, SorvaneStarter1, SorvaneProfessional1, 1);
    AddEditions(PopupMenuSorvaneMulti, SorvaneStarter2, SorvaneProfessional2, 2);

    // What a click does follows the editions found at the start.
    if (QToolButton *single = m_form.Detail().ButtonAdd2Sorvane)
        connect(single, &QToolButton::clicked, this, [this] {
            // Asked at each click and not when wiring, so the found flags may still be set after
            // CreateComponents has run.
            if (OffersEditions())
                ButtonSorvaneSelectMenuClick();
            else
                ButtonAdd2SorvaneClick();
        });
    // Either button may be absent; it is then left unconnected.
    if (QToolButton *multi = m_form.ButtonAdd2SorvaneMulti)
        connect(multi, &QToolButton::clicked, this, [this] {
            if (OffersEditions())
                ButtonSorvaneMultiSelectMenuClick();
            else
                ButtonAdd2SorvaneClick();
        });
}

bool TSchematicExport::OffersEditions() const
{
    // With one edition or none the click exports at once, using FSorvaneChosenExe as it stands.
    return m_form.LocalTools().FSorvaneProFound && m_form.LocalTools().FSorvaneFound;
}

void TSchematicExport::ButtonSorvaneSelectMenuClick()
{
    PopupMenuSorvane->popup(QCursor::pos());
}

void TSchematicExport::ButtonSorvaneMultiSelectMenuClick()
{
    PopupMenuSorvaneMulti->popup(QCursor::pos());
}

void TSchematicExport::ChooseEditionAndExport(bool professional)
{
    // Has to be set before the export, which reads it when starting the program. The choice
    // remains in place afterwards.
    m_form.LocalTools().FSorvaneChosenExe =
        professional ? m_form.LocalTools().FSorvaneProExe : m_form.LocalTools().FSorvaneExe;
    ButtonAdd2SorvaneClick();
}

void TSchematicExport::ButtonAdd2SorvaneClick()
{
    TMainForm &f = m_form;
    const TProductNode *focused = f.Search().FocusedProductNode();
    // Without a focused product nothing is exported, even if products are selected in the result
    // list.
    if (!focused)
        return;

    SchematicArticles::TState state;
    state.EditNo =
        f.PartsListCommands().EditNo ? f.PartsListCommands().EditNo->text() : QStringLiteral("1");
    state.ShownPartNo = f.LabelPartNo->text();
    state.ShownTypeCode = f.LabelTypeCode->text();
    state.EditID1 = f.EditID1->text();
    state.EditID2 = f.EditID2->text();
    state.EditX = f.Edit_X->text();
    state.ShowFastType = f.FCustomerData->FShowFastType;
    state.AddProductsProtected = f.CustomerFiles().FAddProductsProtected;
    // isHidden() tells whether the panel itself was hidden; isVisible() would also be false when
    // merely a parent is not showing.
    state.SearchKeyPanelVisible = !f.PanelAddSearchKey->isHidden();
    // A pointer, not a copy, so the customer data's keys have to stay in place until the document
    // is built.
    state.SearchKeys = &f.FCustomerData->SearchKeys();
    // Without the combo box the index is -1, the value Qt also uses for no current entry.
    state.CustNoIndex =
        f.CustomerFiles().CustNoCB ? f.CustomerFiles().CustNoCB->currentIndex() : -1;
    state.InfoColumnFlag = f.FCustomerData->InfoColumnsOnClipboard();
    // Columns count from 1 to 9 and entry 0 is left alone. A column without a filter button keeps
    // its default hint and caption.
    for (size_t k = 1; k <= 9; ++k) {
        state.InfoColumnDescription[k] = f.FCustomerData->FInfoColumns[k].Description;
        if (const QToolButton *filter = f.BtnFilterProductList[k]) {
            state.FilterHints[k] = filter->toolTip();
            state.FilterCaptions[k] = filter->text();
        }
    }

    // One request per item; the window keeps repainting while it waits.
    const auto symbolName = [url = ServiceEndpoints::ProductDataUrl(),
                             key = ServiceEndpoints::ApiKey(), agent = UserAgentText,
                             format = FormatSettings()](const QString &partNo) {
        return ServiceCall::Run([&] { return GetPdhSymbolName(url, key, agent, partNo, format); });
    };
    std::optional<SchematicXml::TDocument> document;
    try {
        // Lives inside the try block, so the wait cursor is gone before a handler below shows its
        // message.
        const TWaitCursor wait(&f);
        document = SchematicArticles::ArticlesDocument(
            &focused->Data, f.ResultList().SelectedProducts(), state, symbolName);
    } catch (const ECallAbandoned &) {
        // An abandoned call ends the export without a message, unlike the failures handled below.
        return;
    } catch (const Exception &e) {
        // No symbol name: nothing is written and nothing started.
        MessageDialogs::Show(&f, MessageDialogs::Kind::Error,
                             QApplication::applicationDisplayName(), e.Message());
        return;
    } catch (const std::exception &e) {
        MessageDialogs::Show(&f, MessageDialogs::Kind::Error,
                             QApplication::applicationDisplayName(), QString::fromUtf8(e.what()));
        return;
    }
    // No document and no exception means there is nothing to export, and the click ends silently.
    if (!document)
        return;

    // Stored before the start, so the basket has the lines even if the program cannot be started.
    f.Basket().HTMLMemo = SchematicXml::Lines(*document);
    const ToolHandOver::TStart start = ToolHandOver::StartSchematicTool(
        SchematicXml::File(*document), f.LocalTools().FSorvaneChosenExe,
        *f.LocalTools().FProgramLauncher);
    if (!start.Started)
        MessageDialogs::Show(&f, MessageDialogs::Kind::Warning, QStringLiteral("Error"),
                             start.Message);
}

void TMainForm::ButtonAdd2SorvaneClick()
{
    FSchematicExport->ButtonAdd2SorvaneClick();
}

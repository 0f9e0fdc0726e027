/*
 * Turns pasted lines into rows of the current parts list. QuickAdd() fills and shows the dialog,
 * then run() collects the options, builds a look-up over the main window's result list and tables,
 * and hands both to a TQuickAddRun that writes into the list's model. Without a main window the
 * dialog can still open, but the run returns before it touches the list. The helper objects in
 * run() hold its side effects, so their order of declaration is also the order in which those are
 * undone, backwards, when the run ends or throws.
 */
#include "partslist/forms/QuickAddRunner.h"

#include "core/CatalogueTables.h"
#include "core/ClipboardPort.h"
#include "core/ProductListModel.h"
#include "core/SearchRows.h"
#include "core/StartValues.h"
#include "core/forms/ClipboardActions.h"
#include "core/forms/ClipboardMonitor.h"
#include "core/forms/FormRefs.h"
#include "core/forms/LanguageSwitch.h"
#include "core/forms/MainForm.h"
#include "core/forms/MainWindowTools.h"
#include "core/forms/MessageDialogs.h"
#include "core/forms/SearchSection.h"
#include "partslist/HandOver.h"
#include "partslist/PartsListModel.h"
#include "partslist/PartsLists.h"
#include "partslist/QuickAddCatalogue.h"
#include "partslist/forms/PartsListCommands.h"
#include "partslist/forms/PartsListRunPanel.h"
#include "partslist/forms/QuickAdd.h"
#include "partslist/forms/UnitPartsList.h"
#include "platform/CallAbort.h"
#include "platform/forms/ServiceCall.h"
#include "platform/forms/WaitCursor.h"
#include "productinfo/CustomerData.h"
#include "services/OrderId.h"
#include "services/ServiceEndpoints.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QToolButton>

namespace {

// Search rows of the run's own, laid out from the result list at each look-up that needs
// them (the result list may be rebuilt between two lines).
struct TOwnSearchRows
{
    // Kept in a base class of its own, listed first among the bases of TMainFormQuickAddLookup, so
    // that it is constructed before the other base receives it. As an ordinary member it would not
    // exist yet at that point.
    TSearchRows SearchRows;
};

// The look-ups of a run in the main window: its result list and tables, its material
// information request and the order-id service off the window's thread.
class TMainFormQuickAddLookup : private TOwnSearchRows, public TResultListQuickAddLookup
{
public:
    TMainFormQuickAddLookup(TMainForm &form, Tables tables, Services services)
        : TResultListQuickAddLookup(form.FProductListModel->Rows(), SearchRows, tables,
                                    std::move(services)),
          m_form(form)
    {
    }

    const TProductData *FindProductNode(const QString &text) override
    {
        // The sync has to come before the base look-up, which works on the SearchRows handed over
        // in the constructor. Without it the rows could describe a result list that has since been
        // rebuilt.
        SearchRows.Sync(m_form.FProductListModel->Rows());
        return TResultListQuickAddLookup::FindProductNode(text);
    }
    const TProductData *FindNodeByTypeCode(QString &typeCode, bool normalised) override
    {
        SearchRows.Sync(m_form.FProductListModel->Rows());
        return TResultListQuickAddLookup::FindNodeByTypeCode(typeCode, normalised);
    }
    QString RequestMaterialInfo(const QString &id1, const QString &id2, bool offline) override
    {
        QString xml;
        m_form.Search().RequestMaterialInfo(QString(), id1, id2, offline, xml);
        return xml;
    }
    TOrderItems GetOrderItems(const QString &orderId) override
    {
        // Address and key are read here, on the calling thread, and captured by value with the
        // order id. The function passed to Run therefore touches neither this object nor the
        // window.
        const QString url = services().OrderIdUrl;
        const QString key = services().ApiKey;
        return ServiceCall::Run([url, key, orderId] {
            TOrderItems items;
            ::GetOrderItems(url, key, orderId, items.OrderCode1, items.OrderCode2, items.HubId,
                            items.MatNo);
            return items;
        });
    }

private:
    TMainForm &m_form;
};

// The main window's clipboard monitoring, suspended for the run and given back however it
// ends.
class TMonitoringSuspended
{
public:
    // Remembers the flag's earlier value instead of assuming false, so a flag that was set before
    // the run is still set after it.
    explicit TMonitoringSuspended(TMainForm *mainForm) : m_mainForm(mainForm)
    {
        if (m_mainForm) {
            m_before = m_mainForm->ClipboardMonitor().FIgnoreClipboardUpdate;
            m_mainForm->ClipboardMonitor().FIgnoreClipboardUpdate = true;
        }
    }
    ~TMonitoringSuspended()
    {
        // The pointer is a QPointer because events are processed during the run: if the main
        // window is destroyed meanwhile, it reads as null and nothing is restored.
        if (m_mainForm)
            m_mainForm->ClipboardMonitor().FIgnoreClipboardUpdate = m_before;
    }
    // A copy would put the old value back a second time, possibly while the run still goes on.
    TMonitoringSuspended(const TMonitoringSuspended &) = delete;
    TMonitoringSuspended &operator=(const TMonitoringSuspended &) = delete;

    // The monitoring skips one clipboard change per setting of its flag: set again before
    // each line's events.
    void Again()
    {
        if (m_mainForm)
            m_mainForm->ClipboardMonitor().FIgnoreClipboardUpdate = true;
    }

private:
    QPointer<TMainForm> m_mainForm;
    bool m_before = false;
};

} // namespace

TQuickAddRunner::TQuickAddRunner(TPartListForm &form, TPartsLists &lists, TMainForm *mainForm)
    : m_form(form), m_lists(lists), m_mainForm(mainForm)
{
}

// Defined here, where TQuickAddForm is a complete type; the unique_ptr member could not delete the
// dialog from the header's forward declaration.
TQuickAddRunner::~TQuickAddRunner() = default;

TQuickAddForm &TQuickAddRunner::Dialog()
{
    // With a main window its commands supply the dialog, without one the global QuickAddForm is
    // used. If that yields null, a dialog owned by this runner is made once and reused, so its
    // boxes keep their states too.
    if (TQuickAddForm *shared =
            m_mainForm ? m_mainForm->PartsListCommands().QuickAddDialog() : QuickAddForm)
        return *shared;
    if (!m_ownDialog)
        m_ownDialog = std::make_unique<TQuickAddForm>(&m_form);
    return *m_ownDialog;
}

bool TQuickAddRunner::open(TQuickAddForm &d)
{
    // The captions are read from the current list's headers at each opening, so the boxes carry
    // the same words as the columns of that list.
    const TPartsListModel *list = m_lists.Model(m_lists.Current());
    const auto caption = [list](int column) {
        return list->headerData(column, Qt::Horizontal).toString();
    };
    for (QCheckBox *b : {d.QA_No, d.QA_No2, d.QC_No})
        b->setText(caption(PartsListColumn::Quantity));
    for (QCheckBox *b : {d.QA_PartNo, d.QA_PartNo2})
        b->setText(caption(PartsListColumn::PartNo));
    for (QCheckBox *b : {d.QA_Type, d.QA_Type2})
        b->setText(caption(PartsListColumn::Type) + QStringLiteral(" / ID"));
    // Customer part numbers are offered once a search-key file has been read whose keys are
    // not typed directly.
    const bool customerKeys = m_mainForm &&
                              !m_mainForm->FCustomerData->FSearchKeyFileName.isEmpty() &&
                              !m_mainForm->FCustomerData->FShowFastType;
    d.RB_CustPartNo->setVisible(customerKeys);
    d.PanelQC->setVisible(customerKeys);
    // The dialog is reused, so the customer layout may still be checked from an earlier opening.
    // Hiding it alone would leave the run with a layout the user can neither see nor change.
    if (!customerKeys && d.RB_CustPartNo->isChecked())
        d.RB1->setChecked(true);
    // A form at (100, 50) and a dialog 400 wide give the position (300, 130).
    d.move(m_form.x() + d.width() / 2, m_form.y() + 80);
    d.RBChange();
    // Emptied before the clipboard is read, so that a clipboard without text does not bring back
    // the lines of the previous opening.
    d.QuickAddMemo->clear();
    if (m_mainForm && m_mainForm->Clipboard().FClipboardPort) {
        if (m_mainForm->Clipboard().FClipboardPort->HasText())
            d.QuickAddMemo->setPlainText(m_mainForm->Clipboard().FClipboardPort->Text());
    } else if (const QString text = QGuiApplication::clipboard()->text(); !text.isEmpty()) {
        d.QuickAddMemo->setPlainText(text);
    }
    return d.exec() == QDialog::Accepted;
}

void TQuickAddRunner::QuickAdd()
{
    if (m_lists.RowsBusy())
        return;
    TQuickAddForm &d = Dialog();
    // The busy state is asked again because exec() processes events, and another run may have
    // taken the rows while the dialog was open. The test stands after open() for that reason.
    if (!open(d) || m_lists.RowsBusy())
        return;
    run(d);
}

void TQuickAddRunner::run(TQuickAddForm &d)
{
    TQuickAddOptions options;
    options.Layout = d.Layout();
    options.AddRecommended = d.AddRecomAcc->isChecked();
    options.AddAll = d.AddAllAcc->isChecked();
    if (m_mainForm) {
        TMainForm &m = *m_mainForm;
        const THandOverState s = m.PartsListCommands().HandOverState();
        // A missing offline button counts as online.
        options.Offline = m.LocalTools().BtnOffline && m.LocalTools().BtnOffline->isChecked();
        options.AccessoriesWord = m.Language().GetProgramString(19);
        options.DeliveryDate = s.DeliveryDate;
        options.InfoLoaded = s.InfoLoaded;
        options.SearchKeyPanelVisible = s.SearchKeyPanelVisible;
        options.ShowFastType = s.ShowFastType;
        options.SearchKeys = s.SearchKeys;
        options.CustNoLegendColor = s.CustNoLegendColor;
        options.Colors = s.Colors;
    }
    TMainFormQuickAddLookup::Tables tables;
    TMainFormQuickAddLookup::Services services;
    std::unique_ptr<IQuickAddLookup> lookup;
    if (m_mainForm) {
        TMainForm &m = *m_mainForm;
        // The look-up gets pointers to the main window's own tables, not copies, so these must
        // outlive the run.
        tables.IdCodeStarts = &m.FTables->FIdCodeStartTable;
        tables.TwoLineIdCodes = &m.FTables->FTwoLineIdCodeTable;
        tables.AccessoryLinks = &m.FTables->FAccGroupArticlesTable;
        tables.AccessoryGroupIds = &m.FTables->FAccGroupIdTable;
        tables.AccessoryTexts = &m.FTables->FAccTextTable;
        tables.LanguageColumn = m.Language().FNodeNameColumn;
        services.OrderIdUrl = ServiceEndpoints::OrderIdUrl();
        services.ApiKey = ServiceEndpoints::ApiKey();
        // Passed as a pointer, so the look-up shares the main window's flag instead of working on
        // a copy of its value.
        services.WebServicesFailed = &m.Start().FWebServicesFailed;
        lookup = std::make_unique<TMainFormQuickAddLookup>(m, tables, std::move(services));
    } else {
        return; // nothing to look articles up in
    }

    // The look-up is passed by reference and is declared earlier, so it is destroyed after the run
    // object.
    TQuickAddRun quickAdd(d.Lines(), options, *lookup);
    TPartsListModel &list = *m_lists.Model(m_lists.Current());
    TMonitoringSuspended monitoring(m_mainForm);
    // The panel holds the rows for the run and clears the cancel flag.
    const TListRunPanel panel(m_form, m_form.QuickAddButton->text(),
                              QStringLiteral("0/") + QString::number(quickAdd.LineCount()), nullptr,
                              false);
    if (const std::optional<QString> note = QuickAdd::LargeRunNote(quickAdd.LineCount()))
        MessageDialogs::Show(&m_form, MessageDialogs::Kind::Information,
                             QApplication::applicationDisplayName(), *note);
    // The note may have been shown with its own event loop, and a clipboard change in that time
    // uses up the flag set by the constructor.
    monitoring.Again();
    const TWaitCursor wait;

    // The panel's hooks are kept except for the event processing, which is replaced so that the
    // flag is set just before pending clipboard changes are delivered.
    TRunHooks hooks = panel.Hooks();
    hooks.ProcessEvents = [&monitoring] {
        monitoring.Again();
        QCoreApplication::processEvents();
    };
    try {
        // Just the abandoned call is swallowed. Other exceptions leave the function, and the
        // cursor, the panel and the monitoring are still released on the way out.
        quickAdd.Run(list, hooks);
    } catch (const ECallAbandoned &) {
        // The user gave up a web request: the run ends there, its rows stay.
    }
}

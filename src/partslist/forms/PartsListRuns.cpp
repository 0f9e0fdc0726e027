/*
 * Starts the three online actions over the current list: basket transfer, delivery dates and
 * configuration check. Each method collects what its run needs from the main window, wraps the
 * service calls in lambdas and leaves the row loop to Transfer or to a run object's Run. The two
 * row runs also put a TListRunPanel around the loop and pass its hooks in, which is how the
 * counter and Cancel reach them. The panel has to be alive until Run returns, so it is a named
 * local declared before the run.
 */
#include "partslist/forms/PartsListRuns.h"

#include "core/ProductRows.h"
#include "core/ProgramGlobals.h"
#include "core/StartValues.h"
#include "core/forms/FirstActivation.h"
#include "core/forms/FormRefs.h"
#include "core/forms/LanguageSwitch.h"
#include "core/forms/MainForm.h"
#include "core/forms/MainWindowLayout.h"
#include "core/forms/SearchSection.h"
#include "core/forms/SettingsDLG.h"
#include "partslist/BasketLines.h"
#include "partslist/ConfigCheckRun.h"
#include "partslist/DeliveryDateRun.h"
#include "partslist/PartsListModel.h"
#include "partslist/forms/BasketQuestion.h"
#include "partslist/forms/PartsListRunPanel.h"
#include "partslist/forms/UnitEditableListView.h"
#include "partslist/forms/UnitPartsList.h"
#include "platform/forms/ServiceCall.h"
#include "services/MisOffline.h"
#include "services/ServiceEndpoints.h"
#include "services/forms/BasketTransfer.h"
#include "services/forms/ConfiguratorCalls.h"
#include "services/forms/DeliveryDateQuery.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

namespace {

// Asks whether the widget itself has been hidden, not whether it is on screen: with isVisible() a
// control inside a closed or minimised window would count as absent. A null pointer counts as not
// shown.
bool shown(const QWidget *w)
{
    return w && !w->isHidden();
}

} // namespace

TPartsListRuns::TPartsListRuns(TPartListForm &form) : m_form(form) {}

void TPartsListRuns::TransferToOnlineBasket()
{
    if (!MainForm)
        return;
    TMainForm &m = *MainForm;
    const int list = m_form.CurrentList();
    // Held by value, so the question dialog and the transfer work on the rows as they were at the
    // click.
    const std::vector<TPartsListRow> rows = m_form.Model(list)->Rows();
    // Without a settings window the target is the shop, and the question falls back to the literal
    // caption "CPQ".
    const bool cpq = Settings && Settings->RB_CPQ->isChecked();
    const BasketLines::TCpqQuestion question =
        BasketLines::CpqQuestion(static_cast<int>(rows.size()), m.Language().GetProgramString(25),
                                 Settings ? Settings->RB_CPQ->text() : QStringLiteral("CPQ"),
                                 m.User().FUserName, m_form.AdjusttoPackagingUnits->text());

    BasketLines::TBasketCalls calls;
    calls.AskRoundUp = [this](const BasketLines::TCpqQuestion &q) {
        return BasketQuestion::Ask(&m_form, q);
    };
    calls.Header = [&m](const QString &name) { m.Basket().Add2BasketHTMLPrepareHeader(name); };
    calls.AddLine = [&m](const OnlineBasket::Line &l) {
        m.Basket().Add2BasketHTMLAddLine(l.LineNo, l.MaterialNo, l.Quantity, l.TypeCode,
                                         l.Description, l.ID1, l.ID2, l.PackSize, l.XStroke,
                                         l.IsLast);
    };
    calls.FooterAndSave = [&m](int count) { m.Basket().Add2BasketHTMLPrepareFooterAndSave(count); };
    BasketLines::Transfer(rows, cpq ? OnlineBasket::Target::Cpq : OnlineBasket::Target::Shop,
                          m_form.ListName(list), question, m.Basket().FRoundToPackSize, calls);
}

void TPartsListRuns::RequestDeliveryDates()
{
    const int list = m_form.CurrentList();
    TPartsListModel &model = *m_form.Model(list);
    // An empty list leaves before the panel is built, so neither panel nor disabled button flashes
    // up.
    if (!MainForm || model.Count() == 0)
        return;
    TMainForm &m = *MainForm;
    const int count = model.Count();
    QToolButton *button = m_form.ButtonDeliveryDatePartsList;
    // With 12 rows the counter starts at "0/12". The destructor takes the panel down on a normal
    // return and when an exception passes through.
    const TListRunPanel panel(m_form, button->toolTip(), QStringLiteral("0/%1").arg(count), button,
                              false);
    // Read once, so that the column width and the run's requests agree on whether a customer
    // number is in use.
    const bool custNo = shown(m.FirstActivation().CBCustNo);
    m_form.ListView(list)->SetDesignWidth(
        PartsListColumn::DelTime,
        DeliveryDates::DelTimeWidth(m.MainLayout().ZoomPosition(), custNo));
    TDeliveryDateRun run(count, {shown(m.FirstActivation().EditCountry), custNo},
                         [&m](const QString &quantity, const QString &partNo, const QString &id1,
                              const QString &id2, const QString &stroke, bool skipPrice) {
                             return m.DeliveryDates().RequestDeliveryDate(quantity, partNo, id1,
                                                                          id2, stroke, skipPrice);
                         });
    // A failing request leaves the run here; the panel goes on the way out.
    run.Run(model, panel.Hooks());
}

void TPartsListRuns::CheckConfigurations()
{
    const int list = m_form.CurrentList();
    TPartsListModel &model = *m_form.Model(list);
    if (!MainForm || model.Count() == 0)
        return;
    TMainForm &m = *MainForm;
    const int count = model.Count();
    // The counter starts at "1/12" for 12 rows, not at "0/12" as for the delivery dates. No button
    // is passed, so there is none to disable, but the hourglass is wanted.
    const TListRunPanel panel(m_form, QStringLiteral("IC Check"), QStringLiteral("1/%1").arg(count),
                              nullptr, true);

    // A part number the catalogue does not know has no node and counts as not configurable.
    const auto configurable = [&m](const QString &partNo) {
        const TProductNode *node = m.Search().FindProductNode(partNo);
        return node && node->Data.ButtonCode == u"F";
    };
    // Online or offline is decided once before the loop, so one run does not mix the two kinds of
    // check.
    TConfigCheckRun::Check check;
    if (m.Configurator().OfflineConfiguratorDown()) {
        check = [&m](const QString &partNo, const QString &id1, const QString &id2) {
            // Order matters: the call XML is filled for this row first, then the configurator is
            // started, and CheckOffline gets that same XML member. The next row overwrites it.
            m.Configurator().BuildOfflineConfiguratorCallXml(m.Configurator().FOfflineCallXml,
                                                             partNo, id1, id2);
            StartOfflineConfigurator();
            return ConfigCheck::CheckOffline(OfflineConfigStarter,
                                             m.Configurator().FOfflineCallXml);
        };
    } else {
        // Address, key and agent text are copied into the lambda and stay the same for the whole
        // run.
        check = [url = ServiceEndpoints::ConfigCheckUrl(), key = ServiceEndpoints::ApiKey(),
                 agent = UserAgentText](const QString &partNo, const QString &id1,
                                        const QString &id2) {
            // The inner lambda copies its arguments too, so the call handed to ServiceCall::Run
            // holds no references to the row's strings.
            return ServiceCall::Run(
                [=] { return ConfigCheck::CheckOnline(url, key, agent, partNo, id1, id2); });
        };
    }
    TConfigCheckRun run(count, configurable, check);
    run.Run(model, panel.Hooks());
}

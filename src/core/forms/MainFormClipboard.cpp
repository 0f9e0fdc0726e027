// Clipboard monitoring of the main window: what another program copies is cleaned,
// recognised as a customer part number, part number, type code, ident codes, product key,
// order id or "*" template, shown as if it had been searched, and the chosen clipboard
// actions run at most once a second.
#include "core/ClipboardPort.h"
#include "core/ClipboardText.h"
#include "core/DesktopLinks.h"
#include "core/KV_Str.h"
#include "core/ProductListColumns.h"
#include "core/QuickActions.h"
#include "core/SearchText.h"
#include "core/StartValues.h"
#include "core/forms/ClipboardActions.h"
#include "core/forms/ClipboardMonitor.h"
#include "core/forms/FormRefs.h"
#include "core/forms/MainForm.h"
#include "core/forms/MainFormActionTargets.h"
#include "core/forms/MessageDialogs.h"
#include "core/forms/QuickActionBar.h"
#include "core/forms/ResultFilters.h"
#include "core/forms/ResultListHandlers.h"
#include "core/forms/SearchSection.h"
#include "core/forms/SettingsDLG.h"
#include "platform/forms/ServiceCall.h"
#include "productinfo/CustomerData.h"
#include "productinfo/OfficeHandOver.h"
#include "productinfo/forms/CustomerFilesPanel.h"
#include "services/OrderId.h"
#include "services/ServiceEndpoints.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPersistentModelIndex>
#include <QTimer>
#include <QToolButton>

namespace {
constexpr int kTriggerInterval = 1000;
} // namespace

TClipboardMonitor::TClipboardMonitor(TMainForm &form) : m_form(form)
{
    setObjectName(QStringLiteral("ClipboardMonitor"));
    TimerTriggerClipboard = new QTimer(&form);
    TimerTriggerClipboard->setObjectName(QStringLiteral("TimerTriggerClipboard"));
    TimerTriggerClipboard->setInterval(kTriggerInterval);
    connect(TimerTriggerClipboard, &QTimer::timeout, this,
            &TClipboardMonitor::TimerTriggerClipboardTimer);
}

void TClipboardMonitor::Listen(std::shared_ptr<IClipboardPort> port)
{
    if (m_port)
        return;
    m_port = std::move(port);
    // A change that comes while a web request keeps the window waiting is handled once the
    // request has ended.
    connect(m_port.get(), &IClipboardPort::Changed, this,
            ServiceCall::DeferWhileBusy(this, [this] { ClipboardChanged(); }),
            Qt::QueuedConnection);
}

void TClipboardMonitor::ClipboardChanged()
{
    WMClipboardUpdate();
}

void TClipboardMonitor::TimerTriggerClipboardTimer()
{
    FClipboardTriggerArmed = true;
}

// --- the window's part ---------------------------------------------------------------------

void TMainForm::RegisterClipboardListener()
{
    if (!Clipboard().FClipboardPort)
        Clipboard().FClipboardPort = std::make_shared<TSystemClipboard>();
    if (!Clipboard().FLinkOpener)
        Clipboard().FLinkOpener = std::make_shared<TDesktopLinkOpener>();
    if (!Clipboard().FOfficeHandOver)
        Clipboard().FOfficeHandOver = std::make_shared<TDesktopOfficeHandOver>(
            TDesktopOfficeHandOver::DefaultFolder(), Clipboard().FLinkOpener);
    ClipboardMonitor().Listen(Clipboard().FClipboardPort);
}

// --- the monitoring ----------------------------------------------------------------------------

void TClipboardMonitor::StartWindowFlash()
{
    // The window asks for attention until it comes to the front.
    QApplication::alert(&m_form, 0);
}

void TClipboardMonitor::StopWindowFlash()
{
    // The desktop ends the attention request when the window is activated.
}

void TClipboardMonitor::WMClipboardUpdate()
{
    TMainForm &f = m_form;
    // 1. A modal dialog open, monitoring off, or the program's own write.
    if (!f.isEnabled() || QApplication::activeModalWidget() ||
        !f.QuickActions().ClipboardMonitoringOnOff ||
        !f.QuickActions().ClipboardMonitoringOnOff->isChecked() || FIgnoreClipboardUpdate ||
        FWritingClipboard) {
        FIgnoreClipboardUpdate = false;
        return;
    }

    // 2. The focused row, to come back to when nothing is found.
    const QPersistentModelIndex focusedBefore(f.ProductList->currentIndex());
    bool found = false;

    // 3.-12. Anything that fails from reading the clipboard to showing the article is
    // dropped without a message.
    try {
        StopWindowFlash();
        if (!f.Clipboard().FClipboardPort->HasText())
            return;
        // A long text is not read at all (its length is asked first).
        const std::optional<QString> shortText =
            f.Clipboard().FClipboardPort->ShortText(ClipboardText::kLongestWatched);
        if (!shortText || !ClipboardText::IsWatchedLength(*shortText))
            return;
        const QString &raw = *shortText;

        // 4. The clipboard text cleaned to a search entry.
        QString text = ClipboardText::SearchEntry(raw);

        // 5. A customer part number of the search keys.
        if (!f.PanelAddSearchKey->isHidden()) {
            for (int i = 0; i < f.FCustomerData->SearchKeys().size(); ++i) {
                const TSearchKey key = f.FCustomerData->SearchKeys()[i];
                if (KV_Str::RemoveWhiteSpace(key.Text(SearchKeyField::CustomerPartNo)) != text)
                    continue;
                const QString keyId1 = key.Text(SearchKeyField::ID1);
                const QString keyId2 = key.Text(SearchKeyField::ID2);
                if (auto *box = f.CustomerFiles().CustNoCB)
                    box->setCurrentIndex(i); // runs CustNoCBChange
                f.EditID1->setText(keyId1.isEmpty() ? key.Text(SearchKeyField::PartNo) : keyId1);
                f.EditID2->setText(keyId2);
                f.Edit_X->setText(SearchText::GetStrokeFromTypeCode(keyId1));
                found = keyId2.isEmpty()
                            ? f.Search().SearchProduct(f.EditID1->text(), true, true)
                            : f.Search().SearchProduct(
                                  f.EditID1->text() + QStringLiteral(" | ") + keyId2, false, true);
                break;
            }
        }

        // 6.-7. Part number or type code, then ident codes (white space kept, so that two
        // codes on two lines or with a TAB between them are ID1 and ID2).
        text = SearchText::TrimLeadingZeros(text);
        if (!found)
            found = f.Search().SearchProduct(text, true);
        if (!found)
            found = f.Search().SearchByIDCode(ClipboardText::CleanClipboardText(raw));

        // 8. A found article hides the note button.
        if (found) {
            f.BtnQuenlot->hide();
            TMainForm::SetImageIndex(f.BtnQuenlot, -1);
        }

        // 9. Product key.
        if (!found && SearchText::CheckProductKey(text) == 0) {
            f.EditID1->setText(text);
            f.EditID2->hide();
            f.Search().SearchFromInput(true);
            found = true;
        }

        // 10. Order id.
        if (!found && IsOrderId(text) && !f.Start().FWebServicesFailed) {
            QString orderCode1, orderCode2, hub, matNo;
            try {
                const QString url = ServiceEndpoints::OrderIdUrl();
                const QString apiKey = ServiceEndpoints::ApiKey();
                ServiceCall::Run([&orderCode1, &orderCode2, &hub, &matNo, url, apiKey, text] {
                    GetOrderItems(url, apiKey, text, orderCode1, orderCode2, hub, matNo);
                });
            } catch (const ECallAbandoned &) {
                throw; // given up by the user: the service did not fail
            } catch (...) {
                // Order ids are not resolved online for the rest of the run.
                f.Start().FWebServicesFailed = true;
                orderCode1.clear();
                orderCode2.clear();
                hub.clear();
                matNo.clear();
            }
            if (!matNo.isEmpty()) {
                if (orderCode1.isEmpty() && hub.isEmpty()) {
                    f.BtnQuenlot->setText(text);
                    TMainForm::SetImageIndex(f.BtnQuenlot, 1);
                    f.EditID1->setText(matNo);
                    f.EditID2->hide();
                } else if (orderCode1.isEmpty()) {
                    f.BtnQuenlot->setText(QString());
                    TMainForm::SetImageIndex(f.BtnQuenlot, -1);
                    f.EditID1->setText(matNo);
                    f.EditID2->hide();
                    const PProductData row = f.Search().FindProductByPartNo(matNo);
                    if (row && row->ButtonCode == u"X")
                        f.EditID1->setText(SearchText::InsertXLength(row->TypeCode, hub));
                    f.Edit_X->setText(hub);
                } else {
                    f.BtnQuenlot->setText(QString());
                    TMainForm::SetImageIndex(f.BtnQuenlot, -1);
                    f.EditID1->setText(orderCode1);
                    f.EditID2->setText(orderCode2);
                    f.EditID2->setVisible(!orderCode2.isEmpty());
                }
                f.Search().SearchFromInput(false);
                found = true;
            }
        }

        // 11. A type code with "*" for its variable length.
        if (!found && text.contains(u'*')) {
            QString templ = text;
            found = f.Search().SearchProduct(templ.replace(u'*', u'X'), true);
        }

        // 12. The window flashes or comes to the front as chosen.
        if (found) {
            if (f.QuickActions().MNU_WindowFlash->isChecked())
                StartWindowFlash();
            if (f.QuickActions().MNU_BringToFront->isChecked()) {
                if (f.isMinimized())
                    f.showNormal();
                f.raise();
                f.activateWindow();
            }
            if (f.QuickActions().MNU_BringToFrontNotFocused->isChecked()) {
                if (f.isMinimized())
                    f.showNormal();
                f.raise();
            }
            if (f.QuickActions().MNU_ShowMessageWhenPhasedOut->isChecked() &&
                !f.PanelOutdatedProducts->isHidden() &&
                f.PanelOutdatedProducts->palette().color(QPalette::Window) ==
                    f.FOutdatedStripeColor &&
                Settings) {
                const QString caption = Settings->CheckBoxOutdatedProducts->text();
                MessageDialogs::Show(&f, MessageDialogs::Kind::Warning, caption,
                                     caption + QStringLiteral("\r\n") + f.LabelDESCRIPTION->text() +
                                         u' ' + f.LabelPartNo->text() + u' ' + f.EditID1->text());
            }
            f.Filters().ResetTreeFilter(false);
            const QModelIndex focused = f.ProductList->currentIndex();
            QItemSelectionModel *selection = f.ProductList->selectionModel();
            selection->clearSelection();
            if (focused.isValid())
                selection->select(focused, QItemSelectionModel::Select | QItemSelectionModel::Rows);
            f.ResultList().HideMultiSelectPanel();
        }
    } catch (...) {
        found = false;
    }

    // 14. The chosen actions, at most once a second.
    if (found && FClipboardTriggerArmed) {
        FClipboardTriggerArmed = false;
        TimerTriggerClipboard->start();
        // The copy-back's own change is skipped; when no write follows (nothing written, or
        // an action that raised) the user's next copy is not.
        FIgnoreClipboardUpdate = !f.QuickActions().CB_DoNothing->isChecked();
        const int writesBefore = f.Clipboard().FClipboardWrites;
        struct ClearUnlessWritten
        {
            TClipboardMonitor &monitor;
            int before;
            ~ClearUnlessWritten()
            {
                if (monitor.m_form.Clipboard().FClipboardWrites == before)
                    monitor.FIgnoreClipboardUpdate = false;
            }
        } guard{*this, writesBefore};
        TMainFormActionTargets targets(f);
        for (const QuickActions::OrderedAction &action : QuickActions::ClipboardActionOrder()) {
            const QAction *item = f.QuickActions().ActionItem(QString::fromLatin1(action.item));
            if (!item || !item->isChecked())
                continue;
            for (const QuickActions::Step &step : action.steps)
                targets.Run(step);
        }
    }

    // 15. Nothing found: the row focused before is focused again.
    if (focusedBefore.isValid() && !f.ProductList->currentIndex().isValid()) {
        f.ProductList->selectionModel()->setCurrentIndex(
            focusedBefore, QItemSelectionModel::SelectCurrent | QItemSelectionModel::Rows);
    }
}

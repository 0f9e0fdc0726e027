// The local CAD start of the main window: the shown article opened in the locally installed
// part-data manager through its API component, after its configuration was checked.
#include "services/forms/LocalCadStarter.h"

#include "app/PardexApplication.h"
#include "core/ClipboardPort.h"
#include "core/ProductListColumns.h"
#include "core/ProductRows.h"
#include "core/ProgramGlobals.h"
#include "core/forms/ClipboardActions.h"
#include "core/forms/FormRefs.h"
#include "core/forms/LanguageSwitch.h"
#include "core/forms/MainForm.h"
#include "core/forms/MainWindowTools.h"
#include "core/forms/MessageDialogs.h"
#include "core/forms/SearchSection.h"
#include "partslist/forms/DrillTemp.h"
#include "platform/Exceptions.h"
#include "platform/forms/ServiceCall.h"
#include "platform/forms/WaitCursor.h"
#include "productinfo/CustomerData.h"
#include "productinfo/forms/ArticleDetailPanel.h"
#include "productinfo/forms/CustomerFilesPanel.h"
#include "productinfo/forms/OfflinePackageActions.h"
#include "services/ConfigOnline.h"
#include "services/CppOffline.h"
#include "services/LocalCadStart.h"
#include "services/MisOffline.h"
#include "services/PartDataMgrApi.h"
#include "services/ServiceEndpoints.h"
#include "services/forms/ConfiguratorCalls.h"
#include "services/forms/PDMNotFound.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QToolButton>

namespace {

void showError(QWidget *parent, const QString &text)
{
    MessageDialogs::Show(parent, MessageDialogs::Kind::Error,
                         QApplication::applicationDisplayName(), text);
}

// The menu owns the new action. The object name lets the action be found by name, independent of
// its caption.
QAction *namedAction(QMenu *menu, const char *name, const QString &caption)
{
    QAction *a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    return a;
}

} // namespace

TLocalCadStarter::TLocalCadStarter(TMainForm &form) : m_form(form) {}

// Needs the details menu and the article panel's CAD button to exist already. Both part-data
// manager entries pass their own action as the sender, and since an action is no push button they
// start in the strict mode.
void TLocalCadStarter::CreateLocalCadComponents()
{
    PopupMenuCADOnlineOffline = new QMenu(&m_form);
    PopupMenuCADOnlineOffline->setObjectName(QStringLiteral("PopupMenuCADOnlineOffline"));
    MenuItemCADOnline =
        namedAction(PopupMenuCADOnlineOffline, "MenuItemCADOnline", QStringLiteral("CAD"));
    QAction *pdm = namedAction(PopupMenuCADOnlineOffline, "MenuItem6",
                               QStringLiteral("Varko PARTdataManager"));
    connect(pdm, &QAction::triggered, this, [this, pdm] { BtnLocalCADClick(pdm); });
    QAction *details =
        namedAction(m_form.PopupMenuDetails, "DMPDM", QStringLiteral("Varko PARTdataManager"));
    connect(details, &QAction::triggered, this, [this, details] { BtnLocalCADClick(details); });
    connect(m_form.Detail().BtnCAD, &QToolButton::clicked, this,
            [this] { BtnCADSelectMenuItem(); });
}

// Chooses between three ways: with Shift held the lenient start, otherwise the menu when its web
// entry is available, otherwise the strict local start at once.
void TLocalCadStarter::BtnCADSelectMenuItem()
{
    if (QApplication::keyboardModifiers() & Qt::ShiftModifier) {
        // The picture-package button stands for the push button that starts it leniently.
        QObject *button = m_form.PackageActions().ButtonGetLocalPIC;
        // BtnLocalCADClick turns lenient only for a QPushButton. When the button is missing or of
        // another class, the lenient start is called directly so that Shift has the same effect.
        if (button && button->inherits("QPushButton"))
            BtnLocalCADClick(button);
        else
            StartLocalCad(true);
        return;
    }
    // This is the action's own visibility setting, which holds while the menu is closed. With the
    // web entry hidden, a menu with a single choice would be left, so it is skipped.
    if (MenuItemCADOnline->isVisible()) {
        PopupMenuCADOnlineOffline->popup(
            m_form.Detail().BtnCAD->mapToGlobal(QPoint(0, m_form.Detail().BtnCAD->height())));
        return;
    }
    // The menu serves as a sender that is not a push button, which gives the strict mode.
    BtnLocalCADClick(PopupMenuCADOnlineOffline);
}

void TLocalCadStarter::BtnLocalCADClick(QObject *Sender)
{
    // inherits() also accepts classes derived from QPushButton. A null sender means strict.
    StartLocalCad(Sender && Sender->inherits("QPushButton"));
}

// Goes from the cheap checks to the costly ones: focused row, installed program, permitted row,
// data file, API component, configuration, CAD data. Each failed check ends the start, mostly with
// a message, and the model is opened only at the very end. The lenient mode changes just the
// configuration check.
void TLocalCadStarter::StartLocalCad(bool lenient)
{
    const TWaitCursor wait;
    const TProductNode *node = m_form.Search().FocusedProductNode();
    if (!node)
        return;
    // isFile() is also false for a folder, so a path that names only the install folder counts as
    // not installed.
    if (m_form.LocalTools().FCadAssistantPath.isEmpty() ||
        !QFileInfo(m_form.LocalTools().FCadAssistantPath).isFile()) {
        // The notice is placed over the middle of the main window and raised, so that one already
        // open behind other windows comes to the front again.
        if (TPDMNotFoundForm *notice = OnFirstUse(PDMNotFoundForm)) {
            notice->move(m_form.frameGeometry().center() - notice->rect().center());
            notice->show();
            notice->raise();
        }
        return;
    }
    if (m_form.Clipboard().FClipboardPort)
        m_form.Clipboard().FClipboardPort->Clear();

    // Stays empty unless the search key panel is shown and an entry is chosen. The box's index is
    // used directly as the index into SearchKeys(), so both lists must keep the same order; an
    // index of -1 means no choice.
    QString customerPartNo;
    if (!m_form.PanelAddSearchKey->isHidden()) {
        const QComboBox *box = m_form.CustomerFiles().CustNoCB;
        if (box && box->currentIndex() >= 0 &&
            box->currentIndex() < m_form.FCustomerData->SearchKeys().size())
            customerPartNo = m_form.FCustomerData->SearchKeys()[box->currentIndex()].Text(
                SearchKeyField::CustomerPartNo);
    }
    // A copy, so that the steps below, which show dialogs and wait for services, do not depend on
    // the list node staying in place.
    const TProductData row = node->Data;
    // Group rows are no articles, and rows with button code "A" are refused while the added
    // products are protected.
    if (row.IsGroupRow || (row.ButtonCode == u"A" && m_form.CustomerFiles().FAddProductsProtected))
        return;
    if (!QFileInfo(LocalCadStart::ApiIniPath(m_form.LocalTools().FCadDataDir)).isFile()) {
        showError(&m_form, LocalCadStart::DataUpdateMessage(m_form.LocalTools().FCadDataDir,
                                                            m_form.LocalTools().FCadInstallDir));
        return;
    }

    // A failure is shown but does not end the start here: the component of an earlier start may
    // still be held in PartDataMgrApi, and the test further down decides.
    try {
        CreatePartDataMgrContext(QString(), QString());
    } catch (const Exception &e) {
        TPardexApplication::ShowException(e.Message());
    } catch (const std::exception &e) {
        TPardexApplication::ShowException(QString::fromUtf8(e.what()));
    }
    if (IsPartDataMgrContextCreated()) {
        // Once a context exists, each start makes a new component and replaces the one held
        // globally.
        PartDataMgrApi = CreatePartDataMgrApi();
        if (!PartDataMgrApi)
            throw Exception(QStringLiteral("Error instantiating PartDataManager API"));
    }
    // No component made now or before: nothing to hand the article to.
    if (!PartDataMgrApi)
        throw Exception(QStringLiteral("PartDataManager API not available"));
    // This second owner keeps the component alive until the start ends, even if the global pointer
    // is replaced meanwhile.
    const std::shared_ptr<IPartDataMgrApi> api = PartDataMgrApi;

    QString items;
    QString marker;
    // The label may show a customer's part number, so it is resolved first and only then turned
    // into the number the API takes.
    const int partNo = LocalCadStart::PartNumber(
        m_form.Search().ResolveCustomerPartNo(m_form.LabelPartNo->text()));

    // Rows without a configuration skip the whole block; items and marker then stay empty and the
    // plain model is opened.
    if (LocalCadStart::NeedsConfigurationCheck(row.ButtonCode)) {
        std::shared_ptr<IPartDataMgrTemplateInfo> info;
        bool drillTemplate = false;
        // The answer comes back through the two reference arguments. The info object is finished
        // before the question opens, as only the flag is needed.
        api->HasDrillTemplate(partNo, info, drillTemplate);
        if (info)
            info->Finish();
        if (drillTemplate) {
            TDrillTempForm *question = m_form.Language().MadeOnFirstUse(DrillTempForm);
            // Any answer but 1 cancels the whole start. After a 1 the check box alone decides
            // whether the drill template or the model is opened.
            if (question->Ask(&m_form) != 1)
                return;
            if (question->CBDrillTemplate->isChecked())
                marker = LocalCadStart::kDrillMarker;
        }

        bool valid = false;
        if (m_form.Configurator().OfflineConfiguratorDown()) {
            // The new call replaces FOfflineCallXml, which is also what it builds on. It has to
            // run before the check, which would otherwise judge the codes of the previous call.
            m_form.Configurator().BuildOfflineConfiguratorCallXml(
                m_form.Configurator().FOfflineCallXml, QString(), m_form.EditID1->text(),
                m_form.Search().GetEditID2IfVisible(QString()));
            StartOfflineConfigurator();
            valid = OfflineCheckConfiguration(OfflineConfigStarter,
                                              m_form.Configurator().FOfflineCallXml, items, true,
                                              true, true);
        } else {
            // While this button is shown, the codes are not sent to the web check: the user gets a
            // notice with its text and the start ends, in the lenient mode too.
            if (!m_form.BtnQuenlot->isHidden()) {
                MessageDialogs::Show(&m_form, MessageDialogs::Kind::Confirmation,
                                     QApplication::applicationDisplayName(),
                                     LocalCadStart::OrderIdNotice(m_form.BtnQuenlot->text()));
                return;
            }
            // The fields are read here because widgets may be used only on the user-interface
            // thread. The lambda gets copies of these values; items alone is captured by reference
            // and is filled before Run hands back the result.
            const QString url = ServiceEndpoints::ConfigCheckUrl();
            const QString key = ServiceEndpoints::ApiKey();
            const QString agent = UserAgentText;
            const QString code1 = m_form.EditID1->text();
            const QString code2 = m_form.Search().GetEditID2IfVisible(QString());
            valid = ServiceCall::Run([&items, url, key, agent, code1, code2, lenient] {
                QString error;
                return CheckConfiguration(url, key, agent, QString(), code1, code2, QString(),
                                          QStringLiteral("PRX"), true, true, true, lenient, items,
                                          error);
            });
        }
        // In the lenient mode a failed check is passed over, and the start goes on with whatever
        // the check left in items.
        if (!lenient && !valid) {
            showError(&m_form, LocalCadStart::InvalidCodeMessage(
                                   m_form.EditID1->text(),
                                   m_form.Search().GetEditID2IfVisible(QStringLiteral("\r\n"))));
            return;
        }
    }

    // Only "X" rows have a length; all others pass 0.0.
    const double xLength =
        row.ButtonCode == u"X" ? LocalCadStart::XLength(m_form.Edit_X->text()) : 0.0;
    try {
        bool exists = false;
        // Existence is asked first, so that missing CAD data gets its own message instead of a
        // failed opening.
        api->HasCadData(partNo, xLength, items, exists);
        if (exists) {
            const QString language = LocalCadStart::Language(m_form.Language().FLocaleSegment);
            if (marker == LocalCadStart::kDrillMarker)
                api->OpenDrillTemplate(partNo, xLength, items, language, customerPartNo, 0);
            else
                api->OpenCadModel(partNo, xLength, items, language, customerPartNo, 0);
        } else {
            showError(&m_form, LocalCadStart::NoCadMessage(m_form.LabelPartNo->text(),
                                                           m_form.LocalTools().FCadDataDir,
                                                           m_form.LocalTools().FCadInstallDir));
        }
    } catch (...) {
        // Whatever the API threw while looking up or opening is reported as a need for an update.
        // The exceptions thrown further up, for a missing component, are outside this try and
        // reach the caller.
        showError(&m_form, LocalCadStart::NeedsUpdateMessage(m_form.LocalTools().FCadDataDir,
                                                             m_form.LocalTools().FCadInstallDir));
    }
}

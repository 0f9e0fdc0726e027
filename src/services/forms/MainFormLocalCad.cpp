// The local CAD start of the main window: the shown article opened in the locally installed
// part-data manager through its API component, after its configuration was checked.
#include "app/PardexApplication.h"
#include "core/ClipboardPort.h"
#include "core/ProductListColumns.h"
#include "core/ProductRows.h"
#include "core/ProgramGlobals.h"
#include "core/forms/FormRefs.h"
#include "core/forms/MainForm.h"
#include "core/forms/MessageDialogs.h"
#include "partslist/forms/DrillTemp.h"
#include "platform/Exceptions.h"
#include "platform/forms/ServiceCall.h"
#include "platform/forms/WaitCursor.h"
#include "productinfo/CustomerData.h"
#include "services/ConfigOnline.h"
#include "services/CppOffline.h"
#include "services/LocalCadStart.h"
#include "services/MisOffline.h"
#include "services/PartDataMgrApi.h"
#include "services/ServiceEndpoints.h"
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

// The menu owns the action. The object name matters beyond tests of the window:
// BtnCADSelectMenuItem finds MenuItemCADOnline by it.
QAction *namedAction(QMenu *menu, const char *name, const QString &caption)
{
    QAction *a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    return a;
}

} // namespace

// PopupMenuDetails must exist before this runs, because the second entry is added to it. Both
// part-data manager entries hand their own QAction to BtnLocalCADClick, so a start from a menu is
// a strict one.
void TMainForm::CreateLocalCadComponents()
{
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("PopupMenuCADOnlineOffline"));
    namedAction(menu, "MenuItemCADOnline", QStringLiteral("CAD"));
    QAction *pdm = namedAction(menu, "MenuItem6", QStringLiteral("Varko PARTdataManager"));
    connect(pdm, &QAction::triggered, this, [this, pdm] { BtnLocalCADClick(pdm); });
    QAction *details =
        namedAction(PopupMenuDetails, "DMPDM", QStringLiteral("Varko PARTdataManager"));
    connect(details, &QAction::triggered, this, [this, details] { BtnLocalCADClick(details); });
}

// With Shift held the local start runs at once and leniently. Otherwise the menu opens if its
// online entry is visible, and without that entry the local start runs directly and strictly.
void TMainForm::BtnCADSelectMenuItem()
{
    auto *menu = findChild<QMenu *>(QStringLiteral("PopupMenuCADOnlineOffline"));
    if (QApplication::keyboardModifiers() & Qt::ShiftModifier) {
        // The picture-package button stands for the push button that starts it leniently.
        QObject *button = findChild<QObject *>(QStringLiteral("ButtonGetLocalPIC"));
        if (button && button->inherits("QPushButton"))
            BtnLocalCADClick(button);
        else
            StartLocalCad(true);
        return;
    }
    const auto *online = findChild<QAction *>(QStringLiteral("MenuItemCADOnline"));
    if (online && online->isVisible() && menu) {
        // The popup returns at once, so nothing may follow here; the choice arrives later through
        // the triggered signals. The point (0, button height) puts the menu directly under the
        // button.
        menu->popup(BtnCAD->mapToGlobal(QPoint(0, BtnCAD->height())));
        return;
    }
    // A QMenu is not a push button, so this start is strict, and a null menu gives the same
    // result.
    BtnLocalCADClick(menu);
}

// The sender's class alone decides the mode: a QPushButton starts leniently, while a menu action,
// a menu or null starts strictly.
void TMainForm::BtnLocalCADClick(QObject *Sender)
{
    StartLocalCad(Sender && Sender->inherits("QPushButton"));
}

// Runs from cheap local checks to the costly ones: focused row, installation, row type, API
// settings file, component, configuration, CAD data. Each failed check ends the start before the
// next step. When lenient is set, an invalid configuration does not stop the start.
void TMainForm::StartLocalCad(bool lenient)
{
    const TWaitCursor wait;
    const TProductNode *node = FocusedProductNode();
    if (!node)
        return;
    // An empty path and a path whose file has gone are treated alike: the installation help is
    // centred over the main window and the start ends.
    if (FCadAssistantPath.isEmpty() || !QFileInfo(FCadAssistantPath).isFile()) {
        if (PDMNotFoundForm) {
            PDMNotFoundForm->move(frameGeometry().center() - PDMNotFoundForm->rect().center());
            PDMNotFoundForm->show();
            PDMNotFoundForm->raise();
        }
        return;
    }
    // Cleared once a row and an installation are found, so the old clipboard content is lost even
    // if a later check ends the start.
    if (FClipboardPort)
        FClipboardPort->Clear();

    // Stays empty when the key panel is hidden, nothing is selected or the index lies past the
    // table. With three search keys, indexes 0 to 2 are read and 3 is refused.
    QString customerPartNo;
    if (!PanelAddSearchKey->isHidden()) {
        const auto *box = findChild<QComboBox *>(QStringLiteral("CustNoCB"));
        if (box && box->currentIndex() >= 0 &&
            box->currentIndex() < FCustomerData->FSearchKeys.size())
            customerPartNo = FCustomerData->FSearchKeys[box->currentIndex()]
                                 .Fields[SearchKeyField::CustomerPartNo];
    }
    // A copy, so the checks after the dialogs and the service call still use the row that was
    // focused at the start.
    const TProductData row = node->Data;
    if (row.IsGroupRow || (row.ButtonCode == u"A" && FAddProductsProtected))
        return;
    if (!QFileInfo(LocalCadStart::ApiIniPath(FCadDataDir)).isFile()) {
        showError(this, LocalCadStart::DataUpdateMessage(FCadDataDir, FCadInstallDir));
        return;
    }

    // A failure here is shown but does not end the start, because a component made by an earlier
    // start may still be held in PartDataMgrApi.
    try {
        CreatePartDataMgrContext(QString(), QString());
    } catch (const Exception &e) {
        TPardexApplication::ShowException(e.Message());
    } catch (const std::exception &e) {
        TPardexApplication::ShowException(QString::fromUtf8(e.what()));
    }
    // With a context present, each start replaces the component; without one, the earlier
    // component is kept and used.
    if (IsPartDataMgrContextCreated()) {
        PartDataMgrApi = CreatePartDataMgrApi();
        if (!PartDataMgrApi)
            throw Exception(QStringLiteral("Error instantiating PartDataManager API"));
    }
    // No component made now or before: nothing to hand the article to.
    if (!PartDataMgrApi)
        throw Exception(QStringLiteral("PartDataManager API not available"));
    // This second owner keeps the component alive to the end of the start, even if the member is
    // replaced while a dialog is open.
    const std::shared_ptr<IPartDataMgrApi> api = PartDataMgrApi;

    QString items;
    QString marker;
    const int partNo = LocalCadStart::PartNumber(ResolveCustomerPartNo(LabelPartNo->text()));

    // Rows with other button codes skip the whole check, so items and marker stay empty and the
    // CAD lookup runs on part number and length alone.
    if (LocalCadStart::NeedsConfigurationCheck(row.ButtonCode)) {
        std::shared_ptr<IPartDataMgrTemplateInfo> info;
        bool drillTemplate = false;
        api->HasDrillTemplate(partNo, info, drillTemplate);
        // The template info is optional, and it is finished before its answer is acted on, so the
        // early returns below cannot skip that.
        if (info)
            info->Finish();
        if (drillTemplate) {
            // Any answer but 1, or no dialog to ask with, cancels the start without a message.
            if (!DrillTempForm || DrillTempForm->Ask(this) != 1)
                return;
            // Left unticked, the marker stays empty and the normal CAD model is opened although a
            // drill template exists.
            if (DrillTempForm->CBDrillTemplate->isChecked())
                marker = LocalCadStart::kDrillMarker;
        }

        bool valid = false;
        if (OfflineConfiguratorDown()) {
            // The previous call XML goes in and the new one replaces it in the same member. This
            // has to come before the check, which reads FOfflineCallXml and fills items.
            BuildOfflineConfiguratorCallXml(FOfflineCallXml, QString(), EditID1->text(),
                                            GetEditID2IfVisible(QString()));
            StartOfflineConfigurator();
            valid = OfflineCheckConfiguration(OfflineConfigStarter, FOfflineCallXml, items, true,
                                              true, true);
        } else {
            // Only the online check is held back by a visible order id button; the offline branch
            // does not look at it.
            if (!BtnQuenlot->isHidden()) {
                MessageDialogs::Show(this, MessageDialogs::Kind::Confirmation,
                                     QApplication::applicationDisplayName(),
                                     LocalCadStart::OrderIdNotice(BtnQuenlot->text()));
                return;
            }
            // The inputs are read from the window here and captured by value, so the service call
            // touches no widget. Only items is captured by reference, and it outlives the call
            // because Run returns the verdict.
            const QString url = ServiceEndpoints::ConfigCheckUrl();
            const QString key = ServiceEndpoints::ApiKey();
            const QString agent = UserAgentText;
            const QString code1 = EditID1->text();
            const QString code2 = GetEditID2IfVisible(QString());
            valid = ServiceCall::Run([&items, url, key, agent, code1, code2, lenient] {
                QString error;
                return CheckConfiguration(url, key, agent, QString(), code1, code2, QString(),
                                          QStringLiteral("PRX"), true, true, true, lenient, items,
                                          error);
            });
        }
        // A lenient start goes on with whatever the check left in items.
        if (!lenient && !valid) {
            showError(this, LocalCadStart::InvalidCodeMessage(
                                EditID1->text(), GetEditID2IfVisible(QStringLiteral("\r\n"))));
            return;
        }
    }

    // Only X rows carry a length of their own; all others ask for length 0.0.
    const double xLength = row.ButtonCode == u"X" ? LocalCadStart::XLength(Edit_X->text()) : 0.0;
    try {
        bool exists = false;
        api->HasCadData(partNo, xLength, items, exists);
        // The lookup and the opening get the same part number, length and items, so what is opened
        // is what was found. The marker alone chooses between drill template and CAD model.
        if (exists) {
            const QString language = LocalCadStart::Language(FLocaleSegment);
            if (marker == LocalCadStart::kDrillMarker)
                api->OpenDrillTemplate(partNo, xLength, items, language, customerPartNo, 0);
            else
                api->OpenCadModel(partNo, xLength, items, language, customerPartNo, 0);
        } else {
            showError(this, LocalCadStart::NoCadMessage(LabelPartNo->text(), FCadDataDir,
                                                        FCadInstallDir));
        }
    } catch (...) {
        // Whatever the lookup or the opening throws ends here as the update message, and no
        // exception from them leaves the start.
        showError(this, LocalCadStart::NeedsUpdateMessage(FCadDataDir, FCadInstallDir));
    }
}

/*
 * Adds version checks for the offline packages to the window's menus, and a button that downloads
 * the picture package and restarts the program. CreateComponents builds the items and the button;
 * a click on an item leads to CheckOfflinePackage with that item's package. Both jobs collect what
 * they need from the window first, run through ServiceCall under a wait cursor, and report in
 * message dialogs afterwards. The restart goes through the replaceable members set in the
 * constructor: save, start the new instance, then end this one.
 */
#include "productinfo/forms/OfflinePackageActions.h"

#include "core/ProgramGlobals.h"
#include "core/StartValues.h"
#include "core/forms/ClipboardActions.h"
#include "core/forms/FormRefs.h"
#include "core/forms/LanguageSwitch.h"
#include "core/forms/MainForm.h"
#include "core/forms/MainFormSettings.h"
#include "core/forms/MainWindowTools.h"
#include "core/forms/MessageDialogs.h"
#include "core/forms/SettingsDLG.h"
#include "platform/Exceptions.h"
#include "platform/ProcessStarter.h"
#include "platform/forms/NamedWidget.h"
#include "platform/forms/ServiceCall.h"
#include "platform/forms/WaitCursor.h"
#include "productinfo/LinkBuilders.h"
#include "productinfo/forms/ArticleDetailPanel.h"
#include "productinfo/forms/ButtonMenus.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

namespace {

// Warning is the one icon carried over; whatever else the answer holds is shown as information.
MessageDialogs::Kind kindOf(TOfflinePackageAnswer::Icon icon)
{
    return icon == TOfflinePackageAnswer::Icon::Warning ? MessageDialogs::Kind::Warning
                                                        : MessageDialogs::Kind::Information;
}

} // namespace

// Sets the working defaults of the restart steps, which are read only when the download button is
// clicked, so they can be exchanged until then. The application object must already exist, because
// the path of the executable is taken from it here.
TOfflinePackageActions::TOfflinePackageActions(TMainForm &form)
    : ExePath(QCoreApplication::applicationFilePath()),
      ProcessStarter(std::make_shared<TProcessStarter>()),
      SaveBeforeRestart([this] { return saveAsAtClose(); }),
      EndProgram([] { QCoreApplication::quit(); }), m_form(form)
{
}

TOfflinePackageActions::~TOfflinePackageActions() = default;

// Adds one check item to the named menu of the owner. The package is captured by value, so a
// single handler serves every item, and the object name lets the item be found later.
QAction *TOfflinePackageActions::versionItem(const char *menuName, QWidget *owner,
                                             const char *itemName, TOfflinePackage package)
{
    QMenu *menu = ButtonMenu(m_form, menuName, owner);
    // Sets the check apart from entries already there; an empty menu must not begin with a
    // separator.
    if (!menu->isEmpty())
        menu->addSeparator();
    QAction *item = menu->addAction(QStringLiteral("Check for new version"));
    item->setObjectName(QString::fromLatin1(itemName));
    // Shown with its date once its package is open.
    item->setVisible(false);
    connect(item, &QAction::triggered, this, [this, package] { CheckOfflinePackage(package); });
    return item;
}

void TOfflinePackageActions::CreateComponents()
{
    TMainForm &f = m_form;
    ButtonGetLocalPIC = NewNamed<QPushButton>(f.PanelTop, "ButtonGetLocalPIC");
    ButtonGetLocalPIC->setText(QStringLiteral("Download local Pictures NOW"));
    ButtonGetLocalPIC->hide();
    // Puts the button directly before ButtonFeedback. If that one is not in the layout, indexOf
    // gives -1 and insertWidget appends at the end.
    if (auto *top = qobject_cast<QBoxLayout *>(f.PanelTop->layout()))
        top->insertWidget(top->indexOf(f.ButtonFeedback), ButtonGetLocalPIC);
    connect(ButtonGetLocalPIC, &QPushButton::clicked, this, [this] { ButtonGetLocalPICClick(); });

    // Each package's check stands in its own menu: the pictures' on both photos, the
    // documents' on their buttons, the offline configurator's on its switch.
    const TArticleDetailPanel &detail = f.Detail();
    versionItem("PopupMenuCopyDrawing", f.Image_SI0, "MNUVersionPIC", TOfflinePackage::Pictures);
    versionItem("PopupMenuCopyPhoto", detail.PanelPhotoHiRes, "MNUVersionPIC2",
                TOfflinePackage::Pictures);
    versionItem("PopupMenu_DataSheet", detail.BtnDataSheet, "MNUVersionDAT",
                TOfflinePackage::Datasheets);
    versionItem("PopupMenu_Documentation", detail.BtnDocumentation, "MNUVersionCAT",
                TOfflinePackage::Catalog);
    versionItem("PopupMenu_UserManual", detail.BtnUserManual, "MNUVersionOPINST",
                TOfflinePackage::OpInstr);
    versionItem("PopupMenuOfflineConfigurator", f.LocalTools().BtnOffline, "MNUVersionCONFIG",
                TOfflinePackage::Configurator);
}

// Runs the check for one package and shows its outcome: first the preliminary messages, then the
// main answer, and last the browser page or folder, where the answer names one.
void TOfflinePackageActions::CheckOfflinePackage(TOfflinePackage package)
{
    TMainForm &f = m_form;
    // The last argument is true only if the offline button exists and is not hidden; the pointer
    // is tested first because the button may be missing.
    TOfflinePackageCheck check =
        OfflinePackageCheckFor(package, f.Language().FPackages, DownloadServerAddress(),
                               ProgramFolder, f.Language().FLanguageCode,
                               f.LocalTools().BtnOffline && !f.LocalTools().BtnOffline->isHidden());
    check.TrackingQuery = f.User().FAnalyticsQuery;
    check.UserAgent = UserAgentText;
    // The texts in the language of this moment, read here: the check runs on a worker.
    QHash<int, QString> texts;
    for (const int n : {41, 126, 264, 265, 266, 267, 268})
        texts.insert(n, f.Language().GetProgramString(n));
    // The map is captured by value, so the worker never touches the window. A number missing from
    // the list above yields an empty text, so a text newly used by the check has to be added there
    // too.
    check.ProgramText = [texts](int n) { return texts.value(n); };
    const QLocale locale;
    check.FormatDate = [locale](const QDate &d) {
        return locale.toString(d, QLocale::ShortFormat);
    };

    TOfflinePackageAnswer answer;
    {
        // The block ends the wait cursor before the first dialog opens.
        const TWaitCursor wait;
        // The leading :: picks the free function; without it the name would find this member,
        // which takes a package instead of a check.
        answer = ServiceCall::Run([check] { return ::CheckOfflinePackage(check); });
    }
    for (const QString &message : answer.FirstMessages)
        MessageDialogs::Show(&f, MessageDialogs::Kind::Information,
                             QApplication::applicationDisplayName(), message);
    MessageDialogs::Show(&f, kindOf(answer.MessageIcon), answer.Title, answer.Text);
    if (!answer.BrowserLink.isEmpty())
        f.Clipboard().OpenLinkInBrowser(answer.BrowserLink);
    if (!answer.ExplorerFolder.isEmpty())
        f.Clipboard().OpenLinkThroughDesktop(answer.ExplorerFolder);
}

// Saves the settings and turns the outcome into text: empty means saved, anything else is the
// reason it failed. Exceptions end here, so the caller has only the text to look at.
QString TOfflinePackageActions::saveAsAtClose() const
{
    if (!m_form.Persistence().FSettingsValues || !Settings)
        return QStringLiteral("The settings cannot be saved now.");
    try {
        m_form.Persistence().SaveSettings();
    } catch (const Exception &e) {
        return QStringLiteral("The settings could not be saved.\n") + e.Message();
    } catch (const std::exception &e) {
        return QStringLiteral("The settings could not be saved.\n") + QString::fromUtf8(e.what());
    }
    return {};
}

// Downloads the picture package, then restarts the program. An error text from either step is
// shown and ends the method, so this instance keeps running unless both succeeded.
void TOfflinePackageActions::ButtonGetLocalPICClick()
{
    TMainForm &f = m_form;
    TDownloadOptions options;
    options.UserAgent = UserAgentText;
    QString error;
    {
        const TWaitCursor wait;
        // Address, folder and options are worked out while the lambda is created, before the call
        // starts, so the download works on its own copies and does not read the window.
        error = ServiceCall::Run(
            [url = DownloadServerAddress() + QString::fromLatin1(kPicturePackageDownloadPath),
             folder = f.Start().FLocalDataFolder,
             options] { return DownloadPicturePackage(url, folder, options); });
    }
    if (!error.isEmpty()) {
        MessageDialogs::Show(&f, MessageDialogs::Kind::Error,
                             QApplication::applicationDisplayName(), error);
        return;
    }
    MessageDialogs::Show(&f, MessageDialogs::Kind::Information, f.Language().GetProgramString(230),
                         f.Language().GetProgramString(231));
    // The new instance starts only once this one's settings and lists are saved.
    error = RestartAfterSave(SaveBeforeRestart, *ProcessStarter, ExePath);
    // A text here means that saving or starting failed; leaving now keeps this instance open with
    // its unsaved state.
    if (!error.isEmpty()) {
        MessageDialogs::Show(&f, MessageDialogs::Kind::Error,
                             QApplication::applicationDisplayName(), error);
        return;
    }
    // Reached only after the restart step reported no error. With an empty EndProgram this
    // instance simply goes on running.
    if (EndProgram)
        EndProgram();
}

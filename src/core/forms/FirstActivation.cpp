// The steps of the main window's first activation that fill its controls: the logo, the
// dealer branding, the fixed articles, the parts-list window's first placement and the
// internal users' fields.
#include "core/forms/FirstActivation.h"

#include "app/Splash.h"
#include "core/AdsUtils.h"
#include "core/CatalogueTables.h"
#include "core/Deployment.h"
#include "core/FirstActivationRules.h"
#include "core/LinkTarget.h"
#include "core/ProductListModel.h"
#include "core/ProgramGlobals.h"
#include "core/SettingsStore.h"
#include "core/StartValues.h"
#include "core/VersionCheck.h"
#include "core/forms/DLG_VersionCheck.h"
#include "core/forms/FormRefs.h"
#include "core/forms/LanguageSwitch.h"
#include "core/forms/MainForm.h"
#include "core/forms/MainFormSettings.h"
#include "core/forms/MainWindowLayout.h"
#include "core/forms/MessageDialogs.h"
#include "core/forms/ProductTreePane.h"
#include "core/forms/QuickActionBar.h"
#include "core/forms/ResultListHandlers.h"
#include "core/forms/SearchHistoryMenu.h"
#include "core/forms/SettingsDLG.h"
#include "partslist/PartsLists.h"
#include "partslist/forms/PartsListCommands.h"
#include "partslist/forms/UnitExportFormMulit.h"
#include "partslist/forms/UnitPartsList.h"
#include "platform/StartupHeap.h"
#include "platform/SystemInfo.h"
#include "platform/forms/ComponentIndex.h"
#include "platform/forms/EventHook.h"
#include "platform/forms/NamedWidget.h"
#include "platform/forms/PendingLayouts.h"
#include "platform/forms/ServiceCall.h"
#include "productinfo/CustomerData.h"
#include "productinfo/forms/CustomerFilesPanel.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QSysInfo>
#include <QTimer>
#include <QToolButton>
#include <cstdio>
#include <optional>

namespace {

// A control of the top panel: the one another concern made already, or a new one.
template <typename T>
T *ensureControl(TMainForm &form, const char *name, const QString &spokenName = QString())
{
    // Reusing a control of the same name avoids a second one beside it; its visibility and place
    // are left as they are.
    if (T *existing = component<T>(&form, name))
        return existing;
    T *control = NewNamed<T>(form.PanelTop, name);
    control->setAccessibleName(spokenName.isEmpty() ? QString::fromLatin1(name) : spokenName);
    // New controls go before the last three items of the row, so those stay at its end and the new
    // ones keep the order in which they are made. With fewer than three items the index is
    // negative and Qt appends.
    if (auto *row = qobject_cast<QHBoxLayout *>(form.PanelTop->layout()))
        row->insertWidget(row->count() - 3, control);
    // Hidden until a later step finds that this user or build needs it.
    control->hide();
    return control;
}

// A text of the dealer branding; the standard build has none.
QString dealerText(int number)
{
    // Text 1000 is read from the key DealerString1000; a missing entry gives an empty string,
    // which the callers treat as no branding.
    return Deployment::value(QStringLiteral("DealerString%1").arg(number), QString());
}

} // namespace

TFirstActivation::TFirstActivation(TMainForm &form) : m_form(form) {}

// Must run before ApplyDealerBranding and SetUpInternalUserFields, which use these pointers
// without testing them.
void TFirstActivation::CreateComponents()
{
    Label_Dealer = ensureControl<QLabel>(m_form, "Label_Dealer");
    ImageDealer = ensureControl<QLabel>(m_form, "ImageDealer");
    EditCountry = ensureControl<QLineEdit>(m_form, "EditCountry", QStringLiteral("Country"));
    EditCountry->setMaximumWidth(40);
    CBCustNo = ensureControl<QComboBox>(m_form, "CBCustNo", QStringLiteral("Customer number"));
    // Most users never see the box: its field, list and completer are made when it is first
    // shown.
    if (CBCustNo->isHidden() && !CBCustNo->isEditable()) {
        // ShowToParent is sent as soon as the box is no longer explicitly hidden, even while its
        // window is not visible. The box is therefore editable before SetUpInternalUserFields
        // fills it and restores its value. The flag limits this to the first showing, and
        // returning false lets the event go on to the box.
        new TEventHook(CBCustNo, [box = CBCustNo, made = false](QEvent *event) mutable {
            if (!made && event->type() == QEvent::ShowToParent) {
                made = true;
                box->setEditable(true);
            }
            return false;
        });
    } else {
        CBCustNo->setEditable(true);
    }
}

// --- steps -----------------------------------------------------------------------------------

void TFirstActivation::LoadLogo()
{
    const QPixmap logo(ProgramFolder + QStringLiteral("Logo.jpg"), "JPG");
    // A missing or unreadable picture leaves the button as it was.
    if (logo.isNull())
        return;
    m_form.LOGO->setIcon(logo);
    // Width and height are limited separately: a logo of 200 by 40 gets an icon size of 160 by 40.
    m_form.LOGO->setIconSize(logo.size().boundedTo(QSize(160, 48)));
    m_form.SetImageIndex(m_form.LOGO, 1);
}

void TFirstActivation::SetNewVersionDownloadLink()
{
    if (!NewVersiondialog)
        return;
    // The address is put together from the language's web base and country code, so both must be
    // set before. ApplyDealerBranding puts the dealer's own address in its place; run after it,
    // this step would undo that.
    NewVersiondialog->FDownloadUrl =
        m_form.Language().FWebBase + QStringLiteral("net/") + m_form.Language().FCountryCode +
        QStringLiteral("/SupportPortal/Downloads/") +
        Deployment::value(QStringLiteral("DownloadNumber"), QStringLiteral("000000")) +
        QStringLiteral("/Pardex.exe");
}

void TFirstActivation::ApplyDealerBranding()
{
    const QString dealer = dealerText(1000);
    // The name decides about all of the branding: without one the label is cleared and the other
    // controls stay untouched.
    Label_Dealer->setText(dealer);
    if (dealer.isEmpty())
        return;
    // TLanguageSwitch takes a shown ImageDealer as the sign of a dealer's logo and then hides the
    // basket buttons, so this matters even when no bitmap is configured.
    ImageDealer->show();
    if (auto *basket = component<QWidget>(&m_form, "BtnAdd2Basket"))
        basket->setVisible(m_form.LanguageCB->currentIndex() == 25);
    m_form.BtnAdd2BasketMulti->hide();
    if (ExportFormMulit)
        ExportFormMulit->CB_Add2Basket->hide();
    // The leading space is needed further down too, where the label's text is appended directly to
    // the menu caption.
    Label_Dealer->setText(u' ' + dealer);
    Label_Dealer->setToolTip(dealerText(1001));
    Label_Dealer->show();
    if (NewVersiondialog) {
        NewVersiondialog->Label_Sharepoint->setText(dealerText(1002));
        NewVersiondialog->FDownloadUrl = dealerText(1002);
    }
    if (m_form.CustomerFiles().MenuEncodeTXT)
        m_form.CustomerFiles().MenuEncodeTXT->setText(
            QStringLiteral("Encrypt TXT file for customers of") + Label_Dealer->text());
    ImageDealer->setToolTip(dealerText(1003));
    // Text that is not a number gives 0, and only the low 16 bits are kept: 65537 would become 1.
    m_form.CustomerFiles().FDealerKeyBase =
        static_cast<quint16>(dealerText(1004).trimmed().toUInt());
    const QString crossReference = dealerText(1005).trimmed();
    // Only "1" and "true" in any letter case switch it on; an empty or other text switches it off.
    m_form.FDealerCrossReference =
        crossReference == QLatin1String("1") ||
        crossReference.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    m_form.CrossReferenceTool->setVisible(m_form.FDealerCrossReference);
    const QString bitmap = Deployment::value(QStringLiteral("DealerBitmap"), QString());
    if (!bitmap.isEmpty())
        ImageDealer->setPixmap(QPixmap(LinkTarget::ExpandLink(bitmap, ProgramFolder)));
}

void TFirstActivation::LoadFixedArticles()
{
    FFixedArticles =
        TFixedArticles::FromTable(CatalogueTables::Load(QStringLiteral("FixedArticles")));
    // The part numbers join the table in the main window's tables, so that object must exist by
    // now.
    for (const QString &partNo : FFixedArticles.TwoLinePartNos)
        m_form.FTables->FTwoLineIdCodeTable.Add(partNo);
}

void TFirstActivation::ShowPartsListWindow()
{
    // 21.1 Ident codes over 255 characters survive the re-placement of the window.
    const bool integrated = Settings && Settings->PL_INTEGRATED->isChecked();
    QStringList longIdCodes;
    // Saved before the placement and put back after it. Without an integrated window the list
    // stays empty.
    if (integrated && PartListForm)
        m_form.PartsLists().SaveLongIdCodes(longIdCodes);
    // 21.2-21.3
    m_form.PanelPartsList->hide();
    if (auto *splitter = component<QWidget>(&m_form, "SplitterPartsList"))
        splitter->hide();
    // The entry is dereferenced at once, so the settings catalogue must contain this name.
    const SettingsCatalogue::Entry &shown = *SettingsCatalogue::Find(u"Show_ClipBoard");
    // An integrated parts list counts as shown whatever the stored value says.
    m_form.PartsListCommands().FPartsListShown =
        m_form.Persistence().FSettingsValues->Read(shown).toBool() || integrated;
    // 21.4 The placement shows it, inside the main window or in the frame of its own: a
    // window shown before would get a second frame, placed by its client area.
    m_form.ApplyPartsListPlacement();
    if (PartListForm)
        m_form.PartsLists().RestoreLongIdCodes(longIdCodes);
}

void TFirstActivation::SetUpInternalUserFields()
{
    // 29.1-29.2 The country from the computer name, or from the directory entry of a
    // computer named without one.
    QString computer = SystemInfo::EnvironmentVariable("COMPUTERNAME");
    // The variable is normally set on Windows only; elsewhere the host name takes its place.
    if (computer.isEmpty())
        computer = QSysInfo::machineHostName();
    QString country = FirstActivationRules::CountryFromComputerName(computer);
    // "00" stands for a name that yields no country. Only then is the directory asked, and without
    // a directory user the field keeps "00".
    if (country == QLatin1String("00")) {
        if (const std::unique_ptr<AdsUtils::IADsUser> user = AdsUtils::GetCurrentADsUser())
            country = user->Get(QStringLiteral("c")).toUpper();
    }
    EditCountry->setText(country);
    // 29.3-29.4
    const QString login = m_form.User().FUserName.toUpper();
    // Both sides are in upper case, so letter case does not matter: "ab1,Cd2" gives AB1 and CD2.
    // Spaces around the commas are not removed and would prevent a match.
    const QStringList countryLogins =
        Deployment::value(QStringLiteral("CountryFieldLogins"), QString())
            .toUpper()
            .split(u',', Qt::SkipEmptyParts);
    EditCountry->setVisible(countryLogins.contains(login));
    // The login is appended to the text already there, so a second run would append it once more.
    if (Settings)
        Settings->LabelWindowsLanguageID->setText(Settings->LabelWindowsLanguageID->text() + u'-' +
                                                  login);
    // 29.5-29.6 The customer-number box of the price users.
    CBCustNo->setVisible(m_form.FTables->FPriceUsers.IndexOf(m_form.User().FUserName) >= 0 ||
                         EditCountry->text() == QLatin1String("PL"));
    // Asks for the box's own hidden state; isVisible would also be false while the main window is
    // not shown yet. Users without the box are spared loading the customer numbers.
    if (CBCustNo->isHidden())
        return;
    const QStringList customers = m_form.CustomerFiles().LoadCustomerNumbers();
    if (!customers.isEmpty()) {
        // Replaces the old items instead of adding to them. An empty list leaves the box as it is.
        CBCustNo->clear();
        CBCustNo->addItems(customers);
        FitComboWidthToItems(CBCustNo);
    }
    // Comes after the filling, since clearing the box would drop a value restored earlier.
    m_form.Persistence().RestoreSetting(QStringLiteral("EditCustNo"));
}

void TFirstActivation::FitComboWidthToItems(QComboBox *box)
{
    // Finds the widest item in pixels, measured with the main window's font; an empty box gives 0.
    int widest = 0;
    for (int i = 0; i < box->count(); ++i)
        widest = qMax(widest, m_form.fontMetrics().horizontalAdvance(box->itemText(i)));
    // The rule also gets the item count, the number of visible rows and the scroll bar's width, as
    // a list longer than its rows scrolls.
    const int width = FirstActivationRules::FittedComboWidth(
        box->width(), widest, box->count(), box->maxVisibleItems(),
        m_form.style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    if (width != box->width())
        box->setFixedWidth(width);
}

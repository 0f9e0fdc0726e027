// The configurator actions of the main window: the offline switch, the configuration
// check, the configurators (offline component or web configurator) and the configuration's
// datasheet and overview. Every web request runs through ServiceCall; the offline
// component's calls stay on this thread, which holds its instance.
#include "services/forms/ConfiguratorCalls.h"

#include "core/DesktopLinks.h"
#include "core/ProductListModel.h"
#include "core/ProductRows.h"
#include "core/ProgramGlobals.h"
#include "core/SearchText.h"
#include "core/StartValues.h"
#include "core/forms/ClipboardActions.h"
#include "core/forms/LanguageSwitch.h"
#include "core/forms/MainForm.h"
#include "core/forms/MainWindowTools.h"
#include "core/forms/MessageDialogs.h"
#include "core/forms/SearchSection.h"
#include "platform/TColor.h"
#include "platform/forms/ServiceCall.h"
#include "platform/forms/WaitCursor.h"
#include "productinfo/CustomerData.h"
#include "productinfo/forms/ArticleDetailPanel.h"
#include "services/BrowserConfigurator.h"
#include "services/CallXml.h"
#include "services/ConfigOnline.h"
#include "services/ConfiguratorActions.h"
#include "services/CppOffline.h"
#include "services/MisOffline.h"
#include "services/OrderId.h"
#include "services/ServiceEndpoints.h"
#include "services/forms/MainFormCadPreview.h"

#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QUrl>

using namespace ConfiguratorActions;

namespace {

// Tool buttons draw their text with ButtonText, labels with WindowText; setting both makes this
// work for either kind of widget.
void setTextColour(QWidget *w, const QColor &colour)
{
    QPalette p = w->palette();
    p.setColor(QPalette::ButtonText, colour);
    p.setColor(QPalette::WindowText, colour);
    w->setPalette(p);
}

QString errorTitle()
{
    return QApplication::applicationDisplayName();
}

// Brings the verdict and the items back from the request as one return value.
struct TCheckAnswer
{
    bool valid = false;
    QString itemsXml;
};

// The online check of the codes, off this thread.
TCheckAnswer checkOnline(const QString &code1, const QString &code2, bool itemsOnError)
{
    // Address, key and agent are read before the call and copied into the lambda together with the
    // codes, so the request does not touch the widgets. The error text ends with the lambda:
    // callers learn the verdict and the items, not the reason.
    const QString url = ServiceEndpoints::ConfigCheckUrl();
    const QString key = ServiceEndpoints::ApiKey();
    const QString agent = UserAgentText;
    return ServiceCall::Run([=] {
        TCheckAnswer a;
        QString error;
        a.valid = CheckConfiguration(url, key, agent, QString(), code1, code2, QString(),
                                     QStringLiteral("PRX"), true, true, true, itemsOnError,
                                     a.itemsXml, error);
        return a;
    });
}

} // namespace

TConfiguratorCalls::TConfiguratorCalls(TMainForm &form) : m_form(form) {}

TConfiguratorCalls::~TConfiguratorCalls() = default;

// To be called once, since a second call would connect each button again and run its action twice
// per click. A browser configurator that is already set is kept.
void TConfiguratorCalls::CreateConfiguratorComponents()
{
    if (!FBrowserConfigurator)
        FBrowserConfigurator = BrowserConfigurator::Installed();
    // The tag tells the two document buttons apart in their shared handler: 1 is the overview, any
    // other value the datasheet.
    m_form.BtnGetConfigDatasheet->setProperty("Tag", 0);
    m_form.BtnGetConfigOverview->setProperty("Tag", 1);
    m_form.SetImageIndex(m_form.BtnGetConfigDatasheet, 31);
    m_form.SetImageIndex(m_form.BtnGetConfigOverview, 25);
    connect(m_form.BtnCheckConfiguration, &QToolButton::clicked, this,
            [this] { BtnCheckConfigurationClick(); });
    connect(m_form.BtnGetConfigDatasheet, &QToolButton::clicked, this,
            [this] { GetConfigOverviewClick(m_form.BtnGetConfigDatasheet); });
    connect(m_form.BtnGetConfigOverview, &QToolButton::clicked, this,
            [this] { GetConfigOverviewClick(m_form.BtnGetConfigOverview); });
    connect(m_form.LocalTools().BtnOffline, &QToolButton::clicked, this,
            [this] { BtnOfflineClick(); });
    connect(m_form.Detail().BtnConfigure, &QToolButton::clicked, this,
            [this] { BtnConfigureClick(); });
}

// The button's checked state is the only record of the mode. As long as the button does not exist,
// the program counts as online.
bool TConfiguratorCalls::OfflineConfiguratorDown() const
{
    return m_form.LocalTools().BtnOffline && m_form.LocalTools().BtnOffline->isChecked();
}

// Brings the button's look in line with its checked state; the mode itself is read from that state
// when an action starts.
void TConfiguratorCalls::BtnOfflineClick()
{
    const bool down = m_form.LocalTools().BtnOffline->isChecked();
    m_form.LocalTools().BtnOffline->setText(down ? QStringLiteral("\u2716")
                                                 : QStringLiteral("\u2714"));
    // TColor values hold blue, green and red from the high byte to the low one: 0x0000FF is red
    // for offline, 0x008000 green for online.
    setTextColour(m_form.LocalTools().BtnOffline, ColorFromTColor(down ? 0x0000FF : 0x008000));
    m_form.LocalTools().BtnOffline->setToolTip(
        (down ? QStringLiteral("\u2716 Offline Configurator \u2716")
              : QStringLiteral("\u2714 Online Configurator \u2714")) +
        QStringLiteral("\r\n\r\nRight-Click for online version check"));
    // The caption is a mere symbol, so assistive tools get the mode in words.
    m_form.LocalTools().BtnOffline->setAccessibleName(down ? QStringLiteral("Offline Configurator")
                                                           : QStringLiteral("Online Configurator"));
    m_form.LocalTools().BtnOffline->setFixedHeight(m_form.PanelTop->height() + 10);
}

// State 1 is set here after a valid configuration, 2 after a failed check or without an article. A
// state without a look leaves the buttons as they are. Both buttons take the colour, but only the
// check button takes the image.
void TConfiguratorCalls::SetConfigureButtonState(int State)
{
    const std::optional<TStateLook> look = StateLook(State);
    if (!look)
        return;
    const QColor colour = ColorFromTColor(look->colour);
    setTextColour(m_form.BtnCheckConfiguration, colour);
    setTextColour(m_form.Detail().BtnConfigure, colour);
    m_form.SetImageIndex(m_form.BtnCheckConfiguration, look->image);
}

void TConfiguratorCalls::LayoutConfigureButtons()
{
    // The caption is made from the ID fields, so this has to run again after they change. ID2 is
    // passed with its visibility, as the field can hold text while hidden.
    const QString caption = ConfigureCaption(m_form.Language().FTexts.FTextConfigure,
                                             m_form.EditID1->text(), !m_form.EditID2->isHidden(),
                                             m_form.EditID2->text(), m_form.LabelTypeCode->text());
    m_form.Detail().BtnConfigure->setText(caption);
    m_form.Detail().BtnConfigure->setAccessibleName(caption.trimmed());
    // The buttons stand in a row, two pixels apart, in the order check, datasheet, overview,
    // configure (their layout keeps it).
    m_form.Detail().BtnConfigure->setFixedWidth(
        QFontMetrics(m_form.font()).horizontalAdvance(caption + u'W') + 40);
}

// --- check ---------------------------------------------------------------------------------

void TConfiguratorCalls::CheckConfigurationConsistency()
{
    // Checks the focused article's codes offline or online, then takes over the codes and, if it
    // differs, the article that the check returned.
    const TProductNode *node = m_form.Search().FocusedProductNode();
    if (!node)
        return;
    // A copy, because the row's part number is compared after the check, whatever has become of
    // the node by then.
    const TProductData row = node->Data;
    // Rows with any other button code are left alone, and the button state stays as it was.
    if (row.ButtonCode != u"F" && row.ButtonCode != u"X")
        return;
    const TWaitCursor wait;

    QString code1, code2;
    // An X article has no codes of its own to check: its type code with the entered length
    // inserted is the first code, and the second stays empty. An F article is checked with its ID
    // fields.
    if (row.ButtonCode == u"X") {
        code1 = SearchText::InsertXLength(row.TypeCode, m_form.Edit_X->text());
    } else {
        code1 = m_form.EditID1->text().trimmed();
        code2 = m_form.Search().GetEditID2IfVisible(QString()).trimmed();
    }

    const bool offline = OfflineConfiguratorDown();
    QString items;
    bool valid = false;
    if (offline) {
        // The call document of the previous action goes in and is replaced by the new one, which
        // the check below then uses. The head number stays empty, so the codes alone describe the
        // configuration.
        BuildOfflineConfiguratorCallXml(FOfflineCallXml, QString(), code1, code2);
        // Must come before any use of OfflineConfigStarter; whether the call document is built
        // before or after it makes no difference.
        StartOfflineConfigurator();
        valid = OfflineCheckConfiguration(OfflineConfigStarter, FOfflineCallXml, items, false,
                                          false, false);
    } else {
        const TCheckAnswer answer = checkOnline(code1, code2, false);
        valid = answer.valid;
        items = answer.itemsXml;
    }
    // A failed check changes nothing but the button state: the article and the codes stay for the
    // user to correct.
    if (!valid) {
        SetConfigureButtonState(2);
        return;
    }

    TItemsCodes codes = ReadItemsCodes(items);
    // Offline, an empty code in the answer keeps what the field shows. Online, the answer is taken
    // as it is, so an empty second code clears the ID2 field.
    if (offline) {
        if (codes.Code1.isEmpty())
            codes.Code1 = m_form.EditID1->text();
        if (codes.Code2.isEmpty())
            codes.Code2 = m_form.EditID2->text();
    }
    // The codes can belong to another article than the focused one. Its search and display come
    // first, so that the writes below have the last word on the ID fields and the button state.
    if (codes.MatNo != row.PartNo) {
        m_form.Search().SearchProduct(codes.MatNo, false, false);
        m_form.Detail().ShowArticleDetails(false);
    }
    m_form.EditID1->setText(codes.Code1);
    m_form.EditID2->setText(codes.Code2);
    SetConfigureButtonState(1);
    LayoutConfigureButtons();
}

void TConfiguratorCalls::BtnCheckConfigurationClick()
{
    // The shown values are taken before and after the check, and the user is told about a
    // difference between them.
    const TShownCodes before{m_form.LabelPartNo->text(), m_form.EditID1->text(),
                             m_form.Search().GetEditID2IfVisible(QString())};
    // Without a part number there is nothing to check, so the state turns to 2 without a request.
    if (before.PartNo.isEmpty())
        SetConfigureButtonState(2);
    else
        CheckConfigurationConsistency();
    // A hidden ID2 is not the article's, before as after.
    const TShownCodes after{m_form.LabelPartNo->text(), m_form.EditID1->text(),
                            m_form.Search().GetEditID2IfVisible(QString())};
    // The report names its values by the list's own headers for columns 1 and 2, which keeps them
    // in the program's language.
    const auto header = [this](int column) {
        return m_form.FProductListModel->headerData(column, Qt::Horizontal).toString();
    };
    // Without a report no message appears; the button state is then the only answer.
    if (const std::optional<TReport> report =
            CheckChangeReport(before, after, header(1), header(2)))
        MessageDialogs::Show(&m_form, MessageDialogs::Kind::Information, report->Title,
                             report->Text);
}

// --- configurators -------------------------------------------------------------------------

void TConfiguratorCalls::BtnConfigureClick()
{
    // The deployment's special cases apply to ID1 before the modes part, so both configurators
    // start from the same code.
    QString code1 = TId1SpecialCases::FromDeployment().Apply(m_form.EditID1->text());
    QString code2 = m_form.Search().GetEditID2IfVisible(QString());

    if (OfflineConfiguratorDown()) {
        const TWaitCursor wait;
        // The starter is needed by OfflineConfigure below, and this path can be the first to use
        // it.
        StartOfflineConfigurator();
        code1 = CleanOfflineCode1(code1);
        QString head;
        // A code of 15 or more characters goes to the configurator as it is, with an empty head
        // number. With 14 or fewer and a focused product, the material information is asked for a
        // head number and codes first.
        if (m_form.Search().FocusedProductNode() && code1.size() < 15) {
            head = m_form.LabelPartNo->text();
            // A whole number in ID1 is no order code, so the type code is asked about instead. The
            // test reads the field itself, not the adapted code1.
            if (SearchText::IsWholeNumber(m_form.EditID1->text()))
                code1 = m_form.LabelTypeCode->text();
            QString answer;
            m_form.Search().RequestMaterialInfo(head, code1, code2, true, answer);
            // On an error both codes are dropped and the head stays the shown part number, so the
            // configurator starts from the article alone. Otherwise the answer replaces all three
            // values.
            if (answer.contains(u"ERROR")) {
                code1.clear();
                code2.clear();
            } else {
                head = MaterialInfoValue(answer, QStringLiteral("Optimal"));
                code1 = MaterialInfoValue(answer, QStringLiteral("Part1"));
                code2 = MaterialInfoValue(answer, QStringLiteral("Part2"));
            }
        }
        BuildOfflineConfiguratorCallXml(FOfflineCallXml, head, code1, code2);
        QString items;
        // Nothing on the form has been changed up to here, so leaving keeps the article and its
        // codes.
        if (!OfflineConfigure(OfflineConfigStarter, FOfflineCallXml, items))
            return;
        TItemsCodes codes = ReadItemsCodes(items);
        // As in the offline check, an empty code in the answer keeps the shown one.
        if (codes.Code1.isEmpty())
            codes.Code1 = m_form.EditID1->text();
        if (codes.Code2.isEmpty())
            codes.Code2 = m_form.EditID2->text();
        if (codes.MatNo != m_form.LabelPartNo->text())
            m_form.Search().SearchProduct(codes.MatNo, false, false);
        // Written after the search, which may have moved to another article, and before the
        // details are shown for these codes.
        m_form.EditID1->setText(codes.Code1);
        m_form.EditID2->setText(codes.Code2);
        LayoutConfigureButtons();
        m_form.Detail().ShowArticleDetails(false);
        SetConfigureButtonState(1);
        return;
    }

    const TWaitCursor wait(&m_form);
    QString answer;
    m_form.Search().RequestMaterialInfo(QString(), code1, code2, false, answer);
    // An order ID is kept even when the material information reports an error, because the web
    // configurator can be given it directly. Any other code is dropped, and the configurator
    // starts from the head number.
    if (answer.contains(u"ERROR") && !IsOrderId(code1)) {
        code1.clear();
        code2.clear();
    }
    // The answer can lack an optimal article, above all after an error; the shown part number then
    // takes its place.
    QString head = MaterialInfoValue(answer, QStringLiteral("Optimal"));
    if (head.isEmpty())
        head = m_form.LabelPartNo->text();

    QString productId, out1, out2, error;
    // CreateConfiguratorComponents must have run, as it sets FBrowserConfigurator. A false result
    // without an error text ends the action silently, and the form stays unchanged.
    if (!RunBrowserConfigurator(*FBrowserConfigurator, false, m_form.Language().FWebBase, head,
                                code1, code2, BrowserLanguage(m_form.Language().FCountryCode),
                                BrowserCountry(m_form.Language().FCountryCode),
                                m_form.Language().FSalesOrg, QStringLiteral("PRX"), productId, out1,
                                out2, error)) {
        if (!error.isEmpty())
            MessageDialogs::Show(&m_form, MessageDialogs::Kind::Error, QStringLiteral("Exception"),
                                 error);
        return;
    }

    // The article display resets the state of an ident-code article: the valid state is
    // shown after it.
    if (IsOrderId(out1)) {
        // An order ID is shown on its own button, and the ID fields keep their codes.
        m_form.BtnQuenlot->setText(out1);
        m_form.SetImageIndex(m_form.BtnQuenlot, 1);
        m_form.BtnQuenlot->show();
        m_form.Detail().ShowArticleDetails(false);
        SetConfigureButtonState(1);
        return;
    }
    // The configurator stayed with the shown article, so the new codes go straight into its fields
    // without a search.
    if (productId == m_form.LabelPartNo->text()) {
        m_form.EditID1->setText(out1);
        m_form.EditID2->setText(out2);
        SetConfigureButtonState(1);
        LayoutConfigureButtons();
        // While the search key panel is hidden, the article is simply shown again with its new
        // codes.
        if (m_form.PanelAddSearchKey->isHidden()) {
            m_form.Detail().ShowArticleDetails(false);
            SetConfigureButtonState(1);
            return;
        }
        // With the panel visible, the first customer search key whose ID1 equals the returned code
        // is looked up, and later matches are not tried. Without a match the codes and the valid
        // state set above remain.
        for (const TSearchKey key : m_form.FCustomerData->SearchKeys()) {
            if (key.Field(SearchKeyField::ID1) != out1)
                continue;
            if (m_form.Search().SearchProduct(out1, true, true)) {
                m_form.Detail().ShowArticleDetails(false);
                SetConfigureButtonState(1);
            }
            break;
        }
        return;
    }
    // For another article the first code is searched alone. If that fails, the codes are searched
    // as a pair: "A" and "B" become "A;B", while an empty second code leaves just "A". When both
    // searches fail, the button state is not set here.
    if (m_form.Search().SearchProduct(out1, true, false)) {
        m_form.EditID1->setText(out1);
        m_form.EditID2->setText(out2);
        m_form.Detail().ShowArticleDetails(false);
        SetConfigureButtonState(1);
    } else if (m_form.Search().SearchByIDCode(out2.isEmpty() ? out1 : out1 + u';' + out2)) {
        SetConfigureButtonState(1);
    }
}

// --- documents -----------------------------------------------------------------------------

void TConfiguratorCalls::GetConfigOverviewClick(QObject *Sender)
{
    const TWaitCursor wait;
    // A missing sender counts as the datasheet button.
    const bool overview = Sender && Sender->property("Tag").toInt() == 1;
    const QString partNo = m_form.LabelPartNo->text();
    const QString id1 = m_form.EditID1->text();
    const QString id2 = m_form.Search().GetEditID2IfVisible(QString());
    // A hidden ID2 goes into the file name as "-" but into the request as an empty text.
    const QString target = ConfigDocumentPath(m_form.Start().FTempFolder, partNo, id1,
                                              m_form.Search().GetEditID2IfVisible("-"), !overview,
                                              m_form.Language().FTexts.FTextDatasheet);
    const auto failed = [this](const QString &text) {
        MessageDialogs::Show(&m_form, MessageDialogs::Kind::Error, errorTitle(), text);
    };

    if (OfflineConfiguratorDown()) {
        try {
            // Unlike the check, this call names the part number as head next to the codes.
            BuildOfflineConfiguratorCallXml(FOfflineCallXml, partNo, id1, id2);
            StartOfflineConfigurator();
            if (overview)
                OfflineCreateOverview(OfflineConfigStarter, FOfflineCallXml, QString(), target);
            else
                OfflineCreateDatasheet(OfflineConfigStarter, FOfflineCallXml, QString(), target);
        } catch (const std::exception &e) {
            // The program's own exceptions carry their text as QString; for other standard
            // exceptions the cast gives null and what() is read as UTF-8.
            const auto *own = dynamic_cast<const Exception *>(&e);
            failed(QStringLiteral("Error saving configuration PDF: ") +
                   (own ? own->Message() : QString::fromUtf8(e.what())));
            return;
        }
    } else {
        const QString url = overview ? ServiceEndpoints::ConfigOverviewUrl()
                                     : ServiceEndpoints::ConfigDatasheetUrl();
        const QString key = ServiceEndpoints::ApiKey();
        const QString agent = UserAgentText;
        // The locale segment holds the country in its first two characters and the language in its
        // last two: "us/en" gives country "us" and language "en".
        const QString language = m_form.Language().FLocaleSegment.right(2);
        const QString country = m_form.Language().FLocaleSegment.left(2);
        QString document;
        // The document is captured by reference, which works because Run hands back the lambda's
        // result and so returns after it has finished. The inputs are copies.
        const bool delivered =
            ServiceCall::Run([&document, url, key, agent, partNo, id1, id2, language, country] {
                QString error;
                return GetConfigurationDatasheet(url, key, agent, partNo, id1, id2, QString(),
                                                 QStringLiteral("PRX"), language, country, false,
                                                 document, error);
            });
        // A refused request and an empty document end in the same message; the detailed error text
        // stays inside the lambda.
        if (!delivered || document.isEmpty()) {
            failed(QStringLiteral("Datasheet not implemented, invalid configuration, or server "
                                  "not reachable"));
            return;
        }
        try {
            // A false result ends the action without a message, while an exception is reported.
            // Either way no file is opened.
            if (!WriteConfigurationDocument(document, target))
                return;
        } catch (const Exception &e) {
            failed(QStringLiteral("Error saving configuration PDF: ") + e.Message());
            return;
        }
    }

    // Reached only when the document was produced without an error. A missing link opener and a
    // failed opening give the same message, which names the path so that the user can find the
    // file.
    if (!m_form.Clipboard().FLinkOpener ||
        !m_form.Clipboard().FLinkOpener->OpenUrl(QUrl::fromLocalFile(target)))
        failed(QStringLiteral("Cannot open configuration PDF: ") +
               QStringLiteral("no program opens ") + QDir::toNativeSeparators(target));
}

void TConfiguratorCalls::BuildOfflineConfiguratorCallXml(const QString &PrevCallXml,
                                                         const QString &HeadMatNo,
                                                         const QString &OrderCode01,
                                                         const QString &OrderCode02)
{
    // Callers pass FOfflineCallXml itself as the previous call. That works because the new text is
    // complete before the assignment replaces the old one.
    FOfflineCallXml = ::BuildOfflineConfiguratorCallXml(
        PrevCallXml, HeadMatNo, OrderCode01, OrderCode02, m_form.Language().FLocaleSegment,
        ConfiguratorTypeCodeSubstitution());
}

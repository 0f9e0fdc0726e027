// The customer data files as the main window reads and shows them: the search keys, the
// messages and the information columns at the first activation, and what the rebuild of
// the result list read (filter buttons, additional products with their legends, customer
// tree nodes).
#include "productinfo/forms/CustomerFilesPanel.h"

#include "core/AdditionalSettings.h"
#include "core/CatalogueTables.h"
#include "core/CipherKeys.h"
#include "core/CommandLine.h"
#include "core/Deployment.h"
#include "core/ProductListColumns.h"
#include "core/ProductListModel.h"
#include "core/ProgramGlobals.h"
#include "core/SettingsRanges.h"
#include "core/SettingsStore.h"
#include "core/StartValues.h"
#include "core/UserDomain.h"
#include "core/WindowZoom.h"
#include "core/forms/FirstActivation.h"
#include "core/forms/FormRefs.h"
#include "core/forms/LnkLabel.h"
#include "core/forms/MainForm.h"
#include "core/forms/MainFormSettings.h"
#include "core/forms/ProductTreePane.h"
#include "core/forms/ResultFilters.h"
#include "core/forms/SettingsDLG.h"
#include "partslist/ColorText.h"
#include "partslist/forms/UnitPartsList.h"
#include "platform/Exceptions.h"
#include "platform/HashedStringList.h"
#include "platform/Registry.h"
#include "platform/SystemInfo.h"
#include "platform/TextLinesFile.h"
#include "platform/forms/NamedWidget.h"
#include "platform/forms/ReadableFill.h"
#include "productinfo/CustomerData.h"
#include "productinfo/CustomerFileReads.h"
#include "productinfo/CustomerFiles.h"
#include "productinfo/InfoColumnFiles.h"
#include "productinfo/SearchKeyFile.h"
#include "productinfo/WidestText.h"
#include "productinfo/forms/ArticleDetailPanel.h"
#include "productinfo/forms/CustNoBox.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QThread>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <future>
#include <optional>

namespace {

// The height of a legend line in use; an unused one has 0.
constexpr int kLegendHeight = 22;
// The fixed share of the legend panel's height, to which LayoutLegendPanel adds the lines that can
// collapse.
constexpr int kLegendPanelBase = 111;

// The files give colours as numbers; they are adapted to the palette in force at the call, so a
// colour painted earlier does not follow a later change of palette.
QColor paintColour(std::uint32_t colour)
{
    return ColorText::ToPaint(colour, QGuiApplication::palette());
}

void setBackground(QWidget *w, const QColor &colour)
{
    SetReadableFill(w, colour);
}

// A legend takes room only while it has a height.
void setLegendHeight(QLabel *legend, QLabel *square, int height)
{
    // The parent hidden here is the line made by addLegendLine. That must have run before, or a
    // label still sitting directly in the legend panel would hide the whole panel.
    legend->setFixedHeight(height);
    square->setFixedHeight(height);
    legend->parentWidget()->setVisible(height > 0);
}

// One line of the colour legend: the small colour square, then the label.
void addLegendLine(QWidget *panel, QLabel *square, QLabel *label)
{
    // Square and label get the line as their parent, so hiding the line hides both and leaves no
    // gap in the legend.
    auto *line = new QWidget(panel);
    auto *l = new QHBoxLayout(line);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    square->setParent(line);
    label->setParent(line);
    square->setFixedWidth(10);
    l->addWidget(square);
    l->addWidget(label, 1);
    if (auto *legend = qobject_cast<QVBoxLayout *>(panel->layout()))
        legend->addWidget(line);
}

} // namespace

// One background read, with what is needed to judge later whether it can still be used.
struct TCustomerFilesPanel::TEarlyReads
{
    // The input the reads were started with, compared with the input wanted later.
    TCustomerFileReadInput Input;
    // Comes from std::async, whose future waits in its destructor: letting this struct go blocks
    // until the reads have ended.
    std::future<TCustomerFileReads> Reads;
    // After the reads, so that it goes first: a measure that still waits for the font is
    // let go (its promise broken) before the reads are waited for.
    std::promise<QFont> BoxFont;
    bool BoxFontGiven = false;
};

TCustomerFilesPanel::TCustomerFilesPanel(TMainForm &form) : m_form(form) {}

// Defined below TEarlyReads because letting the held reads go needs the complete type.
TCustomerFilesPanel::~TCustomerFilesPanel() = default;

// Builds the search key row and the colour legend in their empty state: the row is hidden and the
// legend lines have no height until a customer file fills them. Runs once, before the files are
// loaded, since the loading methods use these widgets unchecked.
void TCustomerFilesPanel::CreateCustomerFileComponents()
{
    // The customer's search keys beside the search fields.
    if (auto *top = qobject_cast<QHBoxLayout *>(m_form.PanelTop->layout())) {
        m_form.PanelAddSearchKey->setParent(m_form.PanelTop);
        // Placed directly behind the input panel, with a stretch of 3.
        top->insertWidget(top->indexOf(m_form.PanelInput) + 1, m_form.PanelAddSearchKey, 3);
        // LoadAdditionalSearchKeys shows it again once a key file has been loaded.
        m_form.PanelAddSearchKey->hide();
    }
    auto *keys = new QHBoxLayout(m_form.PanelAddSearchKey);
    keys->setContentsMargins(0, 0, 0, 0);
    keys->setSpacing(2);
    CustNoCB = NewNamed<TCustNoBox>(m_form.PanelAddSearchKey, "CustNoCB");
    CustNoCB->setAccessibleName(QStringLiteral("Customer part number"));
    CustNoCB->setMinimumWidth(220);
    BtnAdditionalSearchDocumentation =
        NewNamed<QToolButton>(m_form.PanelAddSearchKey, "BtnAdditionalSearchDocumentation");
    BtnAdditionalSearchDocumentation->setAccessibleName(QStringLiteral("Documentation"));
    BtnAdditionalSearchDocumentation->hide();
    BtnAddToAddSearchKey = NewNamed<QToolButton>(m_form.PanelAddSearchKey, "BtnAddToAddSearchKey");
    BtnAddToAddSearchKey->setText(QStringLiteral("+"));
    BtnAddToAddSearchKey->setAccessibleName(QStringLiteral("Add search key"));
    LnkLabelAddSearchKeyDocu =
        NewNamed<TLnkLabel>(m_form.PanelAddSearchKey, "LnkLabelAddSearchKeyDocu");
    LnkLabelAddSearchKeyDocu->hide();
    keys->addWidget(CustNoCB, 1);
    // The filter button is made elsewhere; if it exists by now it stands between the box and the
    // documentation button.
    if (m_form.Filters().BtnFilterByAddSearchKey)
        keys->addWidget(m_form.Filters().BtnFilterByAddSearchKey);
    keys->addWidget(BtnAdditionalSearchDocumentation);
    keys->addWidget(BtnAddToAddSearchKey);
    SetUpCustNoBox();
    connect(BtnAdditionalSearchDocumentation, &QToolButton::clicked, this,
            [this] { BtnAdditionalSearchDocumentationClick(); });
    connect(BtnAddToAddSearchKey, &QToolButton::clicked, this,
            [this] { BtnAddToAddSearchKeyClick(); });

    // The colour legend: the customer keys' line, then after the phased-out products the
    // ten groups of additional products.
    QWidget *legend = m_form.PanelHintColorCodes;
    if (auto *layout = qobject_cast<QVBoxLayout *>(legend->layout())) {
        // The position is noted before the labels are taken out, because afterwards the layout no
        // longer knows them.
        const int at = layout->indexOf(m_form.LabelCustNoLegend);
        layout->removeWidget(m_form.LabelCustNoLegend);
        layout->removeWidget(m_form.LabelCustNoLegendSmall);
        addLegendLine(legend, m_form.LabelCustNoLegendSmall, m_form.LabelCustNoLegend);
        // addLegendLine has put the line at the end; inserting it again moves it to the noted
        // position.
        layout->insertWidget(at, m_form.LabelCustNoLegend->parentWidget());
    }
    // Has to follow the wrapping above, as it hides the label's parent.
    setLegendHeight(m_form.LabelCustNoLegend, m_form.LabelCustNoLegendSmall, 0);
    for (size_t n = 1; n <= 10; ++n) {
        // The first group's name has no number: LabelAddProductLegend, then LabelAddProductLegend2
        // up to LabelAddProductLegend10. Index 0 of the arrays stays unused, so an index equals
        // its group number.
        const QByteArray suffix = n == 1 ? QByteArray() : QByteArray::number(static_cast<int>(n));
        LabelAddProductLegendSmall[n] =
            NewNamed<QLabel>(legend, ("LabelAddProductLegendSmall" + suffix).constData());
        LabelAddProductLegend[n] =
            NewNamed<QLabel>(legend, ("LabelAddProductLegend" + suffix).constData());
        addLegendLine(legend, LabelAddProductLegendSmall[n], LabelAddProductLegend[n]);
        setLegendHeight(LabelAddProductLegend[n], LabelAddProductLegendSmall[n], 0);
    }

    CreateScrambleMenu();
}

// Collects the keys from the window's present state. The answer can change during the first
// activation, when the dealer's branding appears.
TScrambleKeys TCustomerFilesPanel::ScrambleKeys() const
{
    TScrambleKeys keys = TScrambleKeys::FromDeployment(
        m_form.User().FUserKey, m_form.User().FDomainKey, m_form.User().FInternalUser);
    const QWidget *dealer = m_form.FirstActivation().ImageDealer;
    // isHidden asks whether the image itself was hidden. isVisible would also be false while the
    // window is not shown yet, and would then report no branding.
    keys.DealerBranded = dealer && !dealer->isHidden();
    keys.DealerKeyBase = FDealerKeyBase;
    return keys;
}

// The read input as the window stands now; ReadCustomerDataFiles measures an early read against
// it.
TCustomerFileReadInput TCustomerFilesPanel::customerFileReadInput() const
{
    TCustomerFileReadInput input;
    input.Folder = CustomerFolder;
    input.Today = QDate::currentDate();
    input.Keys = ScrambleKeys();
    input.ReadInfoColumns = !m_form.FCustomerData->FSkipAllInfoFiles;
    // Columns are counted from 1 to 9 here and in the arrays; element 0 is not set.
    for (size_t k = 1; k <= 9; ++k)
        input.SkipInfoColumn[k] = m_form.FCustomerData->FSkipInfoFile[k];
    return input;
}

namespace {

// The keys as the dealer branding of the first activation will leave them.
void brandedAsTheDeploymentSays(TScrambleKeys &keys)
{
    // Any text in this entry means branding; an absent or empty entry means none.
    keys.DealerBranded =
        !Deployment::value(QStringLiteral("DealerString1000"), QString()).isEmpty();
    // Blanks around the number are allowed. An empty or unreadable entry gives 0, and a value too
    // large for 16 bits wraps: 65537 becomes 1.
    keys.DealerKeyBase = static_cast<quint16>(
        Deployment::value(QStringLiteral("DealerString1004"), QString()).trimmed().toUInt());
}

} // namespace

// Takes the window's present state but replaces the branding, which ScrambleKeys would read from
// an image the first activation has yet to settle.
TCustomerFileReadInput TCustomerFilesPanel::firstActivationReadInput() const
{
    TCustomerFileReadInput input = customerFileReadInput();
    brandedAsTheDeploymentSays(input.Keys);
    return input;
}

// Works the input out from the settings, the command line and the user's domain instead of the
// window's fields, for a start before those are filled. It has to reach the same values as
// firstActivationReadInput: where they differ, the early read is discarded and started again.
TCustomerFileReadInput TCustomerFilesPanel::readInputAtTheMap() const
{
    TCustomerFileReadInput input;
    input.Folder = TAdditionalSettings::Read(SystemInfo::ProgramFolder()).CustomerFolder;
    input.Today = QDate::currentDate();
    const CommandLineSwitches switches =
        CommandLineSwitches::Parse(m_form.Start().FCommandLineArguments);
    const QString userDomain = UserDomain::Current();
    // A switch counts only when the program was given arguments at all; the same test guards the
    // skip switches below.
    const bool internal =
        UserDomain::IsInternal(userDomain) && !(switches.hasArguments && switches.noInternal);
    const int domainKey = UserDomain::Key(userDomain);
    input.Keys = TScrambleKeys::FromDeployment(CipherKeys::UserKey(SystemInfo::UserName()),
                                               domainKey, internal);
    brandedAsTheDeploymentSays(input.Keys);
    input.ReadInfoColumns = !(switches.hasArguments && switches.skipAllInfoFiles);
    for (size_t k = 1; k <= 9; ++k)
        input.SkipInfoColumn[k] = switches.hasArguments && switches.skipInfoFile[k];
    return input;
}

// Starts one read on a thread of its own and keeps its input beside it. The measure gets one
// thread fewer than the system suggests, between 1 and 4: with 8 it is 4, with 3 it is 2, with 1
// it is still 1.
void TCustomerFilesPanel::startReads(TCustomerFileReadInput input)
{
    m_earlyReads = std::make_unique<TEarlyReads>();
    input.MeasureSearchKeys = true;
    // The font is promised, not given: the files can be read at once, while the measure waits
    // until StartReadingCustomerDataFiles supplies the font.
    input.SearchKeyBoxFont = m_earlyReads->BoxFont.get_future().share();
    // The measure runs on while the window thread goes on with the first activation.
    input.MeasureThreads = std::clamp(QThread::idealThreadCount() - 1, 1, 4);
    // Kept for the comparison with the input wanted later.
    m_earlyReads->Input = input;
    // The async policy forces a real thread; the default could put the work off until the result
    // is asked for. The input is captured by copy because this method returns while the read is
    // running.
    m_earlyReads->Reads =
        std::async(std::launch::async, [input] { return ReadCustomerFiles(input); });
}

void TCustomerFilesPanel::StartReadingCustomerDataFilesAtTheMap()
{
    // A read already under way is left alone, so calling this again does no harm.
    if (!m_earlyReads)
        startReads(readInputAtTheMap());
}

// Confirms or replaces the read started earlier, then gives its measure the font. Without an
// earlier read it starts one itself.
void TCustomerFilesPanel::StartReadingCustomerDataFiles()
{
    const TCustomerFileReadInput input = firstActivationReadInput();
    // An early read based on other values, say another folder, would deliver the wrong files.
    if (m_earlyReads && !m_earlyReads->Input.ReadsAsThoughtOf(input)) {
        // Its measure ends now; the reads end on their own.
        m_earlyReads->BoxFont = std::promise<QFont>();
        // Set aside instead of destroyed, since destroying it would make the window wait for the
        // reads. The move also leaves m_earlyReads empty, so the next step starts a new read.
        m_staleReads = std::move(m_earlyReads);
    }
    if (!m_earlyReads)
        startReads(input);
    // The font the first activation's zoom gives the box: that of the ID fields at the
    // stored zoom, looked at in the store itself: a value read counts as restored, and the
    // close writes what was restored.
    SettingsStore &values = *m_form.Persistence().FSettingsValues;
    const SettingsCatalogue::Entry &zoom = *SettingsCatalogue::Find(u"ZoomFactor");
    const int defaultZoom = zoom.defaultValue.toInt();
    // The stored number is brought into the range allowed for this setting and screen, as a font
    // size worked out from a value out of range would not match the one the window uses.
    const int storedZoom = SettingsRanges::Apply(
        zoom.name, values.Ini().ReadInteger(QString(), zoom.storedName, defaultZoom), defaultZoom,
        values.Screen());
    QFont font = m_form.EditID1->font();
    font.setPointSize(WindowZoom::SizesFor(storedZoom).EditIDFontSize);
    // Remembered because LoadAdditionalSearchKeys tells the box which font the measure was made
    // with; the result counts only if the box really has that font.
    m_searchKeyBoxFont = OwnFont(font);
    // Releases the waiting measure. A promise takes a value once and throws on the second, so this
    // method must not run twice for the same reads.
    m_earlyReads->BoxFont.set_value(m_searchKeyBoxFont);
    m_earlyReads->BoxFontGiven = true;
}

// Uses the early read if it still holds, otherwise reads the files now, and then hands the one
// result to the loading steps in turn.
void TCustomerFilesPanel::ReadCustomerDataFiles()
{
    const TCustomerFileReadInput input = customerFileReadInput();
    std::optional<TCustomerFileReads> early;
    if (m_earlyReads) {
        // Waits if the reads are still running. The result is moved out before the struct is let
        // go.
        early = m_earlyReads->Reads.get();
        m_earlyReads.reset();
    }
    // Letting the outdated reads go waits for their end, so no reader from the start is left
    // running beyond this point.
    m_staleReads.reset();
    // The early result needs all three: it exists, its input equals the present one, and the
    // folder's stamp is still the same. If a file was changed after the early read, the stamps
    // differ and the files are read again on this thread.
    const TCustomerFileReads reads = early && early->Input.ReadsAsThoughtOf(input) &&
                                             early->Stamp == CustomerFileStamp(input.Folder)
                                         ? std::move(*early)
                                         : ReadCustomerFiles(input);

    // First clears what an earlier read left, since the steps below return early when their file
    // is missing and would leave old captions standing.
    ResetCustomerKeyDisplay();
    LoadAdditionalSearchKeys(reads);
    LoadAdditionalMessages(reads);
    if (!m_form.FCustomerData->FSkipAllInfoFiles)
        LoadAdditionalInformationColumns(reads);
    // Comes last because it reads the Shown flags that loading the columns sets.
    ShowAdditionalInfoLabels();
}

void TCustomerFilesPanel::ResetCustomerKeyDisplay()
{
    // Information column k is list column kFirstInfo + k - 1, so column 1 is kFirstInfo itself.
    for (int k = 1; k <= 9; ++k)
        m_form.FProductListModel->SetColumnCaption(ProductListColumns::kFirstInfo + k - 1,
                                                   QString());
    setLegendHeight(m_form.LabelCustNoLegend, m_form.LabelCustNoLegendSmall, 0);
    m_form.Tree().FSearchKeysInTree = false;
}

// Tells each problem once while the panel lives. If A, A and B were collected and A has been told
// before, the message names B alone.
void TCustomerFilesPanel::ShowCustomerFileProblems()
{
    FCustomerFileProblems.removeDuplicates();
    FCustomerFileProblems.removeIf(
        [this](const QString &p) { return FCustomerFileProblemsTold.contains(p); });
    if (FCustomerFileProblems.isEmpty())
        return;
    // Recorded before the message opens, so that a call arriving while it is open does not tell
    // the same problems again.
    FCustomerFileProblemsTold += FCustomerFileProblems;
    MessageDialogs::Show(&m_form, MessageDialogs::Kind::Warning, QStringLiteral("Pardex"),
                         QStringLiteral("These parts of the customer files could not be read; "
                                        "they are left out or have their defaults:\n") +
                             FCustomerFileProblems.join(u'\n'));
    FCustomerFileProblems.clear();
}

namespace {

void showExpiry(QWidget *parent, const std::optional<CustomerFiles::TExpiryNotice> &notice)
{
    // No notice means there is nothing to tell about the file's expiry.
    if (notice)
        MessageDialogs::Show(parent, MessageDialogs::Kind::Information, notice->Title,
                             notice->Text);
}

// A customer file that could not be read is left out; the message says which and why.
void showUnreadable(QWidget *parent, const QString &fileName, const QString &why)
{
    // Folder and name are joined as they are, so the folder has to end with its separator.
    MessageDialogs::Show(parent, MessageDialogs::Kind::Error, QStringLiteral("Pardex"),
                         CustomerFolder + fileName + QStringLiteral(":\n") + why);
}

} // namespace

// Moves the key file's content into the data, the search row, the box and the legend. A missing or
// unreadable file leaves the row as it is, which after the start means hidden.
void TCustomerFilesPanel::LoadAdditionalSearchKeys(const TCustomerFileReads &reads)
{
    // Collected before the failure test, so problems found in a file that failed later are not
    // lost.
    FCustomerFileProblems += reads.SearchKeyProblems;
    if (reads.SearchKeyFailure.Failed) {
        showUnreadable(&m_form, reads.SearchKeyListing.value(0), reads.SearchKeyFailure.Message);
        return;
    }
    const TSearchKeyFile &file = reads.SearchKeys;
    if (!file.Loaded)
        return;
    showExpiry(&m_form, file.Expiry);

    // Must come before the texts below, which read the description back from the data.
    m_form.FCustomerData->SetSearchKeys(file, reads.SearchKeyIndex);
    m_form.PanelAddSearchKey->show();
    m_form.Filters().BtnFilterByAddSearchKey->setToolTip(
        QStringLiteral("Filter by >") + m_form.FCustomerData->FSearchKeyDescription + u'<');
    m_form.Tree().FSearchKeysInTree = file.ShowInTree;
    BtnAdditionalSearchDocumentation->setText(file.Documentation);
    BtnAdditionalSearchDocumentation->setAccessibleName(file.Documentation);
    setBackground(m_form.LabelCustNoLegendSmall, paintColour(file.Color));
    setBackground(m_form.LabelCustNoLegend, paintColour(file.BackColor));
    FSearchKeyColumnWidth1 = file.ColumnWidth1;
    // The second width is stored as a position from the left edge: widths of 80 and 120 give 80
    // and 200.
    FSearchKeyColumnWidth2 = file.ColumnWidth2 + FSearchKeyColumnWidth1;
    if (!file.Documentation.isEmpty()) {
        BtnAdditionalSearchDocumentation->show();
        // The button is cut to its text plus 12 pixels, whatever width the layout would offer.
        BtnAdditionalSearchDocumentation->setFixedWidth(
            BtnAdditionalSearchDocumentation->fontMetrics().horizontalAdvance(file.Documentation) +
            12);
    }

    {
        // Filling the box can change its current entry; with the signals blocked no handler takes
        // that for a choice of the user. The block ends before ResetCustNoBox.
        const QSignalBlocker block(CustNoCB);
        // Passes on the measure with the font it was made for. It may still be running; the box
        // waits for it when it first needs its size.
        CustNoCB->SetKeys(m_form.FCustomerData->SearchKeys(), m_searchKeyBoxFont,
                          reads.WidestSearchKey);
    }
    ResetCustNoBox();
    setLegendHeight(m_form.LabelCustNoLegend, m_form.LabelCustNoLegendSmall, kLegendHeight);
    m_form.LabelCustNoLegend->setText(u' ' + m_form.FCustomerData->FSearchKeyDescription);
    m_form.LabelCustNoLegend->setAccessibleName(m_form.FCustomerData->FSearchKeyDescription);
    for (const QString &partNo : file.TwoLinePartNos)
        m_form.FTables->FTwoLineIdCodeTable.Add(partNo);
    // Has to follow the change of the legend's height, which it adds up.
    LayoutLegendPanel();
}

// Three outcomes are kept apart: a failed read clears the old messages and is told, a file that is
// there but was not loaded clears them quietly, and with no file at all they stay.
void TCustomerFilesPanel::LoadAdditionalMessages(const TCustomerFileReads &reads)
{
    if (reads.MessageFailure.Failed) {
        m_form.FCustomerData->FMessages.clear();
        showUnreadable(&m_form, reads.MessageListing.value(0), reads.MessageFailure.Message);
        return;
    }
    const TMessageFile &file = reads.Messages;
    if (!file.Loaded) {
        if (!reads.MessageListing.isEmpty())
            m_form.FCustomerData->FMessages.clear();
        return;
    }
    showExpiry(&m_form, file.Expiry);
    m_form.FCustomerData->SetMessages(file);
    m_form.Label_Add_Message->show();
}

void TCustomerFilesPanel::LoadAdditionalInformationColumns(const TCustomerFileReads &reads)
{
    for (size_t k = 1; k <= 9; ++k) {
        // A column the read did not cover keeps its state and is not taken for one whose file is
        // missing.
        if (reads.InfoColumnRead[k]) {
            FCustomerFileProblems += reads.InfoColumnProblems[k];
            LoadAdditionalInformation(static_cast<int>(k), reads.InfoColumns[k]);
        }
    }
}

// Applies one column's file to the data, the list and the filters. The column is hidden until a
// loaded file shows it here.
void TCustomerFilesPanel::LoadAdditionalInformation(int k, const TInfoColumnFile &file)
{
    const auto i = static_cast<size_t>(k);
    const int column = ProductListColumns::kFirstInfo + k - 1;
    // A file with an error text counts as found even if it was not loaded, so that its expiry and
    // its error are still told.
    const bool found = file.Loaded || !file.Error.isEmpty();
    if (found)
        showExpiry(&m_form, file.Expiry);
    // Called for a missing file too, so the data does not keep an earlier column.
    m_form.FCustomerData->SetInfoColumn(k, file, QGuiApplication::palette());
    if (!found)
        return;

    if (file.Loaded) {
        m_form.FProductListModel->SetColumnAlignment(column, file.AlignLeft ? Qt::AlignLeft
                                                                            : Qt::AlignRight);
        // Only column 4 can bring alternatives; it shows the two buttons for them where they
        // exist. The parts list window may not have been made yet.
        if (k == 4 && file.ShowAlternatives) {
            if (auto *copy = m_form.findChild<QWidget *>(QStringLiteral("BtnCopyAllMulti")))
                copy->show();
            if (PartListForm) {
                if (auto *alternatives = PartListForm->findChild<QWidget *>(
                        QStringLiteral("BtnPartsListAlternatives")))
                    alternatives->show();
            }
        }

        // The column: its stored width, shown, captioned; its hint grows from column 13's.
        m_form.Persistence().RestoreSetting(QStringLiteral("ColWidth%1").arg(column));
        m_form.ProductList->header()->setSectionHidden(column, false);
        m_form.FProductListModel->SetColumnCaption(column, file.Description);
        const QString lastHint =
            m_form.FProductListModel
                ->headerData(ProductListColumns::kLastInfo, Qt::Horizontal, Qt::ToolTipRole)
                .toString();
        m_form.FProductListModel->SetColumnHint(column, lastHint + file.Description);
        m_form.ProductList->header()->show();

        // Three cases: 0 leaves the filter panel as it is, a positive value shows it, a negative
        // one hides it.
        if (file.ShowFilter != 0)
            m_form.Filters().PanelFilterAddInfo[i]->setVisible(file.ShowFilter > 0);
        m_form.Filters().FilterAddInfoOFF[i]->setToolTip(QStringLiteral("\u2714 Filter by ") +
                                                         file.Description);
        m_form.Filters().FilterAddInfoON[i]->setToolTip(QStringLiteral("\u2716 Filter by ") +
                                                        file.Description);
    }
    // Stands outside the block above, because a loaded column can also have an error: it is then
    // shown and reported.
    if (!file.Error.isEmpty())
        MessageDialogs::Show(&m_form, MessageDialogs::Kind::Warning, QStringLiteral("Confirm"),
                             QStringLiteral("Point Overflow in AdditionalInformation%1.TXT\n\n%2")
                                 .arg(k)
                                 .arg(file.Error));
}

void TCustomerFilesPanel::ShowAdditionalInfoLabels()
{
    // Goes through the nine labels and not just the loaded columns, so the label of a column no
    // longer shown disappears.
    for (size_t k = 1; k <= 9; ++k)
        m_form.Detail().Label_Add_Info[k]->setVisible(m_form.FCustomerData->FInfoColumns[k].Shown);
}

// Reads the first file of the listing and ignores further ones. No file, a name that is not a file
// and a failing read all give an empty list, without a message.
QStringList TCustomerFilesPanel::LoadCustomerNumbers() const
{
    const QStringList listing =
        CustomerFiles::ListDataFolderFiles(CustomerFolder, QStringLiteral("Customers*.txt"));
    if (listing.isEmpty())
        return {};
    const QString path = CustomerFolder + listing.first();
    if (!QFileInfo(path).isFile())
        return {};
    try {
        return TTextLinesFile::Load(path).Lines;
    } catch (const Exception &) {
        return {};
    }
}

// --- what the rebuild of the rows reads ------------------------------------------------------

TCustomerRowSources::TInput TCustomerFilesPanel::CustomerRowInput() const
{
    TCustomerRowSources::TInput in;
    in.Folder = CustomerFolder;
    in.Keys = ScrambleKeys();
    // The check boxes count from 0 and the groups from 1: group 1 is CB900x[0]. While the settings
    // window does not exist, no group is marked as shown.
    for (size_t g = 1; g <= 9; ++g)
        in.GroupShown[g] = Settings && Settings->CB900x[g - 1]->isChecked();
    return in;
}

// Takes over what the rebuild read, in parts: filter buttons, additional products with their
// legends, and the customer's tree nodes. It works on copies, so the part numbers and lines
// cleared below remain in the sources.
void TCustomerFilesPanel::ApplyCustomerRowSources(const TCustomerRowSources &sources)
{
    // Filter buttons: shown while their file exists.
    FProductFilters = sources.Filters;
    for (size_t k = 1; k <= 9; ++k) {
        QToolButton *b = m_form.BtnFilterProductList[k];
        const TProductFilter &f = FProductFilters[k];
        b->setVisible(f.Visible);
        // A hidden button keeps its old texts and colours; they are set again when its file is
        // back.
        if (!f.Visible)
            continue;
        b->setText(f.DescriptionShort);
        b->setAccessibleName(f.DescriptionShort);
        b->setToolTip(f.Hint);
        b->setProperty("AltRender", f.ShowInTree);
        b->setProperty("HelpKeyword", f.DescriptionLong);
        const QColor font = paintColour(f.Color);
        const QColor back = paintColour(f.ColorBack);
        QPalette p = b->palette();
        p.setColor(QPalette::ButtonText, font);
        p.setColor(QPalette::Button, back);
        b->setPalette(p);
        // The colours go in as #rrggbb, which carries no transparency. A checked button is told by
        // its inset border in the text colour, since its fill stays the same.
        b->setStyleSheet(QStringLiteral("QToolButton { color: %1; background-color: %2; border: "
                                        "1px outset %2; padding: 0px 1px; }"
                                        "QToolButton:checked { border: 1px inset %1; }")
                             .arg(font.name(), back.name()));
    }
    // Filter 9 has a label besides its button. This follows the loop because the label borrows the
    // hint that the loop gives button 9.
    if (auto *filter9 = m_form.findChild<QWidget *>(QStringLiteral("LnkLabelFilter9"))) {
        const TProductFilter &f = FProductFilters[9];
        if (auto *label = qobject_cast<QLabel *>(filter9))
            label->setText(f.DescriptionShort + u' ' + f.DescriptionLong + u' ');
        filter9->setToolTip(f.ShowDescriptionOnImage ? m_form.BtnFilterProductList[9]->toolTip()
                                                     : QString());
        filter9->setProperty("ShowHint", f.ShowDescriptionOnImage);
        filter9->setProperty("Link", f.Link);
    }
    // The panel keeps the filters for their captions and colours; the part number lists can be
    // long and are dropped from its copy.
    for (TProductFilter &f : FProductFilters)
        f.PartNumbers.Clear();

    // Additional products: their groups' descriptions and colours, and the legends.
    FAdditionalProductsFile = sources.AdditionalProducts;
    // Only the head data, such as descriptions and colours, is used from here on.
    FAdditionalProductsFile.Lines.clear();
    const TAdditionalProducts &p = FAdditionalProductsFile;
    FAddProductsProtected = p.Loaded && p.Protected();
    // Without a loaded file the groups get empty descriptions and invalid colours, so nothing of
    // an earlier file remains.
    for (size_t g = 1; g <= 9; ++g) {
        FAdditionalProductsDescription[g] = p.Loaded ? p.Description[g] : QString();
        FAdditionalProductsFontColor[g] = p.Loaded ? paintColour(p.ColorFont[g]) : QColor();
        FAdditionalProductsBackColor[g] = p.Loaded ? paintColour(p.ColorBack[g]) : QColor();
    }
    for (int n = 1; n <= 10; ++n) {
        // A loaded file shows the legend lines of its ten groups, even of one without a
        // description; without a file all ten collapse to height 0.
        if (p.Loaded)
            SetAdditionalProductsLegend(n);
        else
            setLegendHeight(LabelAddProductLegend[static_cast<size_t>(n)],
                            LabelAddProductLegendSmall[static_cast<size_t>(n)], 0);
    }

    m_form.Tree().FAdditionalProductsInTree = p.Loaded && p.ShowInTree;

    // The customer's branches, for the next build of the product tree.
    FCustomerTreeNodes = sources.TreeNodes;
    // The tree gets the lines and captions; the part numbers are not needed for it here.
    FCustomerTreeNodes.PartNumbers.clear();
    m_form.Tree().FAdditionalTreeNodesLoaded = FCustomerTreeNodes.Loaded;
    m_form.Tree().FAdditionalTreeNodeLines = FCustomerTreeNodes.Lines;
    m_form.Tree().FAdditionalTreeNodeCaptions = FCustomerTreeNodes.Captions;
    // Without a loaded file the tree falls back to its own default colour.
    m_form.Tree().FAdditionalTreeNodeColor = FCustomerTreeNodes.Loaded
                                                 ? paintColour(FCustomerTreeNodes.Color)
                                                 : ProductTreeColors::CustomerNodeDefault;
    // Only collected here; ShowCustomerFileProblems tells them later and filters out repeats.
    FCustomerFileProblems += sources.Problems;
    // Last, as the panel's height depends on the legend heights set above.
    LayoutLegendPanel();
}

void TCustomerFilesPanel::SetAdditionalProductsLegend(int n)
{
    const auto i = static_cast<size_t>(n);
    QLabel *label = LabelAddProductLegend[i];
    QLabel *square = LabelAddProductLegendSmall[i];
    setLegendHeight(label, square, kLegendHeight);
    // The leading blank keeps the text off the colour square; the accessible name goes without it.
    label->setText(u' ' + FAdditionalProductsFile.Description[i]);
    label->setAccessibleName(FAdditionalProductsFile.Description[i]);
    setBackground(label, paintColour(FAdditionalProductsFile.ColorFont[i]));
    setBackground(square, paintColour(FAdditionalProductsFile.ColorBack[i]));
}

// Has to be called after each change of a legend's height, because the panel's own height is fixed
// and does not follow its lines.
void TCustomerFilesPanel::LayoutLegendPanel()
{
    // setFixedHeight also sets the maximum height, so this reads the height given to a line even
    // before the layout has run. With the customer line and three groups at 22 the sum is 22 + 111
    // + 66 = 199, plus the line of the outdated products.
    int height = m_form.LabelCustNoLegend->maximumHeight() + kLegendPanelBase +
                 m_form.LabelOutdatedProductLegend->maximumHeight();
    for (size_t n = 1; n <= 10; ++n)
        height += LabelAddProductLegend[n]->maximumHeight();
    m_form.PanelHintColorCodes->setFixedHeight(height);
}

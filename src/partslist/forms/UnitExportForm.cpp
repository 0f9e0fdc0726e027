/*
 * Builds the export options dialog in code and keeps its check boxes consistent with one another;
 * the export itself is left to the caller, who learns from the dialog's result which button ended
 * it. The constructor creates the widgets first and connects the rules last, because the rules
 * reach across both halves of the dialog. User clicks run small rule methods that read the boxes
 * and set others, so the widgets themselves hold the state. CheckForSelection derives the overall
 * box from the pictures, columns and links, while SetAllCombosTo works the other way and pushes
 * that box's state down to the options.
 */
#include "partslist/forms/UnitExportForm.h"

#include "core/forms/ActionIcons.h"
#include "platform/TColor.h"
#include "platform/forms/EventHook.h"
#include "platform/forms/NamedWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyleOptionViewItem>
#include <QVBoxLayout>
#include <functional>

namespace {

// One entry of the link language table; its index ties the shown text to the path.
struct LinkLanguage
{
    // UTF-8, shown to the user. The leading code is not unique (EN, for example, stands twice), so
    // the text alone does not select a language.
    const char *text;
    // Country first, then language, in plain ASCII: "gb/en" and "us/en" share the language and
    // differ in the country.
    const char *path;
};

// The order matters: the additional-language combos and the hidden path list are both filled by
// this index. A new entry shifts the later ones, so anything that keeps an index must move with
// it, and kLinkLanguages must match the number of entries.
const LinkLanguage kLanguages[TExportForm::kLinkLanguages] = {
    {"BG \u2013 \u0431\u044a\u043b\u0433\u0430\u0440\u0438\u043d", "bg/bg"},
    {"CS \u2013 Ce\u0161tina", "cz/cs"},
    {"DE \u2013 Deutsch", "de/de"},
    {"EN \u2013 English GB", "gb/en"},
    {"EN \u2013 English US", "us/en"},
    {"ES \u2013 Espa\u00f1ol", "es/es"},
    {"FR \u2013 Fran\u00e7ais", "fr/fr"},
    {"HR \u2013 Hrvatski", "hr/hr"},
    {"HU \u2013 Magyar", "hu/hu"},
    {"IT \u2013 Italiano", "it/it"},
    {"JP \u2013 \u65e5\u672c\u8a9e", "jp/ja"},
    {"KO \u2013 \ud55c\uad6d\uc5b4", "kr/ko"},
    {"LT \u2013 Lietuvi\u0161kai", "lt/lt"},
    {"LV \u2013 Latvie\u0161u", "lv/lv"},
    {"NL \u2013 Nederlands", "nl/nl"},
    {"PL \u2013 Polski", "pl/pl"},
    {"PT \u2013 Portugu\u00eas", "pt/pt"},
    {"RO \u2013 Rom\u00e2n\u00e3", "ro/ro"},
    {"RU \u2013 \u0420\u0443\u0441\u0441\u043a\u0438\u0439", "ru/ru"},
    {"SK \u2013 Slovensky", "sk/sk"},
    {"SL \u2013 Sloven\u0161\u010dina", "si/sl"},
    {"TR \u2013 T\u00fcrk\u00e7e", "tr/tr"},
    {"ZH \u2013 \u7b80\u4f53\u4e2d\u6587 CN", "cn/zh"},
    {"ZH \u2013 \u7e41\u9ad4\u4e2d\u6587 TW", "tw/zh"},
};

// The places of the column list that "all" looks at.
constexpr int kAllColumnPlaces = 12;

// A check list as wide as its longest entry, which the main window sets after the dialog
// was made.
class CheckList : public QListWidget
{
public:
    // The layout asks for a new minimum width when entries are added or changed, as updateGeometry
    // tells it that the old hint is out of date. Without that the list would keep the width it had
    // while still empty.
    explicit CheckList(QWidget *parent) : QListWidget(parent)
    {
        // Nothing can be scrolled sideways, so the width from minimumSizeHint has to fit the
        // longest entry.
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        connect(model(), &QAbstractItemModel::rowsInserted, this, [this] { updateGeometry(); });
        connect(model(), &QAbstractItemModel::dataChanged, this, [this] { updateGeometry(); });
    }
    QSize minimumSizeHint() const override
    {
        // Room for the vertical scroll bar is reserved even while it is hidden, so that its
        // appearance does not cover the ends of the entries.
        const int content = sizeHintForColumn(0) + 2 * frameWidth() +
                            style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        // The 0 leaves the height at the list's ordinary minimum; the content can raise just the
        // width.
        return QListWidget::minimumSizeHint().expandedTo(QSize(content, 0));
    }
};

// A check list whose entries can also be toggled by a press on their text; a press on the
// check box itself is left to the list.
class TextTogglingList : public CheckList
{
public:
    // The toggle is called with the row of the pressed entry and must be callable, as it is not
    // tested before use.
    TextTogglingList(std::function<void(int)> toggle, QWidget *parent)
        : CheckList(parent), m_toggle(std::move(toggle))
    {
    }

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        // A press on the check box must not toggle here as well: the list changes the box itself,
        // and the two changes would cancel out. The toggle comes before the base class handles the
        // press, which still selects the entry.
        if (event->button() == Qt::LeftButton) {
            const QPoint at = event->position().toPoint();
            if (QListWidgetItem *item = itemAt(at); item && !onCheckBox(item, at))
                m_toggle(row(item));
        }
        QListWidget::mousePressEvent(event);
    }

private:
    // The check box area: from the entry's leading edge to the end of its check box.
    bool onCheckBox(QListWidgetItem *item, const QPoint &at) const
    {
        QStyleOptionViewItem option;
        // This fills the option for the view as a whole, not for one entry. The entry's rectangle
        // and the check box feature are therefore added by hand; without the feature the style
        // would lay out no check box.
        initViewItemOption(&option);
        option.rect = visualItemRect(item);
        option.features |= QStyleOptionViewItem::HasCheckIndicator;
        const QRect box =
            style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, this);
        // Just the horizontal position counts, so a press above or below the box but within its
        // width is also left to the list. In a right-to-left layout the box stands at the right
        // edge, hence the reversed test.
        return isRightToLeft() ? at.x() >= box.left() : at.x() <= box.right();
    }

    std::function<void(int)> m_toggle;
};

// Makes a small clickable colour swatch. It has no text, so the background is all it shows.
QLabel *colourLabel(QWidget *parent, const char *name, std::uint32_t colour,
                    std::function<void()> click)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    OnLeftPress(label, std::move(click));
    label->setFixedSize(14, 14);
    // A label does not paint its own background by default; without this the palette colour set
    // below would not be seen.
    label->setAutoFillBackground(true);
    QPalette p = label->palette();
    p.setColor(QPalette::Window, ColorFromTColor(colour));
    label->setPalette(p);
    label->setAccessibleName(QStringLiteral("Colors"));
    return label;
}

// Makes a label showing a glyph as a picture. The click is optional: with an empty function no
// handler is attached, as for ImageQRCode and Image1.
QLabel *imageLabel(QWidget *parent, const char *name, const QString &glyph,
                   const QString &accessible, std::function<void()> click = {})
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    if (click)
        OnLeftPress(label, std::move(click));
    label->setPixmap(ActionIcons::Tile(glyph).pixmap(20, 20));
    label->setAccessibleName(accessible);
    return label;
}

// A partially checked entry counts as not checked.
bool isChecked(const QListWidgetItem *item)
{
    return item->checkState() == Qt::Checked;
}

} // namespace

// An index outside the table, such as the -1 of a combo without a choice, gives an empty string.
// The text ends in a tab: index 3 gives "EN – English GB" followed by the tab.
QString TExportForm::LinkLanguageText(int index)
{
    if (index < 0 || index >= kLinkLanguages)
        return QString();
    return QString::fromUtf8(kLanguages[index].text) + u'\t';
}

// Takes the same index as LinkLanguageText: 2 gives "de/de". Outside the table the result is
// empty.
QString TExportForm::LinkLanguagePath(int index)
{
    if (index < 0 || index >= kLinkLanguages)
        return QString();
    return QString::fromLatin1(kLanguages[index].path);
}

// --- building ------------------------------------------------------------------------------

TExportForm::TExportForm(QWidget *parent) : QDialog(parent, Qt::Dialog)
{
    setObjectName(QStringLiteral("ExportForm"));
    setAccessibleName(QStringLiteral("Export"));
    auto *root = new QHBoxLayout(this);
    CreateOptions(root);
    CreatePartsListGroup(root);
    // Has to follow both builders, since it connects widgets that they create.
    ConnectRules();
    resize(604, 653);
}

void TExportForm::CreateOptions(QHBoxLayout *root)
{
    // Creates a named check box. With a null layout the box is made but not placed, for boxes that
    // go beside a picture later. Without a caption the object name serves as the accessible name.
    const auto box = [this](QBoxLayout *to, const char *name, const QString &caption = {}) {
        auto *b = NewNamed<QCheckBox>(this, name);
        b->setText(caption);
        b->setAccessibleName(caption.isEmpty() ? QString::fromLatin1(name) : caption);
        if (to)
            to->addWidget(b);
        return b;
    };
    // Puts two widgets side by side; the stretch at the end keeps them together at the leading
    // edge.
    const auto beside = [](QBoxLayout *to, QWidget *a, QWidget *b) {
        auto *row = new QHBoxLayout;
        row->addWidget(a);
        row->addWidget(b);
        row->addStretch(1);
        to->addLayout(row);
    };

    auto *options = new QVBoxLayout;
    root->addLayout(options, 1);
    CheckBoxAllChecked = box(options, "CheckBoxAllChecked");
    auto *columns = new QHBoxLayout;
    options->addLayout(columns, 1);
    auto *left = new QVBoxLayout;
    auto *right = new QVBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);

    // The pictures and the columns.
    CB_Photo_BIG = box(left, "CB_Photo_BIG");
    CB_Photo_SMALL = box(left, "CB_Photo_SMALL");
    CB_Symbol = box(left, "CB_Symbol");
    CB_AsLinks = box(nullptr, "CB_AsLinks");
    CB_AsLinks->setAccessibleName(QStringLiteral("as Link"));
    ImageAsLink = imageLabel(this, "ImageAsLink", QStringLiteral("\u2197"),
                             QStringLiteral("as Link"), [this] { ImageAsLinkClick(); });
    beside(left, CB_AsLinks, ImageAsLink);
    auto *columnList = new QHBoxLayout;
    left->addLayout(columnList, 1);
    CBExport = new CheckList(this);
    CBExport->setObjectName(QStringLiteral("CBExport"));
    CBExport->setAccessibleName(QStringLiteral("Columns"));
    columnList->addWidget(CBExport, 1);
    auto *moves = new QVBoxLayout;
    columnList->addLayout(moves);
    ButtonUp = NewNamed<QPushButton>(this, "ButtonUp");
    ButtonDown = NewNamed<QPushButton>(this, "ButtonDown");
    ButtonUp->setIcon(ActionIcons::Tile(QStringLiteral("\u25B2")));
    ButtonDown->setIcon(ActionIcons::Tile(QStringLiteral("\u25BC")));
    ButtonUp->setAccessibleName(QStringLiteral("Up"));
    ButtonDown->setAccessibleName(QStringLiteral("Down"));
    for (QPushButton *b : {ButtonUp, ButtonDown}) {
        // Both stay disabled until the column list is used, see CBExportClick.
        b->setEnabled(false);
        moves->addWidget(b);
    }
    moves->addStretch(1);
    CB_QuickData = box(left, "CB_QuickData");
    CB_QuickData_SingleCell = box(left, "CB_QuickData_SingleCell");
    CBQRCodeTypeWanted = box(left, "CBQRCodeTypeWanted");
    CBQRCodePartNoWanted = box(left, "CBQRCodePartNoWanted");
    CBMultiLine = box(left, "CBMultiLine", QStringLiteral("Multi Line Text"));

    // The links and their languages.
    CB_AllLinks = box(right, "CB_AllLinks");
    CBExportLinks = new TextTogglingList([this](int row) { ToggleLinkItem(row); }, this);
    CBExportLinks->setObjectName(QStringLiteral("CBExportLinks"));
    CBExportLinks->setAccessibleName(QStringLiteral("Links"));
    right->addWidget(CBExportLinks, 1);
    CBQRCodeLinksWanted = box(nullptr, "CBQRCodeLinksWanted");
    ImageQRCode =
        imageLabel(this, "ImageQRCode", QStringLiteral("\u25A6"), QStringLiteral("QR-Code"));
    beside(right, CBQRCodeLinksWanted, ImageQRCode);
    LabelAddLangauge = NewNamed<QLabel>(this, "LabelAddLangauge");
    right->addWidget(LabelAddLangauge);
    auto *languages = new QGridLayout;
    right->addLayout(languages);
    QStringList items;
    for (int i = 0; i < kLinkLanguages; ++i)
        items.append(LinkLanguageText(i));
    // The numbering runs from 1 to 4, as in the object names, while the grid rows start at 0:
    // language 1 lies in row 0.
    for (int i = 1; i <= 4; ++i) {
        const QByteArray check = "CBAddLinkLanguage" + QByteArray::number(i);
        const QByteArray list = "AddLinkLanguage" + QByteArray::number(i);
        CBAddLinkLanguage[i] = NewNamed<QCheckBox>(this, check.constData());
        AddLinkLanguage[i] = NewNamed<QComboBox>(this, list.constData());
        const QString name = QStringLiteral("Additional language %1").arg(i);
        CBAddLinkLanguage[i]->setAccessibleName(name);
        AddLinkLanguage[i]->setAccessibleName(name);
        AddLinkLanguage[i]->addItems(items);
        // Matches the unticked box beside it; CBAddLinkLanguageClick keeps the two in step from
        // here on.
        AddLinkLanguage[i]->setEnabled(false);
        languages->addWidget(CBAddLinkLanguage[i], i - 1, 0);
        languages->addWidget(AddLinkLanguage[i], i - 1, 1);
    }
    languages->setColumnStretch(1, 1);
    // Never laid out and hidden at once: it holds the paths in the order of the combos' entries,
    // so a combo's index finds its path here.
    LB_LangQuobel = NewNamed<QListWidget>(this, "LB_LangQuobel");
    for (int i = 0; i < kLinkLanguages; ++i)
        LB_LangQuobel->addItem(LinkLanguagePath(i));
    LB_LangQuobel->hide();

    // The table.
    CBTypeLink = box(nullptr, "CBTypeLink");
    Image1 = imageLabel(this, "Image1", QStringLiteral("X"), QStringLiteral("Excel"));
    beside(right, CBTypeLink, Image1);
    CBWithTableHeader = box(right, "CBWithTableHeader");
    CBWithLineNumbers = box(right, "CBWithLineNumbers");
    CB_ColourCodes = box(nullptr, "CB_ColourCodes", QStringLiteral("  Colors"));
    // The three swatches share one handler, so a press on any of them toggles CB_ColourCodes.
    Label13 = colourLabel(this, "Label13", 0xDC9100, [this] { Label13Click(); });
    Label1 = colourLabel(this, "Label1", 0x0096FF, [this] { Label13Click(); });
    LabelOutdatedProductLegendSmall =
        colourLabel(this, "LabelOutdatedProductLegendSmall", 0x0000FF, [this] { Label13Click(); });
    auto *colours = new QHBoxLayout;
    colours->addWidget(CB_ColourCodes);
    for (QLabel *l : {Label13, Label1, LabelOutdatedProductLegendSmall})
        colours->addWidget(l);
    colours->addStretch(1);
    right->addLayout(colours);
    CBSelItemsOnly = box(right, "CBSelItemsOnly");
    CBBasketLink = box(right, "CBBasketLink");

    // The buttons.
    m_buttons = new QHBoxLayout;
    options->addLayout(m_buttons);
    ButtonWord = NewNamed<QPushButton>(this, "ButtonWord");
    ButtonOutlook = NewNamed<QPushButton>(this, "ButtonOutlook");
    ButtonExportOK = NewNamed<QPushButton>(this, "ButtonExportOK");
    ButtonWord->setText(QStringLiteral("Word"));
    ButtonOutlook->setText(QStringLiteral("Outlook"));
    ButtonExportOK->setText(QStringLiteral("OK"));
    ButtonExportOK->setDefault(true);
    m_buttons->addStretch(1);
    m_buttons->addWidget(ButtonWord);
    m_buttons->addWidget(ButtonOutlook);
    m_buttons->addWidget(ButtonExportOK);
    // Must stay the last item of the row: SetOkButtonCentred finds it by position. With stretch 0
    // here and 1 in front, the buttons sit at the trailing edge.
    m_buttons->addStretch(0);
    // Each button closes the dialog through done with its own result code, which is how the caller
    // tells Word, Outlook and OK apart.
    connect(ButtonWord, &QPushButton::clicked, this, [this] { done(kResultWord); });
    connect(ButtonOutlook, &QPushButton::clicked, this, [this] { done(kResultOutlook); });
    connect(ButtonExportOK, &QPushButton::clicked, this, [this] { done(kResultCopy); });
}

// Builds the group with the ten parts lists and the choices for joining them. The boxes are stored
// at places 1 to 10, which the loops over CBPartslist rely on.
void TExportForm::CreatePartsListGroup(QHBoxLayout *root)
{
    GroupBoxSelAll4Export = NewNamed<QGroupBox>(this, "GroupBoxSelAll4Export");
    root->addWidget(GroupBoxSelAll4Export);
    auto *lists = new QVBoxLayout(GroupBoxSelAll4Export);
    const auto box = [this, lists](const QByteArray &name) {
        auto *b = NewNamed<QCheckBox>(GroupBoxSelAll4Export, name.constData());
        b->setAccessibleName(QString::fromLatin1(name));
        lists->addWidget(b);
        return b;
    };
    for (int i = 1; i <= 10; ++i)
        CBPartslist[static_cast<size_t>(i)] = box("CBPartslist" + QByteArray::number(i));
    lists->addSpacing(8);
    CheckBoxSelectAll = box("CheckBoxSelectAll");
    CheckBoxAllInOneTab = box("CheckBoxAllInOneTab");
    LabelPartsListNames = NewNamed<QLabel>(GroupBoxSelAll4Export, "LabelPartsListNames");
    lists->addWidget(LabelPartsListNames);
    In_Column = box("In_Column");
    In_Row = box("In_Row");
    lists->addStretch(1);
    CheckBoxAllInOneTab->setEnabled(false);
    // Comes last because it reads the enabled state set just above and changes the visibility of
    // three widgets created before it.
    ShowNamePositions();
}

// The rules hang on clicked, which a user's click sends but setChecked and toggle do not. A rule
// can therefore set other boxes without starting their rules and running in circles; where a
// follow-up is needed, the rule calls it directly.
void TExportForm::ConnectRules()
{
    const auto onClick = [this](QAbstractButton *b, void (TExportForm::*rule)()) {
        connect(b, &QAbstractButton::clicked, this, [this, rule] { (this->*rule)(); });
    };
    onClick(CheckBoxAllChecked, &TExportForm::CheckBoxAllCheckedClick);
    for (QAbstractButton *b : {CB_Photo_BIG, CB_Photo_SMALL, CB_Symbol})
        onClick(b, &TExportForm::Anything_Clicked);
    onClick(ButtonUp, &TExportForm::ButtonUpClick);
    onClick(ButtonDown, &TExportForm::ButtonDownClick);
    onClick(CB_AllLinks, &TExportForm::CB_AllLinksClick);
    for (int i = 1; i <= 4; ++i)
        onClick(CBAddLinkLanguage[i], &TExportForm::CBAddLinkLanguageClick);
    onClick(CB_QuickData, &TExportForm::CB_QuickDataClick);
    onClick(CB_QuickData_SingleCell, &TExportForm::CB_QuickData_SingleCellClick);
    for (int i = 1; i <= 10; ++i)
        onClick(CBPartslist[static_cast<size_t>(i)], &TExportForm::CBPartslistClick);
    onClick(CheckBoxSelectAll, &TExportForm::CheckBoxSelectAllClick);
    for (QAbstractButton *b : {CheckBoxAllInOneTab, In_Column, In_Row})
        onClick(b, &TExportForm::CheckBoxAllInOneTabClick);

    // A click in either list: the moves are offered once the column list was used.
    connect(CBExport, &QListWidget::itemPressed, this, [this] { CBExportClick(); });
    // Covers moving through the list with the keyboard. The focus test keeps a change made by
    // code, such as filling the list, from enabling the move buttons.
    connect(CBExport, &QListWidget::currentRowChanged, this, [this] {
        if (CBExport->hasFocus())
            CBExportClick();
    });
    // Ticking an entry with the mouse, the keyboard or setCheckState ends up here, so the overall
    // box follows changes that come without a button click.
    for (QListWidget *list : {CBExport, CBExportLinks})
        connect(list, &QListWidget::itemChanged, this, [this] { CheckForSelection(); });
}

// Changes the width and keeps the height. The layout is activated first so that the minimum takes
// in texts and entries set since; if 400 is asked for and the contents need 520, the dialog
// becomes 520 wide.
void TExportForm::SetClientWidth(int width)
{
    layout()->activate();
    resize(qMax(width, minimumSizeHint().width()), height());
}

void TExportForm::KeepAbove(const QWidget *window)
{
    // The flag is read from the top-level window, so any widget inside it may be passed, but not
    // null.
    const bool onTop = window->window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    // Changing a window flag hides a visible window in Qt. The flag is touched just when it
    // differs, and the call belongs before the dialog is shown.
    if (windowFlags().testFlag(Qt::WindowStaysOnTopHint) != onTop)
        setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
}

void TExportForm::SetOkButtonCentred(bool centred)
{
    // The last stretch equals the first (1 and 1) when centred, so the spare width is split evenly
    // around the buttons; with 0 it all goes in front of them.
    m_buttons->setStretch(m_buttons->count() - 1, centred ? 1 : 0);
}

void TExportForm::showEvent(QShowEvent *event)
{
    // Entries and ticks may be set between construction and showing, so the overall box is worked
    // out again on each show.
    QDialog::showEvent(event);
    FormShow();
}

// --- rules ---------------------------------------------------------------------------------

void TExportForm::FormShow()
{
    CheckForSelection();
}

// Ticks the overall box when CB_Symbol, CB_Photo_SMALL, the first twelve columns and all the links
// are ticked. CB_Photo_BIG and the remaining options do not count.
void TExportForm::CheckForSelection()
{
    bool all = CB_Symbol->isChecked() && CB_Photo_SMALL->isChecked();
    // A missing place counts as not ticked: with eleven columns, place 11 fails the count test and
    // the result is false. Columns from the thirteenth on are not looked at.
    for (int i = 0; all && i < kAllColumnPlaces; ++i)
        all = i < CBExport->count() && isChecked(CBExport->item(i));
    // Unlike the columns, an empty link list does not stand in the way.
    for (int i = 0; all && i < CBExportLinks->count(); ++i)
        all = isChecked(CBExportLinks->item(i));
    SetCheckBox(CheckBoxAllChecked, all);
}

// Sets a box without its signals, so nothing listening to toggled reacts. The blocker ends with
// the method and restores the earlier state.
void TExportForm::SetCheckBox(QAbstractButton *box, bool state)
{
    const QSignalBlocker quiet(box);
    box->setChecked(state);
}

// Gives the options listed here and the entries of both lists one state. Boxes not listed, such as
// CB_AsLinks, CBSelItemsOnly and the additional languages, keep theirs.
void TExportForm::SetAllCombosTo(bool state)
{
    for (QAbstractButton *b : std::initializer_list<QAbstractButton *>{
             CB_Photo_BIG, CB_Symbol, CB_Photo_SMALL, CBQRCodeLinksWanted, CBQRCodeTypeWanted,
             CBQRCodePartNoWanted, CB_QuickData, CBTypeLink, CBWithTableHeader, CBBasketLink,
             CBWithLineNumbers, CB_ColourCodes, CB_AllLinks, CBMultiLine})
        SetCheckBox(b, state);
    const Qt::CheckState check = state ? Qt::Checked : Qt::Unchecked;
    for (QListWidget *list : {CBExport, CBExportLinks}) {
        // Without this each changed entry would run CheckForSelection on a half-changed list. The
        // blocker mutes the list widget but not its model, so the view still repaints.
        const QSignalBlocker quiet(list);
        for (int i = 0; i < list->count(); ++i)
            list->item(i)->setCheckState(check);
    }
}

void TExportForm::CheckBoxAllCheckedClick()
{
    SetAllCombosTo(CheckBoxAllChecked->isChecked());
}

void TExportForm::CBExportClick()
{
    ButtonUp->setEnabled(true);
    ButtonDown->setEnabled(true);
    CheckForSelection();
}

// The row of the selected column, or -1 when nothing is selected, which both move methods rely on.
int TExportForm::SelectedColumn() const
{
    const QList<QListWidgetItem *> selected = CBExport->selectedItems();
    return selected.isEmpty() ? -1 : CBExport->row(selected.first());
}

// Moves the same item object, so its text and tick go along. takeItem hands over ownership and
// insertItem gives it back. The target counts after the removal: from 3 to 4, the old row 4 slips
// to 3 and the item lands behind it.
void TExportForm::MoveColumn(int from, int to)
{
    QListWidgetItem *item = CBExport->takeItem(from);
    CBExport->insertItem(to, item);
    // The moved column stays current and selected, so pressing the button again moves it further.
    CBExport->setCurrentItem(item);
    item->setSelected(true);
}

void TExportForm::ButtonUpClick()
{
    const int at = SelectedColumn();
    // Rules out both -1 for no selection and 0 for the top row.
    if (at > 0)
        MoveColumn(at, at - 1);
}

void TExportForm::ButtonDownClick()
{
    const int at = SelectedColumn();
    // The last row stays put: with twelve columns, row 11 is not below 11.
    if (at >= 0 && at < CBExport->count() - 1)
        MoveColumn(at, at + 1);
}

void TExportForm::Anything_Clicked()
{
    CheckForSelection();
}

void TExportForm::ToggleLinkItem(int row)
{
    QListWidgetItem *item = CBExportLinks->item(row);
    // Reached from a press on the text, before the list itself looks at the entry, so disabled
    // entries have to be refused here. The item is null for a row outside the list.
    if (!item || !item->flags().testFlag(Qt::ItemIsEnabled))
        return;
    switch (item->checkState()) {
    case Qt::Unchecked:
        // A list that allows grayed entries would gray it first; this one does not.
        item->setCheckState(Qt::Checked);
        break;
    case Qt::Checked:
        item->setCheckState(Qt::Unchecked);
        break;
    case Qt::PartiallyChecked:
        item->setCheckState(Qt::Checked);
        break;
    }
}

void TExportForm::CB_AllLinksClick()
{
    const Qt::CheckState state = CB_AllLinks->isChecked() ? Qt::Checked : Qt::Unchecked;
    // The list's signals are left on here, so every entry that really changes runs
    // CheckForSelection and the overall box follows.
    for (int i = 0; i < CBExportLinks->count(); ++i)
        CBExportLinks->item(i)->setCheckState(state);
}

void TExportForm::CBAddLinkLanguageClick()
{
    // Sets all four pairs from their boxes, so it does not matter which one was clicked.
    for (int i = 1; i <= 4; ++i)
        AddLinkLanguage[i]->setEnabled(CBAddLinkLanguage[i]->isChecked());
}

// Quick data excludes both the single-cell form and the joined table; ticking it clears those two,
// while unticking it changes nothing else.
void TExportForm::CB_QuickDataClick()
{
    if (!CB_QuickData->isChecked())
        return;
    CB_QuickData_SingleCell->setChecked(false);
    CheckBoxAllInOneTab->setChecked(false);
}

// The opposite direction of CB_QuickDataClick: ticking this one clears CB_QuickData.
void TExportForm::CB_QuickData_SingleCellClick()
{
    if (CB_QuickData_SingleCell->isChecked())
        CB_QuickData->setChecked(false);
}

void TExportForm::ImageAsLinkClick()
{
    CB_AsLinks->toggle();
}

void TExportForm::Label13Click()
{
    CB_ColourCodes->toggle();
}

// Joining needs at least two lists: with one ticked the joining box is disabled, with two it is
// offered. The joining rule is then called directly, since it also shows or hides the name
// positions.
void TExportForm::CBPartslistClick()
{
    int ticked = 0;
    for (int i = 1; i <= 10; ++i)
        ticked += CBPartslist[static_cast<size_t>(i)]->isChecked() ? 1 : 0;
    CheckBoxAllInOneTab->setEnabled(ticked >= 2);
    CheckBoxAllInOneTabClick();
}

void TExportForm::CheckBoxAllInOneTabClick()
{
    // A chosen name position implies joining, so CheckBoxAllInOneTab cannot be unticked while
    // In_Column or In_Row is ticked. The order matters: clicking In_Row with CB_QuickData ticked
    // first ticks the joining box, and the next test then clears CB_QuickData.
    if (In_Column->isChecked() || In_Row->isChecked())
        CheckBoxAllInOneTab->setChecked(true);
    if (CheckBoxAllInOneTab->isChecked())
        CB_QuickData->setChecked(false);
    ShowNamePositions();
}

void TExportForm::ShowNamePositions()
{
    // Being enabled decides, not being ticked: the positions appear as soon as joining is
    // possible. isEnabled is also false while a parent widget is disabled.
    const bool offered = CheckBoxAllInOneTab->isEnabled();
    // The element type is spelled out because the list mixes a label with check boxes, from which
    // no common type could be deduced.
    for (QWidget *w : std::initializer_list<QWidget *>{LabelPartsListNames, In_Column, In_Row})
        w->setVisible(offered);
}

void TExportForm::CheckBoxSelectAllClick()
{
    for (int i = 1; i <= 10; ++i)
        CBPartslist[static_cast<size_t>(i)]->setChecked(CheckBoxSelectAll->isChecked());
    // Setting the boxes by code sends no clicked, so the rule for the lists is run once by hand
    // after all ten are set.
    CBPartslistClick();
}

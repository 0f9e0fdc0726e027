/*
 * Builds the window that lists an article's reverse accessories and looks after its placement. The
 * window is made late: KeepPlacementUntilMade works out a start place, and Window() makes the
 * window from it at the first need. Until then the placement settings read and write that kept
 * place, afterwards the window itself, through the same helper. ShowEntries and ShowSearched fill
 * the list and the headline, and choosing a row or pressing the headline emits ShowArticle for the
 * main window to act on.
 */
#include "productinfo/forms/UnitFormAccWindow.h"

#include "core/SettingsCatalogue.h"
#include "core/SettingsStore.h"
#include "core/forms/FormRefs.h"
#include "core/forms/MainForm.h"
#include "core/forms/MainFormSettings.h"
#include "platform/forms/EventHook.h"
#include "platform/forms/FrameCorner.h"
#include "platform/forms/NamedWidget.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <optional>

namespace {

const QColor kBackground(0xF3, 0xF3, 0xF3);
// Until the window is first needed: the place and size it is made with.
std::optional<QRect> placeBeforeMade;
constexpr int kPartNoColumnWidth = 100;

// One of the placement settings over a place read and written whole.
SettingAccess placementPart(const QString &name, const std::function<QRect()> &get,
                            const std::function<void(const QRect &)> &set)
{
    // Makes the reader and writer for one number of the place. Both hold copies of get, set and
    // the member pointers, because they are called after this function has returned.
    const auto part = [&](int (QRect::*read)() const, void (QRect::*write)(int)) -> SettingAccess {
        return {[get, read] { return QVariant((get().*read)()); },
                [get, set, write](const QVariant &v) {
                    // The whole place is read, changed in one number and written back, so the
                    // other three keep their values.
                    QRect place = get();
                    (place.*write)(v.toInt());
                    set(place);
                }};
    };
    // moveLeft and moveTop keep the size, whereas setLeft and setTop would shift one edge only: at
    // x 100 and width 600, moveLeft(50) leaves the width at 600, but setLeft(50) would make it
    // 650.
    if (name == u"RevAccWindowPositionLeft")
        return part(&QRect::x, &QRect::moveLeft);
    if (name == u"RevAccWindowPositionTop")
        return part(&QRect::y, &QRect::moveTop);
    if (name == u"RevAccWindowWidth")
        return part(&QRect::width, &QRect::setWidth);
    if (name == u"RevAccWindowHeight")
        return part(&QRect::height, &QRect::setHeight);
    // Any other name gets an empty accessor.
    return {};
}

QTableWidgetItem *readOnlyItem(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

} // namespace

// CustomizeWindowHint switches off the default title bar buttons, so that only the title and the
// close button asked for here remain.
TFormAccWindow::TFormAccWindow(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FormAccWindow"));
    QPalette p = palette();
    p.setColor(QPalette::Window, kBackground);
    setPalette(p);
    setAutoFillBackground(true);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    LabelHeadline = NewNamed<QLabel>(this, "LabelHeadline");
    QFont bold = LabelHeadline->font();
    bold.setBold(true);
    LabelHeadline->setFont(bold);
    LabelHeadline->setCursor(Qt::PointingHandCursor);
    LabelHeadline->setContentsMargins(4, 4, 4, 4);
    LabelHeadline->setTextInteractionFlags(Qt::NoTextInteraction);
    OnLeftPress(LabelHeadline, [this] { LabelHeadlineClick(); });
    column->addWidget(LabelHeadline);

    ListViewRevAcc = NewNamed<QTableWidget>(this, "ListViewRevAcc");
    ListViewRevAcc->setColumnCount(3);
    ListViewRevAcc->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListViewRevAcc->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListViewRevAcc->setSelectionMode(QAbstractItemView::SingleSelection);
    ListViewRevAcc->setShowGrid(true);
    ListViewRevAcc->setWordWrap(false);
    ListViewRevAcc->verticalHeader()->hide();
    ListViewRevAcc->horizontalHeader()->setSectionsClickable(false);
    ListViewRevAcc->horizontalHeader()->setHighlightSections(false);
    ListViewRevAcc->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // Type and designation as wide as their longest text; the list scrolls sideways.
    ListViewRevAcc->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    ListViewRevAcc->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    ListViewRevAcc->horizontalHeader()->setStretchLastSection(false);
    ListViewRevAcc->setColumnWidth(0, kPartNoColumnWidth);
    SetColumnCaptions(QStringLiteral("Part no."), QStringLiteral("Type"),
                      QStringLiteral("Designation"));
    // The signal follows the current row, so the arrow keys show articles just as the mouse does,
    // while a click on the row that is already current emits nothing. An invalid index means that
    // no row is current and is passed over.
    connect(ListViewRevAcc->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                if (current.isValid())
                    ListViewRevAccSelectItem(current.row());
            });
    column->addWidget(ListViewRevAcc, 1);

    PanelBottom = NewNamed<QWidget>(this, "PanelBottom");
    auto *bottom = new QHBoxLayout(PanelBottom);
    bottom->setContentsMargins(0, 6, 0, 6);
    ButtonClose = NewNamed<QPushButton>(PanelBottom, "ButtonClose");
    ButtonClose->setText(QStringLiteral("Close"));
    bottom->addWidget(ButtonClose);
    connect(ButtonClose, &QPushButton::clicked, this, [this] { ButtonCloseClick(); });
    column->addWidget(PanelBottom);

    FormCreate();
}

void TFormAccWindow::FormCreate()
{
    resize(600, 600);
    // StartPlacement uses both without a check. Lacking either, the window stays at 600 by 600 and
    // gets no position here.
    if (!MainForm || !MainForm->Persistence().FSettingsValues)
        return;
    // value_or takes a finished argument, so StartPlacement runs even when a kept place exists.
    // The kept one wins, with whatever was written to it through the settings in the meantime.
    const QRect place = placeBeforeMade.value_or(StartPlacement());
    placeBeforeMade.reset();
    move(place.topLeft());
    resize(place.size());
}

QRect TFormAccWindow::StartPlacement()
{
    // Needs MainForm and its settings values; both callers test for them first.
    const SettingsStore &store = *MainForm->Persistence().FSettingsValues;
    const auto read = [&store](const char *name, int def) {
        const SettingsCatalogue::Entry *e = SettingsCatalogue::Find(QString::fromLatin1(name));
        // A name that the catalogue does not know gives the default. With the main form at 200,
        // 150 and no stored values, the place starts at 300, 250 and measures 600 by 600.
        return e ? store.Read(*e, def).toInt() : def;
    };
    QRect place(read("RevAccWindowPositionLeft", MainForm->x() + 100),
                read("RevAccWindowPositionTop", MainForm->y() + 100),
                read("RevAccWindowWidth", 600), read("RevAccWindowHeight", 600));
    // A place stored on a larger screen, or at a smaller zoom, would leave its foot off the
    // screen; at its first showing it is moved in again by its whole frame.
    place.moveTopLeft(TMainForm::WorkAreaPlace(place));
    return place;
}

void TFormAccWindow::KeepPlacementUntilMade()
{
    // If nothing is kept here, Window() has no place to make the window from.
    if (MainForm && MainForm->Persistence().FSettingsValues)
        placeBeforeMade = StartPlacement();
}

TFormAccWindow *TFormAccWindow::Window()
{
    // The window is made once, and its constructor uses up the kept place in FormCreate. With
    // neither a window nor a kept place the result is null, so callers must test it.
    if (!FormAccWindow && placeBeforeMade)
        FormAccWindow = new TFormAccWindow;
    return FormAccWindow;
}

SettingAccess TFormAccWindow::PlacementBeforeMade(const QString &name)
{
    if (FormAccWindow)
        return FormAccWindow->PlacementSetting(name);
    if (!placeBeforeMade)
        return {};
    // The accessor refers to the kept place itself, so it may be used only until the window is
    // made; after that a new one has to be asked for.
    QRect &r = *placeBeforeMade;
    return placementPart(
        name, [&r] { return r; }, [&r](const QRect &place) { r = place; });
}

SettingAccess TFormAccWindow::PlacementSetting(const QString &name)
{
    // pos() counts the frame and size() does not, and move and resize take them in just that way.
    // A place that is read and written back therefore does not creep by the height of the title
    // bar.
    return placementPart(
        name, [this] { return QRect(pos(), size()); },
        [this](const QRect &place) {
            move(place.topLeft());
            resize(place.size());
        });
}

void TFormAccWindow::ShowEntries(const std::vector<ReverseAccessories::TEntry> &entries)
{
    // Changing the number of rows can move the current row. Unblocked, that would reach
    // ListViewRevAccSelectItem and show an article in the main window while the list is still
    // being filled.
    const QSignalBlocker quiet(ListViewRevAcc->selectionModel());
    ListViewRevAcc->setUpdatesEnabled(false);
    ListViewRevAcc->clearContents();
    ListViewRevAcc->setRowCount(static_cast<int>(entries.size()));
    int row = 0;
    for (const ReverseAccessories::TEntry &e : entries) {
        ListViewRevAcc->setItem(row, 0, readOnlyItem(e.PartNo));
        ListViewRevAcc->setItem(row, 1, readOnlyItem(e.TypeCode));
        ListViewRevAcc->setItem(row, 2, readOnlyItem(e.Description));
        ++row;
    }
    // No row stays current, so the first click on any row, even on the number that was current
    // before, counts as a change and emits ShowArticle.
    ListViewRevAcc->setCurrentIndex(QModelIndex());
    FitPartNoColumn();
    ListViewRevAcc->setUpdatesEnabled(true);
}

void TFormAccWindow::FitPartNoColumn()
{
    // 100 pixels, or more where a part number or the caption needs it.
    ListViewRevAcc->resizeColumnToContents(0);
    // A fitted width of 80 becomes 100, one of 130 stays.
    ListViewRevAcc->setColumnWidth(0, std::max(kPartNoColumnWidth, ListViewRevAcc->columnWidth(0)));
}

void TFormAccWindow::ShowSearched(const QString &partNo, const QString &typeCode,
                                  const ReverseAccessories::TCaptions &captions)
{
    setWindowTitle(captions.Window);
    LabelHeadline->setText(captions.Headline);
    LabelHeadline->setProperty("HelpKeyword", partNo);
    // More than a hint: LabelHeadlineClick takes its search text from here, and with an empty type
    // code a press on the headline does nothing.
    LabelHeadline->setToolTip(typeCode);
}

void TFormAccWindow::SetColumnCaptions(const QString &partNo, const QString &type,
                                       const QString &designation)
{
    ListViewRevAcc->setHorizontalHeaderLabels({partNo, type, designation});
    FitPartNoColumn();
}

void TFormAccWindow::SetListViewHeaderFont(QTableView *listView, const QFont &font)
{
    if (QHeaderView *header = listView->horizontalHeader())
        header->setFont(font);
    // A list in another kind of window only gets the font. In this one the caption may now need
    // more room, so the first column is fitted again.
    if (auto *window = qobject_cast<TFormAccWindow *>(listView->window()))
        window->FitPartNoColumn();
}

void TFormAccWindow::ButtonCloseClick()
{
    // Only hidden, so that entries, fonts and place are kept and Window() goes on returning the
    // same window.
    hide();
}

void TFormAccWindow::ListViewRevAccSelectItem(int row)
{
    // Whichever cell was chosen, the part number in column 0 is sent; a row without an item there
    // emits nothing.
    if (const QTableWidgetItem *item = ListViewRevAcc->item(row, 0))
        emit ShowArticle(item->text());
}

void TFormAccWindow::LabelHeadlineClick()
{
    // The headline searches by type code, unlike the rows, which send their part number.
    const QString typeCode = LabelHeadline->toolTip();
    if (!typeCode.isEmpty())
        emit ShowArticle(typeCode);
}

void TFormAccWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Show events come again after each hiding, but the callback below is to be registered only
    // once.
    if (m_framedOnce)
        return;
    m_framedOnce = true;
    // Until it is framed the window is placed by its bare size, without its title bar.
    FrameCorner::WhenFramed(*this, [this] {
        if (MainForm)
            MainForm->MoveFormIntoWorkArea(this);
    });
}

void TFormAccWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    FormResize();
}

void TFormAccWindow::FormResize()
{
    // The button fills the middle half of the bottom panel.
    const int quarter = width() / 4;
    // At a width of 600 the side margins are 150 each, which leaves the button 300 pixels.
    if (auto *bottom = qobject_cast<QHBoxLayout *>(PanelBottom->layout()))
        bottom->setContentsMargins(quarter, 6, quarter, 6);
}

/*
 * Shows an article's quick datasheet as rows of a table and as name and value labels under the
 * photo. The timer path waits briefly, then starts a request whose answer comes to
 * DatasheetArrived; LoadQuickDatasheet gets the datasheet within the call. Both first cancel an
 * awaited answer, empty the labels and drop CurrentPdhDatasheet, and ShowHeldDatasheet then draws
 * what is held. A datasheet exception sets FWebServicesFailed, and while that is set neither path
 * asks the service. CreateQuickDatasheetComponents has to run before either path.
 */
#include "productinfo/forms/QuickDatasheetPanel.h"

#include "app/PardexApplication.h"
#include "core/FormatSettings.h"
#include "core/ProgramGlobals.h"
#include "core/StartValues.h"
#include "core/forms/LanguageSwitch.h"
#include "core/forms/MainForm.h"
#include "core/forms/MainWindowLayout.h"
#include "core/forms/MainWindowTools.h"
#include "platform/ConnectionState.h"
#include "platform/forms/NamedWidget.h"
#include "platform/forms/ServiceCall.h"
#include "productinfo/QuickDatasheetModel.h"
#include "productinfo/forms/ArticleDetailPanel.h"
#include "productinfo/forms/DetailCopyMenus.h"
#include "productinfo/forms/QuickDatasheetRequests.h"
#include "productinfo/forms/QuickDatasheetView.h"
#include "services/PdhDatasheet.h"
#include "services/ServiceEndpoints.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QScopeGuard>
#include <QSlider>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace {

constexpr int kQuickDatasheetDelayMs = 50;
constexpr int kLabelPairs = 5;

// The service knows articles by their number; other part numbers have no datasheet there.
bool isArticleNumber(const QString &partNo)
{
    // The whole text must be a decimal number that fits an int: "4711" passes, while "47A1", an
    // empty text and "3000000000" do not.
    bool ok = false;
    partNo.toInt(&ok, 10);
    return ok;
}

// The request of an article's datasheet, with copies of what it needs, for any thread.
TQuickDatasheetRequests::Work datasheetRequest(const TMainForm &f, const QString &articleId)
{
    return [url = ServiceEndpoints::ProductDataUrl(), key = ServiceEndpoints::ApiKey(),
            agent = UserAgentText, articleId, language = f.Language().FLanguageCode,
            format = FormatSettings()] {
        return GetPdhDatasheet(url, key, agent, articleId, language, format);
    };
}

// The box layout at or below root that holds the widget itself.
QBoxLayout *layoutHolding(QLayout *root, const QWidget *widget)
{
    if (!root)
        return nullptr;
    auto *box = qobject_cast<QBoxLayout *>(root);
    if (box && box->indexOf(widget) >= 0)
        return box;
    for (int i = 0; i < root->count(); ++i) {
        QLayoutItem *item = root->itemAt(i);
        QLayout *inner = item->layout();
        // A nested layout is searched directly, a widget through its own layout. An item with
        // neither passes null on, which the test at the top ends.
        if (!inner && item->widget())
            inner = item->widget()->layout();
        if (QBoxLayout *found = layoutHolding(inner, widget))
            return found;
    }
    return nullptr;
}

// The row height of a font: its height and an eighth of it, rounded half to even.
int fontRowHeight(const QFont &font)
{
    // A height of 12 gives 13.5 and so 14; a height of 20 gives 22.5 and so 22.
    return static_cast<int>(std::nearbyint(QFontMetrics(font).height() * 9.0 / 8.0));
}

} // namespace

// Places one pair and returns the top for the next. With top 200 and a value 30 high, the name
// stands at 200, the value at 219, and 249 is returned. An empty value hides the pair and returns
// top unchanged, so no gap appears.
int ShowQuickDatasheetFeature(const QString &name, const QString &value, QLabel *nameLabel,
                              QLabel *valueLabel, int top)
{
    if (value.isEmpty()) {
        nameLabel->clear();
        valueLabel->clear();
        nameLabel->hide();
        valueLabel->hide();
        return top;
    }
    nameLabel->show();
    valueLabel->show();
    nameLabel->move(nameLabel->x(), top);
    valueLabel->move(valueLabel->x(), top + 19);
    nameLabel->setText(QStringLiteral(" ") + name);
    // One line per value; the label breaks lines at LF.
    valueLabel->setText(QString(value).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    const int width = valueLabel->width();
    // Measured after the text is set, since the height depends on how it wraps at the label's
    // fixed width.
    valueLabel->resize(width, valueLabel->hasHeightForWidth() ? valueLabel->heightForWidth(width)
                                                              : valueLabel->sizeHint().height());
    const QString hint = name + QStringLiteral("\r\n") + value;
    nameLabel->setToolTip(hint);
    valueLabel->setToolTip(hint);
    return top + valueLabel->height() + 19;
}

TQuickDatasheetPanel::TQuickDatasheetPanel(TMainForm &form) : m_form(form) {}

TQuickDatasheetPanel::~TQuickDatasheetPanel() = default;

bool TQuickDatasheetPanel::OfflineDown() const
{
    // Without the button the program counts as online.
    return m_form.LocalTools().BtnOffline && m_form.LocalTools().BtnOffline->isChecked();
}

bool TQuickDatasheetPanel::Connected() const
{
    // Without a connection state the connection is taken to be there.
    return !m_form.FConnectionState || m_form.FConnectionState->Connected();
}

void TQuickDatasheetPanel::EmptyLabels()
{
    for (QLabel *label : m_form.Detail().QuickDatasheetLabels) {
        if (label) {
            label->hide();
            label->clear();
        }
    }
}

void TQuickDatasheetPanel::ShowHeldDatasheet()
{
    const QList<TQuickDatasheetRow> rows = CurrentPdhDatasheet
                                               ? QuickDatasheetRows(*CurrentPdhDatasheet)
                                               : QList<TQuickDatasheetRow>();
    QuickDatasheet->setUpdatesEnabled(false);
    FQuickDatasheetModel->SetRows(rows);
    // The pairs start under the photo, as the photo panel was laid out last.
    int top = m_form.Detail().ImagePICHiRes->height() + 10;
    // Pair i uses labels 2i + 1 and 2i + 2, so the first takes 1 and 2 and the fifth 9 and 10.
    // Further rows appear in the table alone. Labels of pairs not reached here are left untouched,
    // so EmptyLabels must have run before.
    for (qsizetype i = 0; i < kLabelPairs && i < rows.size(); ++i)
        top = ShowQuickDatasheetFeature(
            rows[i].Name, rows[i].Value,
            m_form.Detail().QuickDatasheetLabels[static_cast<size_t>(2 * i + 1)],
            m_form.Detail().QuickDatasheetLabels[static_cast<size_t>(2 * i + 2)], top);
    FQuickDatasheetLabelTop = top;
    // The panel ends under the last pair.
    m_form.Detail().PanelPhotoHiRes->resize(m_form.Detail().PanelPhotoHiRes->width(), top + 5);
    QuickDatasheet->setUpdatesEnabled(true);
    PrepareQuickDatasheetHeight();
}

void TQuickDatasheetPanel::DatasheetArrived(std::unique_ptr<TPdhDatasheet> datasheet,
                                            std::exception_ptr failure)
{
    CurrentPdhDatasheet = std::move(datasheet);
    if (failure) {
        // Rethrown to sort the failure by type. A datasheet exception shows no message and only
        // sets the flag; the others are reported after the view has been redrawn.
        try {
            std::rethrow_exception(failure);
        } catch (const EPdhDatasheetException &) {
            m_form.Start().FWebServicesFailed = true;
        } catch (const Exception &e) {
            ShowHeldDatasheet();
            TPardexApplication::ShowException(e.Message());
            return;
        } catch (const std::exception &e) {
            ShowHeldDatasheet();
            TPardexApplication::ShowException(QString::fromUtf8(e.what()));
            return;
        }
    }
    ShowHeldDatasheet();
}

void TQuickDatasheetPanel::CreateQuickDatasheetComponents()
{
    TimerQuickDataSheet = new QTimer(&m_form);
    TimerQuickDataSheet->setObjectName(QStringLiteral("TimerQuickDataSheet"));
    TimerQuickDataSheet->setInterval(kQuickDatasheetDelayMs);
    TimerQuickDataSheet->setSingleShot(true);
    connect(TimerQuickDataSheet, &QTimer::timeout, this,
            ServiceCall::DeferWhileBusy(this, [this] { TimerQuickDataSheetTimer(); }));

    FQuickDatasheetModel = new TQuickDatasheetModel(&m_form);
    QuickDatasheet = NewNamed<TQuickDatasheetView>(m_form.PanelSubTop, "QuickDatasheet");
    QuickDatasheet->setAccessibleName(QStringLiteral("Quick datasheet"));
    QuickDatasheet->setModel(FQuickDatasheetModel);
    QuickDatasheet->setItemDelegate(new TQuickDatasheetDelegate(
        [this] {
            // The cells show their text only while the panel above is open far enough.
            TQuickDatasheetLook look;
            // With a minimum height of 150 the text appears from 241 on; at 240 it is still
            // hidden.
            look.TextShown =
                m_form.PanelSubTop->height() > m_form.PanelSubTop->minimumHeight() + 90;
            if (!look.TextShown) {
                look.GridLines = m_form.Detail().PanelSingleSelect->palette().color(
                    m_form.Detail().PanelSingleSelect->backgroundRole());
            }
            return look;
        },
        QuickDatasheet));
    QuickDatasheet->hide();
    // Without a datasheet the box takes no room under the article's actions.
    const auto fitToRows = [this] {
        QuickDatasheet->setMaximumHeight(FQuickDatasheetModel->rowCount() > 0 ? QWIDGETSIZE_MAX
                                                                              : 0);
    };
    connect(FQuickDatasheetModel, &QAbstractItemModel::modelReset, this, fitToRows);
    // Called once directly, because the model has not been reset yet.
    fitToRows();
    connect(QuickDatasheet, &QAbstractItemView::doubleClicked, this,
            [this] { QuickDatasheetDblClick(); });
    connect(QuickDatasheet, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        m_form.DetailMenus().PopupMenuCopyQuickDataSheet->popup(
            QuickDatasheet->viewport()->mapToGlobal(at));
    });
    // Under the article's texts and actions, in the room that is left there.
    QuickDatasheet->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    if (QBoxLayout *column = layoutHolding(m_form.PanelSubTop->layout(), m_form.LabelDESCRIPTION)) {
        // A spacer at the end stays last: with four items, the last a spacer, the view goes to
        // index 3. Without one it is appended. The stretch of 1000 gives it nearly all the spare
        // room.
        const int last = column->count() - 1;
        const bool endsWithRoom = last >= 0 && column->itemAt(last)->spacerItem();
        column->insertWidget(endsWithRoom ? last : column->count(), QuickDatasheet, 1000);
    }

    FQuickDatasheetRequests = new TQuickDatasheetRequests(
        [this](std::unique_ptr<TPdhDatasheet> datasheet, std::exception_ptr failure) {
            DatasheetArrived(std::move(datasheet), failure);
        },
        this);
}

void TQuickDatasheetPanel::LoadPdhDatasheet(const QString &articleId)
{
    // Dropped first, so a failed call leaves no datasheet of another article. Exceptions of other
    // types pass on to the caller.
    CurrentPdhDatasheet.reset();
    const TQuickDatasheetRequests::Work request = datasheetRequest(m_form, articleId);
    try {
        CurrentPdhDatasheet = ServiceCall::Run(request);
    } catch (const EPdhDatasheetException &) {
        m_form.Start().FWebServicesFailed = true;
    }
}

void TQuickDatasheetPanel::LoadQuickDatasheet(const QString &partNo)
{
    // Asked for here and now: an answer still awaited for the shown article must not
    // replace this one.
    FQuickDatasheetRequests->Cancel();
    EmptyLabels();
    CurrentPdhDatasheet.reset();
    // Redraws on each way out, also when loading throws or the request is skipped.
    const auto repaint = qScopeGuard([this] { ShowHeldDatasheet(); });
    if (Connected() && !OfflineDown() && !m_form.Start().FWebServicesFailed)
        LoadPdhDatasheet(partNo);
}

// With 30 ms left for an article, asking again for it with 50 changes nothing, while 10 restarts
// the timer. Another article always replaces the waiting one.
void TQuickDatasheetPanel::StartQuickDatasheetTimer(const QString &partNo, int delayMs)
{
    // Already asked for this article, sooner: it stays so.
    if (TimerQuickDataSheet->isActive() &&
        TimerQuickDataSheet->property("Tag").toString() == partNo &&
        TimerQuickDataSheet->remainingTime() <= delayMs)
        return;
    TimerQuickDataSheet->stop();
    // Comes after the stop, so a waiting request is dropped even when no new one may start.
    if (m_form.Start().FSearchFieldUntouched || OfflineDown())
        return;
    TimerQuickDataSheet->setProperty("Tag", partNo);
    TimerQuickDataSheet->start(delayMs);
}

void TQuickDatasheetPanel::TimerQuickDataSheetTimer()
{
    TimerQuickDataSheet->stop();
    const QString partNo = TimerQuickDataSheet->property("Tag").toString();
    FQuickDatasheetRequests->Cancel();
    EmptyLabels();
    CurrentPdhDatasheet.reset();
    if (!Connected() || OfflineDown() || m_form.Start().FWebServicesFailed ||
        !isArticleNumber(partNo)) {
        // Nothing is held at this point, so this empties the table and shrinks the photo panel to
        // its bare height.
        ShowHeldDatasheet();
        return;
    }
    // Nothing of the previous article stays in view while the answer is awaited.
    FQuickDatasheetModel->Clear();
    FQuickDatasheetRequests->Start(datasheetRequest(m_form, partNo));
}

void TQuickDatasheetPanel::PrepareQuickDatasheetHeight()
{
    if (QuickDatasheet->isHidden())
        return;
    // The slider's value is the point size itself. The fonts must be set before MeasureRows, as
    // the row heights depend on them.
    if (const QAbstractSlider *zoom = m_form.MainLayout().TrackBarZoom) {
        QFont font = QuickDatasheet->font();
        font.setPointSize(zoom->value());
        QuickDatasheet->setFont(font);
        QuickDatasheet->header()->setFont(font);
    }
    QuickDatasheet->header()->setFixedHeight(fontRowHeight(m_form.ProductTree->font()));
    QuickDatasheet->MeasureRows();
}

void TQuickDatasheetPanel::QuickDatasheetDblClick()
{
    // Goes through the button, so a disabled button also blocks the double click.
    if (m_form.Detail().BtnDataSheet)
        m_form.Detail().BtnDataSheet->click();
}

void TMainForm::LoadQuickDatasheet(const QString &partNo)
{
    QuickDatasheetPanel().LoadQuickDatasheet(partNo);
}

// The quick datasheet: the shown article's features from the product-data service, asked
// for 50 ms after a selection on a worker thread, so that the window goes on taking input;
// a later selection supersedes an unfinished request. After the first failure of the
// service no datasheet is asked for again in this run.
#include "productinfo/forms/MainFormQuickDatasheet.h"

#include "app/PardexApplication.h"
#include "core/FormatSettings.h"
#include "core/ProgramGlobals.h"
#include "core/forms/MainForm.h"
#include "platform/forms/NamedWidget.h"
#include "platform/forms/ServiceCall.h"
#include "productinfo/QuickDatasheetModel.h"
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
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

namespace {

constexpr int kQuickDatasheetDelayMs = 50;
constexpr int kLabelPairs = 5;

bool offlineDown(const TMainForm &f)
{
    const auto *offline = f.findChild<QAbstractButton *>(QStringLiteral("BtnOffline"));
    return offline && offline->isChecked();
}

bool connected(const TMainForm &f)
{
    return !f.FConnectionState || f.FConnectionState->Connected();
}

// The service knows articles by their number; other part numbers have no datasheet there.
bool isArticleNumber(const QString &partNo)
{
    bool ok = false;
    partNo.toInt(&ok, 10);
    return ok;
}

// The request of an article's datasheet, with copies of what it needs, for any thread.
TQuickDatasheetRequests::Work datasheetRequest(const TMainForm &f, const QString &articleId)
{
    return
        [url = ServiceEndpoints::ProductDataUrl(), key = ServiceEndpoints::ApiKey(),
         agent = UserAgentText, articleId, language = f.FLanguageCode, format = FormatSettings()] {
            return GetPdhDatasheet(url, key, agent, articleId, language, format);
        };
}

void emptyLabels(TMainForm &f)
{
    for (QLabel *label : f.QuickDatasheetLabels) {
        if (label) {
            label->hide();
            label->clear();
        }
    }
}

// The held datasheet into the grid and the label pairs; without one both stay empty.
void showHeldDatasheet(TMainForm &f)
{
    const QList<TQuickDatasheetRow> rows = f.CurrentPdhDatasheet
                                               ? QuickDatasheetRows(*f.CurrentPdhDatasheet)
                                               : QList<TQuickDatasheetRow>();
    f.QuickDatasheet->setUpdatesEnabled(false);
    f.FQuickDatasheetModel->SetRows(rows);
    // The pairs start under the photo, as the photo panel was laid out last.
    int top = f.ImagePICHiRes->height() + 10;
    for (qsizetype i = 0; i < kLabelPairs && i < rows.size(); ++i)
        top = ShowQuickDatasheetFeature(
            rows[i].Name, rows[i].Value, f.QuickDatasheetLabels[static_cast<size_t>(2 * i + 1)],
            f.QuickDatasheetLabels[static_cast<size_t>(2 * i + 2)], top);
    f.FQuickDatasheetLabelTop = top;
    // The panel ends under the last pair.
    f.PanelPhotoHiRes->resize(f.PanelPhotoHiRes->width(), top + 5);
    f.QuickDatasheet->setUpdatesEnabled(true);
    f.PrepareQuickDatasheetHeight();
}

void datasheetArrived(TMainForm &f, std::unique_ptr<TPdhDatasheet> datasheet,
                      std::exception_ptr failure)
{
    f.CurrentPdhDatasheet = std::move(datasheet);
    if (failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const EPdhDatasheetException &) {
            f.FWebServicesFailed = true;
        } catch (const Exception &e) {
            showHeldDatasheet(f);
            TPardexApplication::ShowException(e.Message());
            return;
        } catch (const std::exception &e) {
            showHeldDatasheet(f);
            TPardexApplication::ShowException(QString::fromUtf8(e.what()));
            return;
        }
    }
    showHeldDatasheet(f);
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
    return static_cast<int>(std::nearbyint(QFontMetrics(font).height() * 9.0 / 8.0));
}

} // namespace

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
    valueLabel->resize(width, valueLabel->hasHeightForWidth() ? valueLabel->heightForWidth(width)
                                                              : valueLabel->sizeHint().height());
    const QString hint = name + QStringLiteral("\r\n") + value;
    nameLabel->setToolTip(hint);
    valueLabel->setToolTip(hint);
    return top + valueLabel->height() + 19;
}

void TMainForm::CreateQuickDatasheetComponents()
{
    FConnectionState = SystemConnectionState();
    TimerQuickDataSheet = new QTimer(this);
    TimerQuickDataSheet->setObjectName(QStringLiteral("TimerQuickDataSheet"));
    TimerQuickDataSheet->setInterval(kQuickDatasheetDelayMs);
    TimerQuickDataSheet->setSingleShot(true);
    connect(TimerQuickDataSheet, &QTimer::timeout, this,
            ServiceCall::DeferWhileBusy(this, [this] { TimerQuickDataSheetTimer(); }));

    FQuickDatasheetModel = new TQuickDatasheetModel(this);
    QuickDatasheet = NewNamed<TQuickDatasheetView>(PanelSubTop, "QuickDatasheet");
    QuickDatasheet->setAccessibleName(QStringLiteral("Quick datasheet"));
    QuickDatasheet->setModel(FQuickDatasheetModel);
    QuickDatasheet->setItemDelegate(new TQuickDatasheetDelegate(
        [this] {
            // The cells show their text only while the panel above is open far enough.
            TQuickDatasheetLook look;
            look.TextShown = PanelSubTop->height() > PanelSubTop->minimumHeight() + 90;
            if (!look.TextShown) {
                look.GridLines =
                    PanelSingleSelect->palette().color(PanelSingleSelect->backgroundRole());
            }
            return look;
        },
        QuickDatasheet));
    QuickDatasheet->hide();
    connect(QuickDatasheet, &QAbstractItemView::doubleClicked, this,
            [this] { QuickDatasheetDblClick(); });
    connect(QuickDatasheet, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        if (auto *menu = findChild<QMenu *>(QStringLiteral("PopupMenuCopyQuickDataSheet")))
            menu->popup(QuickDatasheet->viewport()->mapToGlobal(at));
    });
    // Under the article's texts and actions, in the room that is left there.
    QuickDatasheet->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    if (QBoxLayout *column = layoutHolding(PanelSubTop->layout(), LabelDESCRIPTION)) {
        const int last = column->count() - 1;
        const bool endsWithRoom = last >= 0 && column->itemAt(last)->spacerItem();
        column->insertWidget(endsWithRoom ? last : column->count(), QuickDatasheet, 1000);
    }

    FQuickDatasheetRequests = new TQuickDatasheetRequests(
        [this](std::unique_ptr<TPdhDatasheet> datasheet, std::exception_ptr failure) {
            datasheetArrived(*this, std::move(datasheet), failure);
        },
        this);
}

void TMainForm::LoadPdhDatasheet(const QString &articleId)
{
    CurrentPdhDatasheet.reset();
    const TQuickDatasheetRequests::Work request = datasheetRequest(*this, articleId);
    try {
        CurrentPdhDatasheet = ServiceCall::Run(request);
    } catch (const EPdhDatasheetException &) {
        FWebServicesFailed = true;
    }
}

void TMainForm::LoadQuickDatasheet(const QString &partNo)
{
    // Asked for here and now: an answer still awaited for the shown article must not
    // replace this one.
    FQuickDatasheetRequests->Cancel();
    emptyLabels(*this);
    CurrentPdhDatasheet.reset();
    struct Repaint
    {
        TMainForm &f;
        ~Repaint() { showHeldDatasheet(f); }
    } repaint{*this};
    if (connected(*this) && !offlineDown(*this) && !FWebServicesFailed)
        LoadPdhDatasheet(partNo);
}

void TMainForm::StartQuickDatasheetTimer(const QString &partNo, int delayMs)
{
    // Already asked for this article, sooner: it stays so.
    if (TimerQuickDataSheet->isActive() &&
        TimerQuickDataSheet->property("Tag").toString() == partNo &&
        TimerQuickDataSheet->remainingTime() <= delayMs)
        return;
    TimerQuickDataSheet->stop();
    if (FSearchFieldUntouched || offlineDown(*this))
        return;
    TimerQuickDataSheet->setProperty("Tag", partNo);
    TimerQuickDataSheet->start(delayMs);
}

void TMainForm::TimerQuickDataSheetTimer()
{
    TimerQuickDataSheet->stop();
    const QString partNo = TimerQuickDataSheet->property("Tag").toString();
    FQuickDatasheetRequests->Cancel();
    emptyLabels(*this);
    CurrentPdhDatasheet.reset();
    if (!connected(*this) || offlineDown(*this) || FWebServicesFailed || !isArticleNumber(partNo)) {
        showHeldDatasheet(*this);
        return;
    }
    // Nothing of the previous article stays in view while the answer is awaited.
    FQuickDatasheetModel->Clear();
    FQuickDatasheetRequests->Start(datasheetRequest(*this, partNo));
}

void TMainForm::PrepareQuickDatasheetHeight()
{
    if (QuickDatasheet->isHidden())
        return;
    if (const auto *zoom = findChild<QAbstractSlider *>(QStringLiteral("TrackBarZoom"))) {
        QFont font = QuickDatasheet->font();
        font.setPointSize(zoom->value());
        QuickDatasheet->setFont(font);
        QuickDatasheet->header()->setFont(font);
    }
    QuickDatasheet->header()->setFixedHeight(fontRowHeight(ProductTree->font()));
    QuickDatasheet->MeasureRows();
}

void TMainForm::QuickDatasheetDblClick()
{
    if (auto *dataSheet = findChild<QAbstractButton *>(QStringLiteral("BtnDataSheet")))
        dataSheet->click();
}

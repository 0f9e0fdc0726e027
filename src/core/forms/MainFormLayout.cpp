// The main window's layout: the zoom controls and the language box on the bottom bar, the
// integrated parts list's panel under the tree and the result list, and what a resize of
// the window or of the upper panel moves and stretches.
#include "core/WindowLayout.h"
#include "core/WindowZoom.h"
#include "core/forms/DockedPanelLayout.h"
#include "core/forms/FormRefs.h"
#include "core/forms/MainForm.h"
#include "core/forms/QuickActionBar.h"
#include "core/forms/ResultFilters.h"
#include "core/forms/SettingsDLG.h"
#include "platform/forms/AccessibleNames.h"
#include "platform/forms/Delay.h"
#include "platform/forms/EventHook.h"
#include "platform/forms/NamedWidget.h"
#include "platform/forms/ServiceCall.h"
#include "productinfo/forms/ArticleDetailPanel.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSlider>
#include <QSpinBox>
#include <QSplitter>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

namespace {

constexpr int kPartsListPanelHeight = 200; // until the stored height is read
constexpr int kLeastPhotoWidth = 60;
constexpr int kMovesRest = 250; // ms without a move of the parts-list window: it has ended

QToolButton *zoomButton(QWidget *parent, const char *name, const QString &glyph,
                        const QString &caption)
{
    auto *b = NewNamed<QToolButton>(parent, name);
    b->setText(glyph);
    b->setToolTip(caption);
    b->setAccessibleName(caption);
    b->setAutoRaise(true);
    return b;
}

} // namespace

void TMainForm::CreateWindowLayoutComponents()
{
    // The zoom: a slider between its two buttons and its percentage.
    ToolBarBottom = NewNamed<QWidget>(QuickActions().PanelBottomBar, "ToolBarBottom");
    auto *zoom = new QHBoxLayout(ToolBarBottom);
    zoom->setContentsMargins(0, 0, 0, 0);
    zoom->setSpacing(2);
    ButtonZoomMinus = zoomButton(ToolBarBottom, "ButtonZoomMinus", QStringLiteral("\u2212"),
                                 QStringLiteral("Zoom out"));
    TrackBarZoom = NewNamed<QSlider>(ToolBarBottom, "TrackBarZoom", Qt::Horizontal);
    TrackBarZoom->setRange(WindowZoom::kMinimum, WindowZoom::kMaximum);
    TrackBarZoom->setValue(WindowZoom::kDefault);
    TrackBarZoom->setPageStep(1);
    TrackBarZoom->setFixedWidth(90);
    TrackBarZoom->setAccessibleName(QStringLiteral("Zoom"));
    ButtonZoomPlus =
        zoomButton(ToolBarBottom, "ButtonZoomPlus", QStringLiteral("+"), QStringLiteral("Zoom in"));
    LabelZoom = NewNamed<QLabel>(ToolBarBottom, "LabelZoom");
    LabelZoom->setText(WindowZoom::SizesFor(WindowZoom::kDefault).ZoomText);
    LabelZoom->setMinimumWidth(LabelZoom->fontMetrics().horizontalAdvance(QStringLiteral("150%")));
    for (QWidget *w :
         std::initializer_list<QWidget *>{ButtonZoomMinus, TrackBarZoom, ButtonZoomPlus, LabelZoom})
        zoom->addWidget(w);
    connect(TrackBarZoom, &QSlider::valueChanged, this, [this] { TrackBarZoomChange(); });
    connect(ButtonZoomMinus, &QToolButton::clicked, this, [this] { ButtonZoomMinusClick(); });
    connect(ButtonZoomPlus, &QToolButton::clicked, this, [this] { ButtonZoomPlusClick(); });

    // The bottom bar from the left: the language box, the zoom, the action switches, then
    // (5 pixels on) the offline switch and the quick-start buttons.
    if (auto *top = qobject_cast<QBoxLayout *>(PanelTop->layout()))
        top->removeWidget(LanguageCB);
    if (auto *bar = qobject_cast<QBoxLayout *>(QuickActions().PanelBottomBar->layout())) {
        LanguageCB->setParent(QuickActions().PanelBottomBar);
        bar->insertWidget(0, LanguageCB);
        bar->insertSpacing(1, 5);
        bar->insertWidget(2, ToolBarBottom);
        bar->insertSpacing(
            bar->indexOf(static_cast<QWidget *>(QuickActions().ToolBarFFunctionKey)) + 1, 5);
        bar->setContentsMargins(2, 2, 2, 2);
    }

    // The integrated parts list under the tree and the result list, behind a bar that the
    // user drags; it gives way (down to 30 pixels) when the window gets small.
    if (auto *client = qobject_cast<QBoxLayout *>(PanelClient->layout())) {
        const int at = client->indexOf(SplitterTop);
        client->removeWidget(SplitterTop);
        client->removeWidget(PanelPartsList);
        auto *middle = NewNamed<QWidget>(PanelClient, "PanelMain");
        SplitterTop->setParent(middle);
        PanelPartsList->setParent(middle);
        auto *bar = new TPanelSplitterBar(middle);
        bar->setObjectName(QStringLiteral("SplitterPartsList"));
        SplitterPartsList = bar;
        FPartsListPanelLayout = new TDockedPanelLayout(middle, SplitterTop, bar, PanelPartsList,
                                                       WindowLayout::kPartsListPanelLeast);
        FPartsListPanelLayout->SetWanted(kPartsListPanelHeight);
        bar->SetLayout(FPartsListPanelLayout);
        client->insertWidget(at, middle, 1);
    }
    auto *partsList = new QVBoxLayout(PanelPartsList);
    partsList->setContentsMargins(0, 0, 0, 0);

    // The photo grows with the upper panel's height.
    Image_SI0->setMinimumSize(kLeastPhotoWidth, 45);
    Image_SI0->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    Image_SI0->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
    if (auto *single = Detail().PanelSingleSelect ? Detail().PanelSingleSelect->layout() : nullptr)
        single->setAlignment(Image_SI0, Qt::Alignment());
    new TEventHook(Image_SI0, [this](QEvent *e) {
        if (e->type() == QEvent::Resize) {
            LayoutDetailPanel();
            if (!Detail().FSmallPicture.isNull())
                Detail().ShowSmallPicture(Detail().FSmallPicture);
        }
        return false;
    });

    // The window's own resizes and moves.
    new TEventHook(this, [this](QEvent *e) {
        if (e->type() == QEvent::Resize)
            FormResize();
        else if (e->type() == QEvent::Move && isActiveWindow()) {
            AlignPartsListWindow();
            AlignCADPreviewWindow();
        }
        return false;
    });
    // The parts-list window's moves and resizes of its own have ended when they rest.
    TimerRealignPartsList = new QTimer(this);
    TimerRealignPartsList->setObjectName(QStringLiteral("TimerRealignPartsList"));
    TimerRealignPartsList->setSingleShot(true);
    TimerRealignPartsList->setInterval(kMovesRest);
    connect(TimerRealignPartsList, &QTimer::timeout, this,
            ServiceCall::DeferWhileBusy(this, [this] { AlignPartsListWindow(); }));

    InstallDialogKeys();
    NameControls();
}

void TMainForm::NameControls()
{
    // The search field and the stroke length are read out by their labels.
    LabelSearchFor->setBuddy(EditID1);
    if (Detail().Label_X)
        Detail().Label_X->setBuddy(Edit_X);
    // Controls whose captions and hints come from data files, or that have none.
    using AccessibleNames::SetFallback;
    SetFallback(EditID2, QStringLiteral("Ident code 2"));
    SetFallback(Edit_X, QStringLiteral("Stroke length"));
    SetFallback(ProductList, QStringLiteral("Result list"));
    SetFallback(ProductTree, QStringLiteral("Product tree"));
    SetFallback(ListBoxMultiSelect, QStringLiteral("Selected products"));
    for (int n = 1; n <= 20; ++n)
        SetFallback(SpeedButtonAdd[static_cast<size_t>(n)],
                    QStringLiteral("Quick start %1").arg(n));
    for (size_t k = 1; k <= 9; ++k) {
        const QString n = QString::number(k);
        SetFallback(BtnFilterProductList[k], QStringLiteral("Product filter ") + n);
        for (QToolButton *b : {Filters().FilterAddInfoON[k], Filters().FilterAddInfoOFF[k]})
            SetFallback(b, QStringLiteral("Filter by information ") + n);
    }
    AccessibleNames::Apply(this);
}

// The desktop's settings broadcasts, against which the main window guarded its application
// window, reach no Qt window here: a change of the desktop's settings re-reads no locale
// formats and re-lays out no window, so there is nothing to hold back.
void TMainForm::InstallMainWindowHook() {}

void TMainForm::FormResize()
{
    if (FFirstActivationPending)
        return;
    LayoutDetailPanel();
    Detail().LayoutXLengthPanel();
    Detail().LayoutOutdatedPanel();
    Filters().LayoutFilterButtons();
    // Docked right or below, the parts-list window moves with the main window's size.
    const TPartsListPlacement placement = PartsListPlacement();
    if (placement == TPartsListPlacement::Right || placement == TPartsListPlacement::Bottom)
        AlignPartsListWindow();
    AlignCADPreviewWindow();
}

void TMainForm::LayoutDetailPanel()
{
    // The picture area: 1.4 times as wide as high plus the symbol, at most the largest photo
    // width of the settings.
    const int maxPhotoWidth = Settings ? Settings->SpinEditMaxPhotoWidth->value() : 300;
    const int symbol = Detail().Image_Sym ? Detail().Image_Sym->width() : 0;
    const int width = std::max(
        kLeastPhotoWidth,
        WindowLayout::PictureAreaWidth(Image_SI0->height(), symbol, maxPhotoWidth) - symbol);
    if (Image_SI0->width() != width)
        Image_SI0->setFixedWidth(width);
}

void TMainForm::DelayWithMessages(int milliseconds)
{
    Delay::WithMessages(milliseconds);
}

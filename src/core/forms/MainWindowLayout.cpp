// The main window's layout: the zoom controls and the language box on the bottom bar, the
// integrated parts list's panel under the tree and the result list, and what a resize of
// the window or of the upper panel moves and stretches.
#include "core/forms/MainWindowLayout.h"

#include "core/WindowLayout.h"
#include "core/WindowZoom.h"
#include "core/forms/DockedPanelLayout.h"
#include "core/forms/FirstActivation.h"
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

TWindowLayout::TWindowLayout(TMainForm &form) : m_form(form) {}

void TWindowLayout::CreateComponents()
{
    MakeInStartZoomFonts();

    // The zoom: a slider between its two buttons and its percentage.
    ToolBarBottom = NewNamed<QWidget>(m_form.QuickActions().PanelBottomBar, "ToolBarBottom");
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
    QObject::connect(TrackBarZoom, &QSlider::valueChanged, &m_form,
                     [this] { TrackBarZoomChange(); });
    QObject::connect(ButtonZoomMinus, &QToolButton::clicked, &m_form,
                     [this] { ButtonZoomMinusClick(); });
    QObject::connect(ButtonZoomPlus, &QToolButton::clicked, &m_form,
                     [this] { ButtonZoomPlusClick(); });

    // The bottom bar from the left: the language box, the zoom, the action switches, then
    // (5 pixels on) the offline switch and the quick-start buttons.
    if (auto *top = qobject_cast<QBoxLayout *>(m_form.PanelTop->layout()))
        top->removeWidget(m_form.LanguageCB);
    if (auto *bar = qobject_cast<QBoxLayout *>(m_form.QuickActions().PanelBottomBar->layout())) {
        m_form.LanguageCB->setParent(m_form.QuickActions().PanelBottomBar);
        bar->insertWidget(0, m_form.LanguageCB);
        bar->insertSpacing(1, 5);
        bar->insertWidget(2, ToolBarBottom);
        bar->insertSpacing(
            bar->indexOf(static_cast<QWidget *>(m_form.QuickActions().ToolBarFFunctionKey)) + 1, 5);
        bar->setContentsMargins(2, 2, 2, 2);
    }

    // The integrated parts list under the tree and the result list, behind a bar that the
    // user drags; it gives way (down to 30 pixels) when the window gets small.
    if (auto *client = qobject_cast<QBoxLayout *>(m_form.PanelClient->layout())) {
        const int at = client->indexOf(m_form.SplitterTop);
        client->removeWidget(m_form.SplitterTop);
        client->removeWidget(m_form.PanelPartsList);
        auto *middle = NewNamed<QWidget>(m_form.PanelClient, "PanelMain");
        m_form.SplitterTop->setParent(middle);
        m_form.PanelPartsList->setParent(middle);
        auto *bar = new TPanelSplitterBar(middle);
        bar->setObjectName(QStringLiteral("SplitterPartsList"));
        SplitterPartsList = bar;
        FPartsListPanelLayout =
            new TDockedPanelLayout(middle, m_form.SplitterTop, bar, m_form.PanelPartsList,
                                   WindowLayout::kPartsListPanelLeast);
        FPartsListPanelLayout->SetWanted(kPartsListPanelHeight);
        bar->SetLayout(FPartsListPanelLayout);
        client->insertWidget(at, middle, 1);
    }
    auto *partsList = new QVBoxLayout(m_form.PanelPartsList);
    partsList->setContentsMargins(0, 0, 0, 0);

    // The photo grows with the upper panel's height.
    m_form.Image_SI0->setMinimumSize(kLeastPhotoWidth, 45);
    m_form.Image_SI0->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    m_form.Image_SI0->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
    if (auto *single = m_form.Detail().PanelSingleSelect
                           ? m_form.Detail().PanelSingleSelect->layout()
                           : nullptr)
        single->setAlignment(m_form.Image_SI0, Qt::Alignment());
    new TEventHook(m_form.Image_SI0, [this](QEvent *e) {
        if (e->type() == QEvent::Resize) {
            LayoutDetailPanel();
            if (!m_form.Detail().FSmallPicture.isNull())
                m_form.Detail().ShowSmallPicture(m_form.Detail().FSmallPicture);
        }
        return false;
    });

    // The window's own resizes and moves.
    new TEventHook(&m_form, [this](QEvent *e) {
        if (e->type() == QEvent::Resize)
            FormResize();
        else if (e->type() == QEvent::Move && m_form.isActiveWindow()) {
            AlignPartsListWindow();
            AlignCADPreviewWindow();
        }
        return false;
    });
    // The parts-list window's moves and resizes of its own have ended when they rest.
    TimerRealignPartsList = new QTimer(&m_form);
    TimerRealignPartsList->setObjectName(QStringLiteral("TimerRealignPartsList"));
    TimerRealignPartsList->setSingleShot(true);
    TimerRealignPartsList->setInterval(kMovesRest);
    QObject::connect(TimerRealignPartsList, &QTimer::timeout, &m_form,
                     ServiceCall::DeferWhileBusy(&m_form, [this] { AlignPartsListWindow(); }));
}

void TWindowLayout::FormResize()
{
    if (m_form.FirstActivation().FFirstActivationPending)
        return;
    LayoutDetailPanel();
    m_form.Detail().LayoutXLengthPanel();
    m_form.Detail().LayoutOutdatedPanel();
    m_form.Filters().LayoutFilterButtons();
    // Docked right or below, the parts-list window moves with the main window's size.
    const TPartsListPlacement placement = PartsListPlacement();
    if (placement == TPartsListPlacement::Right || placement == TPartsListPlacement::Bottom)
        AlignPartsListWindow();
    AlignCADPreviewWindow();
}

void TWindowLayout::LayoutDetailPanel()
{
    // The picture area: 1.4 times as wide as high plus the symbol, at most the largest photo
    // width of the settings.
    const int maxPhotoWidth = Settings ? Settings->SpinEditMaxPhotoWidth->value() : 300;
    const int symbol = m_form.Detail().Image_Sym ? m_form.Detail().Image_Sym->width() : 0;
    const int width = std::max(
        kLeastPhotoWidth,
        WindowLayout::PictureAreaWidth(m_form.Image_SI0->height(), symbol, maxPhotoWidth) - symbol);
    if (m_form.Image_SI0->width() != width)
        m_form.Image_SI0->setFixedWidth(width);
}

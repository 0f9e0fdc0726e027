// The parts-list window beside the main window, floating on its own or inside it, and the
// CAD-preview window at the main window's right edge: they follow the main window as it
// moves and changes its size.
#include "core/WindowDocking.h"
#include "core/forms/FormRefs.h"
#include "core/forms/MainForm.h"
#include "core/forms/MainWindowLayout.h"
#include "core/forms/ResultFilters.h"
#include "core/forms/SettingsDLG.h"
#include "partslist/forms/PartsListCommands.h"
#include "partslist/forms/UnitPartsList.h"
#include "platform/forms/EventHook.h"
#include "platform/forms/FrameCorner.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLayout>
#include <QPixmap>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

namespace {

// The window flags of the floating parts-list window: a frame the user can size, a close
// and a maximise button but no minimise button, on top when the main window is.
Qt::WindowFlags floatingFlags(bool onTop)
{
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                            Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint;
    if (onTop)
        flags |= Qt::WindowStaysOnTopHint;
    return flags;
}

QRadioButton *placementButton(TPartsListPlacement placement)
{
    switch (placement) {
    case TPartsListPlacement::Left:
        return Settings->PL_LEFT;
    case TPartsListPlacement::Right:
        return Settings->PL_RIGHT;
    case TPartsListPlacement::Top:
        return Settings->PL_TOP;
    case TPartsListPlacement::Bottom:
        return Settings->PL_BOTTOM;
    case TPartsListPlacement::None:
        return Settings->PL_NONE;
    case TPartsListPlacement::Integrated:
        break;
    }
    return Settings->PL_INTEGRATED;
}

// Puts the parts-list window at its place beside the main window, when it has one.
void dock(TPartsListPlacement placement, const QWidget &main, QWidget &list)
{
    const QRect mainFrame = TWindowLayout::GetWindowFrameRect(&main);
    const QRect listFrame = TWindowLayout::GetWindowFrameRect(&list);
    if (const auto place =
            WindowDocking::DockPosition(placement, main.pos(), mainFrame.size(), listFrame.size()))
        list.move(*place);
}

} // namespace

QRect TWindowLayout::GetWindowFrameRect(const QWidget *window)
{
    return window->frameGeometry();
}

TPartsListPlacement TWindowLayout::PartsListPlacement() const
{
    if (!Settings)
        return TPartsListPlacement::Integrated;
    for (const TPartsListPlacement p :
         {TPartsListPlacement::Integrated, TPartsListPlacement::Left, TPartsListPlacement::Right,
          TPartsListPlacement::Top, TPartsListPlacement::Bottom, TPartsListPlacement::None}) {
        if (placementButton(p)->isChecked())
            return p;
    }
    return TPartsListPlacement::None;
}

void TWindowLayout::ApplyPartsListPlacement()
{
    if (!Settings || !PartListForm)
        return;
    const TPartsListPlacement placement = PartsListPlacement();
    TPartListForm &list = *PartListForm;
    const bool inside = list.parentWidget() == m_form.PanelPartsList;
    if (placement == TPartsListPlacement::Integrated) {
        // 1. Inside the main window, without a frame of its own, filling its panel.
        m_form.PartsListCommands().FPartsListShown = true;
        if (!inside) {
            // Its frame's corner and its size, as they are stored.
            FPartsListFloatingGeometry = QRect(list.pos(), list.size());
            list.setParent(m_form.PanelPartsList, Qt::Widget);
            m_form.PanelPartsList->layout()->addWidget(&list);
        }
        list.show();
        m_form.PartsListCommands().ShowPartslist->hide();
        m_form.PanelPartsList->show();
    } else {
        m_form.PanelPartsList->hide();
        if (inside) {
            m_form.PanelPartsList->layout()->removeWidget(&list);
            list.setParent(nullptr, floatingFlags(m_form.windowFlags() & Qt::WindowStaysOnTopHint));
            if (FPartsListFloatingGeometry.isValid()) {
                list.resize(FPartsListFloatingGeometry.size().expandedTo(list.minimumSizeHint()));
                list.move(FPartsListFloatingGeometry.topLeft()); // before the frame exists
            }
        }
        if (m_form.PartsListCommands().FPartsListShown) {
            // 2. A window of its own, as the main window is, restored to its normal size.
            const Qt::WindowFlags flags =
                floatingFlags(m_form.windowFlags() & Qt::WindowStaysOnTopHint);
            if (list.windowFlags() != (flags & ~Qt::WindowMinimizeButtonHint)) {
                list.setWindowFlags(flags); // a new frame: the window is shown again below
                list.RemoveMinMaxButtons();
            }
            if (list.isHidden() ||
                (list.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized))) {
                // Docked before it is shown: a window moved after it was mapped but before
                // the window manager framed it would be placed by its client area.
                dock(placement, m_form, list);
                const QPoint corner = list.pos();
                list.showNormal();
                if (placement == TPartsListPlacement::None)
                    FrameCorner::KeepUntilFramed(list, corner);
            }
            m_form.PartsListCommands().ShowPartslist->show();
        }
    }
    // 3. The placement button shows the choice.
    const int image = WindowDocking::PlacementImageIndex(placement);
    list.ButtonPLAlignment->setProperty("imageIndex", image);
    const QSize icon(24, 18);
    list.ButtonPLAlignment->setIconSize(icon);
    list.ButtonPLAlignment->setIcon(
        QPixmap::fromImage(PartsListPlacementPicture(placement, icon, list.devicePixelRatioF())));
    list.ButtonPLAlignment->setToolTip(Settings->GroupBox_PL_Alignment->title() +
                                       QStringLiteral(": ") + placementButton(placement)->text());
    // 4. The filter buttons, then the parts-list window follow the new layout.
    m_form.Filters().LayoutFilterButtons(); // the show/hide button came or went
    AlignPartsListWindow();
    FollowPartsListWindow();
}

void TWindowLayout::FollowPartsListWindow()
{
    // A docked window goes back to its place after a move or resize of its own has ended
    // (also after the window manager framed it), once the moves have rested a while.
    if (!PartListForm || PartListForm->property("dockFollowed").toBool())
        return;
    PartListForm->setProperty("dockFollowed", true);
    new TEventHook(PartListForm, [this](QEvent *e) {
        if ((e->type() == QEvent::Move || e->type() == QEvent::Resize) && PartListForm->isWindow())
            TimerRealignPartsList->start();
        return false;
    });
}

void TWindowLayout::AlignPartsListWindow()
{
    if (!PartListForm || !PartListForm->isVisible() || !PartListForm->isWindow())
        return;
    dock(PartsListPlacement(), m_form, *PartListForm);
}

void TWindowLayout::AlignCADPreviewWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->objectName() != QLatin1String("FormCADPreview") || !w->isVisible())
            continue;
        const auto *align = w->findChild<QAbstractButton *>(QStringLiteral("BtnAlign3DWindow"));
        if (align && align->isChecked())
            w->move(WindowDocking::CadPreviewPosition(m_form.pos(),
                                                      GetWindowFrameRect(&m_form).size()));
    }
}

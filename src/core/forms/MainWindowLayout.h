#pragma once

#include "core/PlacementPictures.h"

#include <QRect>

class QFont;
class QLabel;
class QSlider;
class QTimer;
class QToolButton;
class QWidget;
class TDockedPanelLayout;
class TMainForm;

// The main window's layout: the zoom on the bottom bar, the resize of the detail area and the
// upper panel, the integrated parts list's panel and the docking of the parts-list and
// CAD-preview windows, which follow the main window as it moves and changes its size.
class TWindowLayout
{
public:
    explicit TWindowLayout(TMainForm &form);

    // The zoom, the bottom bar's order, the parts list's panel and the window's resize hooks.
    void CreateComponents();

    // --- zoom (MainWindowZoom.cpp) ---------------------------------------------------------
    // The slider's position (the default before it exists).
    int ZoomPosition() const;
    // The row height of a font: its text height and one eighth.
    static int GetFontHeight(const QFont &font);
    // The zoom that the first activation will restore: the stored one, the default before
    // the settings are open.
    int StartZoom() const;
    // The tree and the filter buttons over the list made in the fonts of that zoom, before
    // they are measured or filled: the first activation's zoom then finds them as it leaves
    // them.
    void MakeInStartZoomFonts();
    void TrackBarZoomChange();
    void ButtonZoomPlusClick();
    void ButtonZoomMinusClick();
    void UpdateTopPanelMinHeight();
    // The height the top splitter lets the upper panel take for a wanted one.
    static int SplitterTopCanResize(int newSize);

    // --- resize (MainWindowLayout.cpp) -----------------------------------------------------
    // The layout after a resize (nothing before the first activation).
    void FormResize();
    void LayoutDetailPanel();

    // --- docking (MainWindowDocking.cpp) ---------------------------------------------------
    // The frame of a window on the desktop.
    static QRect GetWindowFrameRect(const QWidget *window);
    // The placement chosen in the settings dialog (integrated while it does not exist).
    TPartsListPlacement PartsListPlacement() const;
    void ApplyPartsListPlacement();
    // The parts-list window (while it is shown) and the CAD-preview window (while it is shown
    // and docked) follow the main window.
    void AlignPartsListWindow();
    void AlignCADPreviewWindow();

    // The zoom on the bottom bar, beside the language box.
    QWidget *ToolBarBottom = nullptr;
    QToolButton *ButtonZoomMinus = nullptr;
    QSlider *TrackBarZoom = nullptr;
    QToolButton *ButtonZoomPlus = nullptr;
    QLabel *LabelZoom = nullptr;
    // The zoom of the last run; 0 before the first (its columns keep their widths then).
    int FPreviousZoom = 0;
    // The top panel grown for the second ident-code field (kept over runs).
    bool FTopPanelExpanded = false;

    // The bar above the integrated parts list, and the layout that keeps its height.
    QWidget *SplitterPartsList = nullptr;
    TDockedPanelLayout *FPartsListPanelLayout = nullptr;
    // Where the parts-list window stood before it went into the main window.
    QRect FPartsListFloatingGeometry;
    // Docks the parts-list window again once its own moves and resizes have rested.
    QTimer *TimerRealignPartsList = nullptr;

private:
    void FollowPartsListWindow();

    TMainForm &m_form;
};

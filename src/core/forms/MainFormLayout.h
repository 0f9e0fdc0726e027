#pragma once

#include <QRect>

class QLabel;
class QSlider;
class QTimer;
class QToolButton;
class QWidget;
class TDockedPanelLayout;

// The main window's layout: the zoom, the resize of the detail area and the bottom bar, the
// integrated parts list's panel, the docking of the parts-list and CAD-preview windows, the
// dialog keys and the dynamic hints, and the spare parts of an expanded row. TMainForm
// inherits this state; its operations are in MainFormZoom.cpp, MainFormLayout.cpp,
// MainFormDocking.cpp, MainFormDialogKeys.cpp and MainFormSpareParts.cpp.
struct TWindowLayoutState
{
    // The zoom on the bottom bar, beside the language box.
    QWidget *ToolBarBottom = nullptr;
    QToolButton *ButtonZoomMinus = nullptr;
    QSlider *TrackBarZoom = nullptr;
    QToolButton *ButtonZoomPlus = nullptr;
    QLabel *LabelZoom = nullptr;
    // The zoom of the last run; 0 before the first (its columns keep their widths then).
    int FPreviousZoom = 0;

    // The bar above the integrated parts list, and the layout that keeps its height.
    QWidget *SplitterPartsList = nullptr;
    TDockedPanelLayout *FPartsListPanelLayout = nullptr;
    // Where the parts-list window stood before it went into the main window.
    QRect FPartsListFloatingGeometry;
    // Docks the parts-list window again once its own moves and resizes have rested.
    QTimer *TimerRealignPartsList = nullptr;
};

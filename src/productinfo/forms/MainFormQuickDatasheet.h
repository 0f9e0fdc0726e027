#pragma once

#include "platform/ConnectionState.h"
#include "services/PdhDatasheetTypes.h"

#include <QString>
#include <memory>

class QLabel;
class QTimer;
class TQuickDatasheetModel;
class TQuickDatasheetRequests;
class TQuickDatasheetView;

// The quick datasheet of the main window: the article's features from the product-data
// service in a two-column grid, the first five also as label pairs under the large photo
// (Label1/Label2 to Label9/Label10 of the article panel's PanelPhotoHiRes). TMainForm
// inherits this state; its operations are in MainFormQuickDatasheet.cpp.
struct TQuickDatasheetState
{
    // The datasheet of the article asked for last; none when nothing was asked or the
    // request failed.
    std::unique_ptr<TPdhDatasheet> CurrentPdhDatasheet;
    // Started at each selection, fires once; its "Tag" property holds the part number.
    QTimer *TimerQuickDataSheet = nullptr;
    TQuickDatasheetView *QuickDatasheet = nullptr;
    TQuickDatasheetModel *FQuickDatasheetModel = nullptr;
    TQuickDatasheetRequests *FQuickDatasheetRequests = nullptr;
    // Whether there is a network at all; tests put their own in its place.
    std::shared_ptr<IConnectionState> FConnectionState;
    // Where the next label pair goes in the photo panel.
    int FQuickDatasheetLabelTop = 0;
};

// One label pair: with a value, the name label at `top`, the value label 19 pixels lower
// and as high as its text needs, both visible with name and value as their hint; the
// result is the top of the next pair. Without a value both are emptied and hidden, and the
// next pair starts at the same top.
int ShowQuickDatasheetFeature(const QString &name, const QString &value, QLabel *nameLabel,
                              QLabel *valueLabel, int top);

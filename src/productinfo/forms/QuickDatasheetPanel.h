#pragma once

#include "services/PdhDatasheetTypes.h"

#include <QObject>
#include <QString>
#include <exception>
#include <memory>

class QLabel;
class QTimer;
class TMainForm;
class TQuickDatasheetModel;
class TQuickDatasheetRequests;
class TQuickDatasheetView;

// The quick datasheet of the main window: the article's features from the product-data
// service in a two-column grid, the first five also as label pairs under the large photo
// (Label1/Label2 to Label9/Label10 of the article panel's PanelPhotoHiRes). It is asked for
// 50 ms after a selection on a worker thread, so that the window goes on taking input; a
// later selection supersedes an unfinished request. After the first failure of the service
// no datasheet is asked for again in this run.
class TQuickDatasheetPanel : public QObject
{
public:
    explicit TQuickDatasheetPanel(TMainForm &form);
    ~TQuickDatasheetPanel() override;

    void CreateQuickDatasheetComponents();
    // Asks for the article's datasheet and shows it, before it returns (the exports read it
    // at once); LoadPdhDatasheet only replaces CurrentPdhDatasheet.
    void LoadQuickDatasheet(const QString &partNo);
    void LoadPdhDatasheet(const QString &articleId);
    // The datasheet of the shown article, asked for once the selection has rested 50 ms.
    void StartQuickDatasheetTimer(const QString &partNo, int delayMs = 50);
    void TimerQuickDataSheetTimer();
    void PrepareQuickDatasheetHeight();
    void QuickDatasheetDblClick();

    // The datasheet of the article asked for last; none when nothing was asked or the
    // request failed.
    std::unique_ptr<TPdhDatasheet> CurrentPdhDatasheet;
    // Started at each selection, fires once; its "Tag" property holds the part number.
    QTimer *TimerQuickDataSheet = nullptr;
    TQuickDatasheetView *QuickDatasheet = nullptr;
    TQuickDatasheetModel *FQuickDatasheetModel = nullptr;
    TQuickDatasheetRequests *FQuickDatasheetRequests = nullptr;
    // Where the next label pair goes in the photo panel.
    int FQuickDatasheetLabelTop = 0;

private:
    bool OfflineDown() const;
    bool Connected() const;
    void EmptyLabels();
    // The held datasheet into the grid and the label pairs; without one both stay empty.
    void ShowHeldDatasheet();
    void DatasheetArrived(std::unique_ptr<TPdhDatasheet> datasheet, std::exception_ptr failure);

    TMainForm &m_form;
};

// One label pair: with a value, the name label at `top`, the value label 19 pixels lower
// and as high as its text needs, both visible with name and value as their hint; the
// result is the top of the next pair. Without a value both are emptied and hidden, and the
// next pair starts at the same top.
int ShowQuickDatasheetFeature(const QString &name, const QString &value, QLabel *nameLabel,
                              QLabel *valueLabel, int top);

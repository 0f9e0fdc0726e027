#pragma once

#include <array>

class QLabel;
class QLineEdit;
class QTimer;
class QToolButton;
class QWidget;

// The list filters above the result list and the tree filter above the product tree. A
// filter's state lives in its controls: the ON image shown, a button down.
struct TListFilterState
{
    // Type code and designation: ON and OFF images shown alternately, the panel widens to
    // show the text box while the filter is on.
    QToolButton *ImageFilterTypeON = nullptr;
    QToolButton *ImageFilterTypeOFF = nullptr;
    QWidget *PanelFilterType = nullptr;
    QLineEdit *EditFilterByType = nullptr;
    QToolButton *ImageFilterDesignationON = nullptr;
    QToolButton *ImageFilterDesignationOFF = nullptr;
    QWidget *PanelFilterDesignation = nullptr;
    QLineEdit *EditFilterByDesignation = nullptr;
    // The information columns 1..9.
    std::array<QToolButton *, 10> FilterAddInfoON{};
    std::array<QToolButton *, 10> FilterAddInfoOFF{};
    std::array<QWidget *, 10> PanelFilterAddInfo{};
    std::array<QLineEdit *, 10> EditFilterAddInfo{};
    // The customer-key filter beside the customer-number box.
    QToolButton *BtnFilterByAddSearchKey = nullptr;
    // Shown rows / all rows.
    QLabel *NoOfItemsInProductList = nullptr;

    // The tree filter's box shows its grey hint instead of a filter text.
    QLineEdit *EditTreeSearch = nullptr;
    bool FTreeSearchHintShown = false;
    QTimer *TreeFilterTimer = nullptr;
};

#pragma once

#include <QObject>
#include <QString>
#include <array>

class QAction;
class QLabel;
class QLineEdit;
class QTimer;
class QToolButton;
class QWidget;
class TMainForm;
struct TProductData;
class TSearchKeyIndex;
struct TListFilters;

// The list filters above the result list (type code, designation, information columns, the
// core-range, product-filter and customer-key buttons), the result counter and the tree
// filter above the product tree. A filter's state lives in its controls: the ON image shown,
// a button down. What a filter lets through is decided by ListFilters.
class TResultFilters : public QObject
{
public:
    explicit TResultFilters(TMainForm &form);

    // The filter row is placed over the columns it filters; the tree filter above the tree.
    void CreateFilterComponents();
    // The filters as their controls stand; keys backs the customer-key filter.
    TListFilters CurrentListFilters(const TSearchKeyIndex &keys) const;
    bool RowPassesFilters(const TProductData &row) const;
    void UpdateResultCountLabel();
    void ImageFilterTypeClick();
    void ImageFilterDesignationClick();
    void FilterAddInfoClick(QObject *sender);
    void FilterChange();
    void BtnFilterCoreRangeClick();
    void BtnFilterProductListClick(QObject *sender);
    void BtnFilterByAddSearchKeyClick();
    void LayoutFilterButtons();
    // Between the two the filter row is placed once, at the end, when anything asked for it
    // (nothing reads the row's places before it is drawn).
    void BeginLayoutBatch();
    void EndLayoutBatch();
    // Every filter that is on, switched off through its own handler.
    void SwitchOffListFilters();
    void ReleaseFilterButtons();
    void SetFilterButtonImages();
    // The tree filter's box and its grey hint.
    void SetEditHint();
    void ClearEditHint();
    void EditTreeSearchEnter();
    void EditTreeSearchExit();
    void EditTreeSearchChange();
    void EditTreeSearchRightButtonClick();
    void TreeFilterTimerTimer();
    void ClearTreeFilter(bool select);
    // Clears the tree filter (force: also selects the first node).
    void ResetTreeFilter(bool force);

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
    QAction *EditTreeSearchRightButton = nullptr;
    bool FTreeSearchHintShown = false;
    QTimer *TreeFilterTimer = nullptr;
    // The applied tree filter, in capitals.
    QString FTreeFilterText;

private:
    // A text filter switched on or off: its panel's width, its box, the rows again.
    void SwitchTextFilter(QWidget *panel, QLineEdit *edit, bool on, int onWidth);

    TMainForm &m_form;
    int m_layoutBatch = 0;
    bool m_layoutPending = false;
};

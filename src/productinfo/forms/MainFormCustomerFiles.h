#pragma once

#include "productinfo/CustomerRowSources.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QToolButton;
class QWidget;
class TLnkLabel;

// The main window's part of the customer data files: what their readers leave for the other
// concerns, and the controls that show them.
struct TCustomerFilesState
{
    // --- search keys ----------------------------------------------------------------------
    QComboBox *CustNoCB = nullptr;
    QToolButton *BtnAdditionalSearchDocumentation = nullptr;
    QToolButton *BtnAddToAddSearchKey = nullptr;
    // Holds the chosen key's documentation link.
    TLnkLabel *LnkLabelAddSearchKeyDocu = nullptr;
    int FSearchKeyColumnWidth1 = 150;
    int FSearchKeyColumnWidth2 = 400; // ColumnWidth1 + ColumnWidth2

    // --- filters, additional products and tree nodes, as the last rebuild read them ---------
    TProductFilters FProductFilters;
    // Its product lines are not kept; FAddProductsProtected (configurator state) tells whether
    // they were scrambled.
    TAdditionalProducts FAdditionalProductsFile;
    TCustomerTreeNodes FCustomerTreeNodes;
    std::array<QLabel *, 11> LabelAddProductLegend{};      // 1..10
    std::array<QLabel *, 11> LabelAddProductLegendSmall{}; // 1..10

    // --- scrambling ---------------------------------------------------------------------------
    // The dealer's key base (0 without dealer branding).
    std::uint16_t FDealerKeyBase = 0;
    QMenu *PopupMenuEncrypt = nullptr;
    QAction *MenuItemEncode = nullptr;
    QAction *MenuEncodeTXT = nullptr;
    QAction *EncryptTXTforUserDomain = nullptr;
    QAction *EncryptTXTforEVERYBODY = nullptr;

    // Colour texts of the customer files that could not be read, told after a rebuild; each
    // is told once a run, however often the rows are rebuilt.
    QStringList FCustomerFileProblems;
    QStringList FCustomerFileProblemsTold;
};

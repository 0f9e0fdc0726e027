#pragma once

#include "core/ProductTreeRows.h"
#include "core/ProductTreeStyle.h"

#include <QColor>
#include <QStringList>

class QLabel;
class QLineEdit;
class QTimer;
class QToolButton;
class QWidget;
class TProductTreeDelegate;
class TProductTreeModel;
class TProductTreeNode;

// The product tree's part of the main window.
//
// The customer data files plug their nodes in through the fields under "customer nodes":
// their readers fill them (and the rows' TreeNodeIds slots 6..10, the filter buttons'
// "AltRender" and "HelpKeyword" properties), and the next BuildProductTree shows them.
struct TProductTreeState
{
    TProductTreeModel *FProductTreeModel = nullptr;
    TProductTreeDelegate *FProductTreeDelegate = nullptr;
    QToolButton *ButtonSearchTreeNodeInQuobel = nullptr;

    // The picture preview beside the tree.
    QWidget *PanelTreeZoom = nullptr;
    QLabel *LabelHeadline = nullptr;
    QLabel *ImageTreeZoom = nullptr;
    QLabel *LabelTreeZoom = nullptr;
    QTimer *HotNodeTimer = nullptr;
    // The node under the mouse, waiting for its preview.
    TProductTreeNode *FHotTreeNode = nullptr;

    // Applies the tree and the list filters a while after a filter changed.
    QTimer *ListFilterTimer = nullptr;

    // --- customer nodes ---------------------------------------------------------------
    // The search keys are offered as node 8500 (ShowInTree of the search-key file).
    bool FSearchKeysInTree = false;
    // The customer tree nodes: lines "id;parent id;flags" (ids 8000..8499) and captions.
    bool FAdditionalTreeNodesLoaded = false;
    QStringList FAdditionalTreeNodeLines;
    QStringList FAdditionalTreeNodeCaptions;
    QColor FAdditionalTreeNodeColor = ProductTreeColors::CustomerNodeDefault;
    // The additional-products files appear as check-box nodes 9000..9008.
    bool FAdditionalProductsInTree = false;

    // The first row of each tree node id, for the thumbnails and the preview.
    TTreeNodeFirstRows FTreeNodeFirstRows;
};

#pragma once

#include "core/ProductTreeRows.h"
#include "core/ProductTreeStyle.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QStringList>
#include <cstdint>
#include <memory>

class QKeyEvent;
class QLabel;
class QModelIndex;
class QTimer;
class QToolButton;
class QWidget;
class TCatalogueTreeAhead;
class TMainForm;
class TProductTreeDelegate;
class TProductTreeModel;
class TProductTreeNode;
struct TProductData;
struct TProductTreeInput;
struct TTopLevelTreeNode;

// The product tree beside the result list: its build from the catalogue and the customer's
// nodes, the clicks and keys that reduce the result list to a node, the check-box nodes, the
// painting and the picture preview beside it. The tree view itself is the window's
// ProductTree.
//
// The customer data files plug their nodes in through the fields under "customer nodes":
// their readers fill them (and the rows' TreeNodeIds slots 6..10, the filter buttons'
// "AltRender" and "HelpKeyword" properties), and the next BuildProductTree shows them.
class TProductTreePane
{
public:
    explicit TProductTreePane(TMainForm &form);
    ~TProductTreePane();

    // The model, the delegate, the shop button, the preview and the timers; Detach leaves
    // the view's callbacks, which outlive this part of the window.
    void CreateComponents();
    void Detach();

    void BuildProductTree();
    // Starts making on a worker the catalogue's nodes for the next BuildProductTree, which
    // takes them when its tables and texts are still the same.
    void MakeTreeAhead();
    // Starts measuring on a worker the captions that the first tree shows, collapsed to the
    // focused row's node, in the tree's font.
    void MeasureCaptionsAhead();
    // Every node's name in the new language.
    void RewriteTreeNodeNames();
    // Applies the focused tree node (or the node under the mouse) to the result list.
    void ProductTreeWasClicked(bool fromKeyboard, bool fillSearchField);
    // The first row, in list order, whose tree node id of the level is the id.
    const TProductData *GetListDataForTreeNode(std::int16_t nodeId, int level);
    bool IsInRegionMask(const QString &mask) const;
    void ProductTreeNodeClick(const QModelIndex &index, bool onExpandButton);
    void ProductTreeKeyUp(QKeyEvent *event);
    void ProductTreeChecked(TProductTreeNode *node);
    void ProductTreeHotChange(const QModelIndex &index);
    void ProductTreeMouseLeave();
    void HotNodeTimerTimer();
    void ListFilterTimerTimer();
    TProductTreeNode *FocusedTreeNode() const;
    // The focus follows the result list's focused row.
    void FocusProductTreeNode(int nodeId);

    // The picture preview.
    double GetDpiScale() const;
    void CollectLeafPictures(TProductTreeNode *node, QList<QImage> &pictures,
                             QStringList &captions);
    void CollectChildPictures(TProductTreeNode *node, QList<QImage> &pictures,
                              QStringList &captions);
    QImage FindFirstLeafPicture(TProductTreeNode *node);
    void ShowTreeZoomPanel(TProductTreeNode *node, int width, int height);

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

private:
    // The nodes after the catalogue and the customer's: search keys, filters, phased-out and
    // additional products.
    QList<TTopLevelTreeNode> TopLevelTreeNodes() const;
    // The language number of the node names and the version text of the root node.
    int NodeNamesLanguage() const;
    QString RootVersionText() const;
    // The catalogue's part of the tree's input: its tables, language, region and version.
    TProductTreeInput CatalogueInput() const;
    TMainForm &m_form;
    std::unique_ptr<TCatalogueTreeAhead> FTreeAhead;
};

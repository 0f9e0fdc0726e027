// The picture preview beside the product tree: a quarter of a second after the mouse came
// to rest on a catalogue node, the node's pictures (a collage for a heading, the first
// article's picture for a leaf) are shown next to the tree.
#include "core/ProductTreeBuild.h"
#include "core/ProductTreeModel.h"
#include "core/TreePreview.h"
#include "core/forms/FormRefs.h"
#include "core/forms/LanguageSwitch.h"
#include "core/forms/MainForm.h"
#include "core/forms/MainWindowLayout.h"
#include "core/forms/ProductTreePane.h"
#include "core/forms/SettingsDLG.h"

#include <QCheckBox>
#include <QLabel>
#include <QScreen>
#include <QSlider>
#include <QSplitter>
#include <QTimer>
#include <QTreeView>
#include <algorithm>

namespace {
constexpr int kCollageMaxColumns = 4;
constexpr int kHeadlineMargin = 2;
const QString kStarSuffix = QStringLiteral(" \u2605");

QFont captionFont()
{
    return QFont(QStringLiteral("Arial"));
}

// The preview shows pictures from the open picture package, when the settings want it.
bool previewWanted(bool picturesAvailable)
{
    return picturesAvailable && Settings && Settings->CheckBox_ShowTreePicPopup->isChecked();
}
} // namespace

// The factor against the 96 dpi base: a screen at 144 logical dpi gives 1.5. With no screen, or a
// reported dpi of 0, it falls back to 1.0, so callers never scale a picture by zero.
double TProductTreePane::GetDpiScale() const
{
    const QScreen *s = m_form.screen();
    const double dpi = s ? s->logicalDotsPerInch() : 0;
    return dpi > 0 ? dpi / 96.0 : 1.0;
}

// Restarts the wait at each change of node, so a mouse passing quickly over several rows shows
// nothing until it rests on one. Only the node is remembered here; HotNodeTimerTimer does the
// loading once the timer fires. A null node leaves the timer stopped.
void TProductTreePane::ProductTreeHotChange(const QModelIndex &index)
{
    if (!previewWanted(m_form.Language().FPackages.Pictures.available()))
        return;
    HotNodeTimer->stop();
    FHotTreeNode = FProductTreeModel->NodeFromIndex(index);
    if (FHotTreeNode)
        HotNodeTimer->start();
}

// Hiding the panel is not enough: the timer may still be running for the last node, so it is
// stopped and the node dropped, or the preview would appear after the mouse has gone.
void TProductTreePane::ProductTreeMouseLeave()
{
    PanelTreeZoom->hide();
    HotNodeTimer->stop();
    FHotTreeNode = nullptr;
}

void TProductTreePane::HotNodeTimerTimer()
{
    HotNodeTimer->stop();
    // The node is taken and cleared before the checks, so each wait serves one preview at most,
    // whichever return is taken below.
    TProductTreeNode *node = FHotTreeNode;
    FHotTreeNode = nullptr;
    if (!previewWanted(m_form.Language().FPackages.Pictures.available()) || !node)
        return;
    // The old preview goes first, so each early return below leaves no picture of another node on
    // screen. The caption label is hidden too, because ShowTreeZoomPanel reserves height for it
    // unless it is hidden; a collage leaves it that way.
    PanelTreeZoom->hide();
    LabelTreeZoom->hide();
    if (!TreeNodeIds::IsCatalogue(node->Data.NodeId))
        return;
    LabelHeadline->setText(node->Data.Caption);
    const int zoom = m_form.MainLayout().ZoomPosition();
    const double scale = TreePreview::ZoomPictureScale(zoom);

    if (node->ChildCount() > 0) {
        QList<QImage> pictures;
        QStringList captions;
        // One childless child is enough to choose the leaf collage. A heading with both articles
        // and subheadings then shows the articles alone, since CollectLeafPictures skips children
        // that have children of their own.
        bool leafChild = false;
        for (int i = 0; i < node->ChildCount() && !leafChild; ++i)
            leafChild = node->Child(i)->ChildCount() == 0;
        if (leafChild)
            CollectLeafPictures(node, pictures, captions);
        else
            CollectChildPictures(node, pictures, captions);
        if (pictures.isEmpty())
            return;
        const int cellWidth = TreePreview::MaxScaledWidth(pictures, scale);
        const int columns =
            TreePreview::CollageColumns(kCollageMaxColumns, cellWidth, m_form.PanelClient->width());
        const QImage collage = TreePreview::BuildPictureCollage(pictures, columns, captions, scale,
                                                                GetDpiScale(), zoom, captionFont());
        if (collage.isNull())
            return;
        ImageTreeZoom->setPixmap(QPixmap::fromImage(collage));
        // Only the size and x = 0 last; ShowTreeZoomPanel moves the picture down below the
        // headline and keeps its x.
        ImageTreeZoom->setGeometry(0, 0, collage.width(), collage.height());
        ShowTreeZoomPanel(node, collage.width(), collage.height());
        return;
    }

    const TProductData *row =
        GetListDataForTreeNode(static_cast<std::int16_t>(node->Data.NodeId), 0);
    const QImage picture = row ? m_form.Language().FPackages.Pictures.LoadArchivePicture(
                                     TPicturePackage::Kind::Picture, row->PartNo)
                               : QImage();
    if (picture.isNull())
        return;
    const TreePreview::TLeafPreviewSize size =
        TreePreview::LeafPreviewSize(picture.size(), zoom, GetDpiScale());
    ImageTreeZoom->setPixmap(QPixmap::fromImage(picture.scaled(
        size.PictureWidth, size.PictureHeight, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    // Centres the picture when the panel is wider: a panel of 200 and a picture of 120 give x =
    // 40. ShowTreeZoomPanel keeps this x and replaces the y of 0.
    ImageTreeZoom->setGeometry((size.PanelWidth - size.PictureWidth) / 2, 0, size.PictureWidth,
                               size.PictureHeight);
    QFont font = LabelTreeZoom->font();
    font.setPointSize(zoom);
    LabelTreeZoom->setFont(font);
    QPalette p = LabelTreeZoom->palette();
    p.setColor(QPalette::WindowText,
               node->Data.Starred ? ProductTreeColors::Starred : QColor(Qt::black));
    LabelTreeZoom->setPalette(p);
    LabelTreeZoom->setText(TreePreview::LastWord(node->Data.Caption) +
                           (node->Data.Starred ? kStarSuffix : QString()));
    // Must come before ShowTreeZoomPanel, which measures the label only if it is not hidden.
    // isHidden tells of the label's own state, so this works while the panel around it is still
    // hidden.
    LabelTreeZoom->show();
    ShowTreeZoomPanel(node, size.PanelWidth, size.PictureHeight);
}

// Fills both lists in step: a caption is added only after its picture was loaded, so entry i of
// one belongs to entry i of the other. Children without a row or a picture are left out, and the
// lists may end up empty.
void TProductTreePane::CollectLeafPictures(TProductTreeNode *node, QList<QImage> &pictures,
                                           QStringList &captions)
{
    pictures.clear();
    captions.clear();
    for (int i = 0; i < node->ChildCount(); ++i) {
        const TProductTreeNode *child = node->Child(i);
        if (child->ChildCount() > 0)
            continue;
        const auto id = static_cast<std::int16_t>(child->Data.NodeId);
        const TProductData *row = nullptr;
        // Tries the id at levels 0, 1 and 2 and stops at the first level that has a row, so a
        // lower level wins when several match.
        for (int level = 0; level <= 2 && !row; ++level)
            row = GetListDataForTreeNode(id, level);
        if (!row)
            continue;
        const QImage picture = m_form.Language().FPackages.Pictures.LoadArchivePicture(
            TPicturePackage::Kind::Picture, row->PartNo);
        if (picture.isNull())
            continue;
        pictures.append(picture);
        captions.append(TreePreview::LastWord(child->Data.Caption) +
                        (child->Data.Starred ? kStarSuffix : QString()));
    }
}

// One picture for each child that has any beneath it, under the child's full caption. Unlike
// CollectLeafPictures it appends without clearing, so the caller has to pass empty lists.
void TProductTreePane::CollectChildPictures(TProductTreeNode *node, QList<QImage> &pictures,
                                            QStringList &captions)
{
    for (int i = 0; i < node->ChildCount(); ++i) {
        TProductTreeNode *child = node->Child(i);
        const QImage picture = FindFirstLeafPicture(child);
        if (picture.isNull())
            continue;
        pictures.append(picture);
        captions.append(child->Data.Caption);
    }
}

// Searches depth first in child order and stops at the first picture that loads. A leaf without a
// row or picture gives a null image, which sends the loop on to the next sibling; null at the top
// means the whole branch has none.
QImage TProductTreePane::FindFirstLeafPicture(TProductTreeNode *node)
{
    if (node->ChildCount() == 0) {
        const TProductData *row =
            GetListDataForTreeNode(static_cast<std::int16_t>(node->Data.NodeId), 0);
        return row ? m_form.Language().FPackages.Pictures.LoadArchivePicture(
                         TPicturePackage::Kind::Picture, row->PartNo)
                   : QImage();
    }
    for (int i = 0; i < node->ChildCount(); ++i) {
        const QImage picture = FindFirstLeafPicture(node->Child(i));
        if (!picture.isNull())
            return picture;
    }
    return QImage();
}

// Places the panel and its three labels, working in the main form's coordinates. The caller must
// first set the headline text, the picture with its size and x, and the label's visibility,
// because all of them are read here.
void TProductTreePane::ShowTreeZoomPanel(TProductTreeNode *node, int width, int height)
{
    const int headline = LabelHeadline->sizeHint().height();
    const int label = LabelTreeZoom->isHidden() ? 0 : LabelTreeZoom->sizeHint().height();
    const int panelHeight = headline + height + kHeadlineMargin + label;

    // Beside the tree, at the splitter, moved left when the window is too narrow.
    const QWidget *splitter = m_form.SplitterTree->handle(1);
    int left = splitter->mapTo(&m_form, QPoint(0, 0)).x();
    // With the splitter at 300, a form 800 wide and a panel of 600, left becomes 200. A panel of
    // 900 would give -100, which the outer max raises to 0.
    left = std::max(std::min(left, m_form.width() - width), 0);
    // At the node's height, inside the tree's client area.
    const QRect tree(m_form.ProductTree->viewport()->mapTo(&m_form, QPoint(0, 0)),
                     m_form.ProductTree->viewport()->size());
    const QModelIndex index = FProductTreeModel->IndexFromNode(node);
    int top = m_form.ProductTree->viewport()
                  ->mapTo(&m_form, m_form.ProductTree->visualRect(index).topLeft())
                  .y();
    // A panel as tall as the tree or taller starts at its top; this also keeps the clamp below
    // from getting an upper bound under its lower one. With the tree at 100 and 400 high, bottom()
    // is 499, so a panel of 150 starts at 350 at the lowest.
    if (panelHeight >= tree.height())
        top = tree.top();
    else
        top = std::clamp(top, tree.top(), tree.bottom() + 1 - panelHeight);

    PanelTreeZoom->setGeometry(left, top, width, panelHeight);
    LabelHeadline->setGeometry(0, 0, width, headline);
    // Overwrites the full caption with the shortened one, so the caption has to be set anew before
    // each call.
    LabelHeadline->setText(
        u' ' + TreePreview::EllipsisText(LabelHeadline->text(), LabelHeadline->font(), width));
    ImageTreeZoom->move(ImageTreeZoom->x(), headline + kHeadlineMargin);
    // QRect's bottom() is the last row inside the picture, hence the + 1 to start directly beneath
    // it. For a collage the label height is 0.
    LabelTreeZoom->setGeometry(0, ImageTreeZoom->geometry().bottom() + 1, width, label);
    PanelTreeZoom->show();
    PanelTreeZoom->raise();
}

#pragma once

#include "core/ProductTreeStyle.h"

#include <QFont>
#include <QHash>
#include <QImage>
#include <QStyledItemDelegate>
#include <array>
#include <functional>

class TProductTreeNode;

// Draws the product tree's nodes: the background and stripe of the node kinds, the check
// box, the thumbnail of a leaf's first article and the caption with the tree filter's match
// in bold blue.
class TProductTreeDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit TProductTreeDelegate(QObject *parent = nullptr);

    std::function<TTreeNodeStyle(const TProductTreeNode &)> NodeStyle;
    // The node's thumbnail; null for none.
    std::function<QImage(const TProductTreeNode &)> Thumbnail;
    // The applied tree filter text (ASCII upper case); empty for none.
    std::function<QString()> FilterText;

    // The row height of a font: its height and one eighth of it.
    static int RowHeight(const QFont &font);
    // The background and stripe of a whole row (the view draws it before the row).
    void PaintRowBackground(QPainter *painter, const QRect &row, const TProductTreeNode &node,
                            bool selected, const QPalette &palette) const;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    TTreeNodeStyle styleOf(const TProductTreeNode &node) const;
    // The width of a caption in the font, remembered: the tree's column fits its contents
    // and asks every node for its size at each layout, and shaping the captions again each
    // time is what that costs.
    int captionWidth(const QFont &font, const QString &caption) const;

    struct TCaptionWidths
    {
        QFont Font;
        qreal Dpi = 0;
        QHash<QString, int> Widths;
    };
    // Upright and italic.
    mutable std::array<TCaptionWidths, 2> m_captionWidths;
};

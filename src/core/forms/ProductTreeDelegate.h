#pragma once

#include "core/ProductTreeStyle.h"

#include <QFont>
#include <QHash>
#include <QImage>
#include <QStyledItemDelegate>
#include <functional>
#include <memory>
#include <vector>

class TCaptionWidthsAhead;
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

    // Widths measured ahead, taken when the delegate first measures in their font.
    void SetWidthsAhead(std::shared_ptr<TCaptionWidthsAhead> ahead);

    // The star after a starred node's caption.
    static QString StarMark();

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
    // A caption's width in the bold (and italic) form of the font, and the font's row height:
    // the view measures every shown node at each layout and resize, in one font until the
    // zoom changes it.
    int captionWidth(const QFont &font, bool italic, const QString &caption) const;
    int rowHeight(const QFont &font) const;
    void useFont(const QFont &font) const;
    // Where the baseline stands below a row's top: the same for every row of a font.
    int baselineOffset(const QFont &font, int rowHeight) const;

    mutable QFont m_measuredFont;
    mutable int m_rowHeight = -1;
    mutable QHash<QString, int> m_widths[2]; // upright, italic
    mutable std::shared_ptr<TCaptionWidthsAhead> m_widthsAhead;
    struct TBaseline
    {
        QFont Font;
        int RowHeight = 0;
        int Offset = 0;
    };
    mutable std::vector<TBaseline> m_baselines;
};

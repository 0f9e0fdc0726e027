#pragma once

#include "core/ProductListCellStyle.h"

#include <QFont>
#include <QImage>
#include <QStyledItemDelegate>
#include <functional>
#include <vector>

class TProductListModel;

// Draws the result list's cells itself: the background colour the main window decides, the
// text in its colour and weight, the marks of the Type column, the thumbnail and the grid.
class TProductListDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit TProductListDelegate(QObject *parent = nullptr);

    std::function<QColor(const TProductData &, int column)> CellColor;
    std::function<TCellTextStyle(const TProductData &, int column)> TextStyle;
    std::function<std::vector<TColumnMark>(const TProductData &)> TypeColumnMarks;
    // The row's thumbnail for the picture column; null for none.
    std::function<QImage(const TProductData &)> Thumbnail;
    int RowHeight = 19;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    // The cells' fonts, made once per view font: a font made per cell looks its face up anew.
    const QFont &cellFont(const QFont &viewFont, bool bold) const;

    mutable QFont m_viewFont;
    mutable QFont m_cellFonts[2]; // regular, bold
    mutable bool m_hasCellFonts = false;
};

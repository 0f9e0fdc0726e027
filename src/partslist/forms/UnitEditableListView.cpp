#include "partslist/forms/UnitEditableListView.h"

#include "partslist/PartsListColumns.h"
#include "partslist/PartsListModel.h"
#include "platform/DesignScale.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <algorithm>

namespace {

// The lists' font at zoom 100 %: the product tree's, 11 points.
constexpr double kPointSizeAt100 = 11.0;

} // namespace

TEditableListView::TEditableListView(QWidget *parent) : QTableView(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(true);
    setWordWrap(false);
    setFrameShape(QFrame::NoFrame);
    setContextMenuPolicy(Qt::CustomContextMenu);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalHeader()->hide();
    horizontalHeader()->setMinimumSectionSize(0);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setStretchLastSection(false);
    QPalette p = palette();
    p.setColor(QPalette::Base, Qt::white);
    setPalette(p);
    FitRowHeight();
    connect(horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int column, int, int newSize) { keepLeastWidth(column, newSize); });
}

void TEditableListView::SetListModel(TPartsListModel *model)
{
    m_model = model;
    setModel(model);
    m_designWidths.assign(PartsListColumn::Count, 0);
    for (int c = 0; c < PartsListColumn::Count; ++c)
        m_designWidths[static_cast<size_t>(c)] =
            PartsListColumns::ColumnLayout(c, model->List()).width;
    layOut();
    // A caption in another language may need more room.
    connect(model, &QAbstractItemModel::headerDataChanged, this,
            [this](Qt::Orientation, int first, int last) {
                for (int c = first; c <= last; ++c)
                    layOut(c);
            });
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TEditableListView::selectionChangedBy);
}

std::vector<int> TEditableListView::SelectedRows() const
{
    std::vector<int> rows;
    if (!selectionModel())
        return rows;
    for (const QItemSelectionRange &range : selectionModel()->selection()) {
        for (int r = range.top(); r <= range.bottom(); ++r)
            rows.push_back(r);
    }
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

int TEditableListView::SelectedCount() const
{
    return static_cast<int>(SelectedRows().size());
}

int TEditableListView::FirstSelectedRow() const
{
    const std::vector<int> rows = SelectedRows();
    return rows.empty() ? -1 : rows.front();
}

void TEditableListView::SelectRow(int row)
{
    const QModelIndex index = model()->index(row, 0);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                 QItemSelectionModel::Rows);
    scrollTo(index);
}

ListStream::Widths TEditableListView::StoredWidths() const
{
    ListStream::Widths widths{};
    for (int c = 0; c < ListStream::kStoredWidths; ++c)
        widths[static_cast<size_t>(c)] = DesignWidth(c);
    return widths;
}

void TEditableListView::SetStoredWidths(const ListStream::Widths &widths)
{
    for (int c = 0; c < ListStream::kStoredWidths; ++c)
        SetDesignWidth(c, widths[static_cast<size_t>(c)]);
}

int TEditableListView::DesignWidth(int column) const
{
    return column >= 0 && column < static_cast<int>(m_designWidths.size())
               ? m_designWidths[static_cast<size_t>(column)]
               : ToDesign(columnWidth(column));
}

void TEditableListView::SetDesignWidth(int column, int designWidth)
{
    if (column < 0 || column >= static_cast<int>(m_designWidths.size()))
        return;
    m_designWidths[static_cast<size_t>(column)] = designWidth;
    layOut(column);
}

int TEditableListView::captionWidth(int column) const
{
    const QString caption =
        model() ? model()->headerData(column, Qt::Horizontal).toString() : QString();
    if (caption.isEmpty())
        return 0;
    const QHeaderView *header = horizontalHeader();
    return header->fontMetrics().horizontalAdvance(caption) +
           2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
}

void TEditableListView::layOut(int column)
{
    const int first = column < 0 ? 0 : column;
    const int last = column < 0 ? static_cast<int>(m_designWidths.size()) - 1 : column;
    m_layingOut = true;
    for (int c = first; c <= last && c < static_cast<int>(m_designWidths.size()); ++c) {
        const int least = ToPixels(PartsListColumns::ColumnLayout(c).minimumWidth);
        setColumnWidth(c, std::max({ToPixels(m_designWidths[static_cast<size_t>(c)]),
                                    captionWidth(c), least}));
    }
    m_layingOut = false;
}

void TEditableListView::FitRowHeight()
{
    verticalHeader()->setMinimumSectionSize(fontMetrics().height() + 2);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
}

void TEditableListView::keyPressEvent(QKeyEvent *event)
{
    if (OnKeyDown && OnKeyDown(event)) {
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void TEditableListView::mouseReleaseEvent(QMouseEvent *event)
{
    QTableView::mouseReleaseEvent(event);
    if (OnClick && event->button() == Qt::LeftButton)
        OnClick();
}

void TEditableListView::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTableView::mouseDoubleClickEvent(event);
    if (OnDblClick)
        OnDblClick();
}

void TEditableListView::changeEvent(QEvent *event)
{
    QTableView::changeEvent(event);
    if (event->type() != QEvent::FontChange)
        return;
    FitRowHeight();
    // The columns keep their design widths and take the room the new font needs.
    const double points = font().pointSizeF() > 0 ? font().pointSizeF() : font().pixelSize() * 0.75;
    m_fontGrowth = std::max(1.0, points / kPointSizeAt100);
    layOut();
}

double TEditableListView::layoutScale() const
{
    return DesignScale::Current() * m_fontGrowth;
}

int TEditableListView::ToPixels(int designWidth) const
{
    return DesignScale::ToPixels(designWidth, layoutScale());
}

int TEditableListView::ToDesign(int pixels) const
{
    return DesignScale::ToDesign(pixels, layoutScale());
}

void TEditableListView::selectionChangedBy(const QItemSelection &selected,
                                           const QItemSelection &deselected)
{
    if (!OnSelectItem)
        return;
    if (!selected.isEmpty())
        OnSelectItem(selected.first().top(), true);
    else
        OnSelectItem(deselected.isEmpty() ? -1 : deselected.first().top(), false);
}

void TEditableListView::keepLeastWidth(int column, int newSize)
{
    if (m_layingOut || column < 0 || column >= static_cast<int>(m_designWidths.size()))
        return;
    // Dragged by the user: that is the column's width now, kept within its least.
    m_designWidths[static_cast<size_t>(column)] = ToDesign(newSize);
    const int least = ToPixels(PartsListColumns::ColumnLayout(column).minimumWidth);
    if (newSize < least)
        layOut(column);
}

#include "partslist/forms/UnitEditableListView.h"

#include "partslist/PartsListColumns.h"
#include "partslist/PartsListModel.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>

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
    for (int c = 0; c < PartsListColumn::Count; ++c)
        setColumnWidth(c, PartsListColumns::ColumnLayout(c, model->List()).width);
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
        widths[static_cast<size_t>(c)] = columnWidth(c);
    return widths;
}

void TEditableListView::SetStoredWidths(const ListStream::Widths &widths)
{
    for (int c = 0; c < ListStream::kStoredWidths; ++c)
        setColumnWidth(c, widths[static_cast<size_t>(c)]);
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
    if (event->type() == QEvent::FontChange)
        FitRowHeight();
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
    const int least = PartsListColumns::ColumnLayout(column).minimumWidth;
    if (newSize < least)
        setColumnWidth(column, least);
}

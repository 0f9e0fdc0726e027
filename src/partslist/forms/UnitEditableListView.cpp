/*
 * Shows a parts list as a table whose cells open a line editor on request. Qt's own edit triggers
 * are off: a middle click, or Ctrl pressed and released alone after a click, opens the editor at
 * the click point, and scrolling closes it without writing. The delegate reports its editor to the
 * view, which so knows whether one is open. Column widths are kept in design units, and layOut
 * turns them into pixels for the current scale and font, with room for the caption.
 */
#include "partslist/forms/UnitEditableListView.h"

#include "partslist/PartsListColumns.h"
#include "partslist/PartsListModel.h"
#include "platform/DesignScale.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <algorithm>

// The inline editor of a cell: a line editor over the cell, its text written through the
// model. Tab leaves it as focus-out does, without opening the next cell.
class TCellEditDelegate : public QStyledItemDelegate
{
public:
    explicit TCellEditDelegate(TEditableListView *view) : QStyledItemDelegate(view), m_view(view) {}

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &,
                          const QModelIndex &index) const override
    {
        auto *editor = new QLineEdit(parent);
        editor->setObjectName(QStringLiteral("CellEditor"));
        editor->setFrame(false);
        editor->setAccessibleName(
            index.model()->headerData(index.column(), Qt::Horizontal).toString());
        // The view must learn of the editor here, as StartCellEdit tests right after edit()
        // whether one was made.
        m_view->editorMade(editor);
        return editor;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        static_cast<QLineEdit *>(editor)->setText(index.data(Qt::EditRole).toString());
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override
    {
        model->setData(index, static_cast<QLineEdit *>(editor)->text(), Qt::EditRole);
    }

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            auto *editor = qobject_cast<QWidget *>(object);
            if (editor && (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)) {
                // Commit comes before close, as the text is read from the editor. The base class
                // would take Tab as a move to the next or previous cell, so the key stops here
                // with NoHint.
                emit commitData(editor);
                emit closeEditor(editor, QAbstractItemDelegate::NoHint);
                return true;
            }
            // Asked before the editor sees the key, so the list's key handler can take a plain
            // Delete that would otherwise remove a character.
            if (m_view->editorKey(key))
                return true;
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    TEditableListView *m_view;
};

namespace {

// The lists' font at zoom 100 %: the product tree's, 11 points.
constexpr double kPointSizeAt100 = 11.0;

} // namespace

TEditableListView::TEditableListView(QWidget *parent) : QTableView(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Editing starts through StartCellEdit, which forces it, so a double click or a typed key
    // opens no editor by Qt's rules.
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
    setItemDelegate(new TCellEditDelegate(this));
    for (QScrollBar *bar : {horizontalScrollBar(), verticalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, this, [this] { scrolled(); });
    // Connected in the constructor, so slots that are connected later find m_menuPoint already
    // set. The point is in the viewport's coordinates.
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { m_menuPoint = pos; });
}

void TEditableListView::SetListModel(TPartsListModel *model)
{
    // The model comes before the widths, as layOut reads the captions from it and the columns
    // exist only then. Widths set earlier are replaced by the list's defaults, so stored widths
    // must be set after this call.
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
    // setModel brings a new selection model, so this connection has to follow it.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TEditableListView::selectionChangedBy);
}

std::vector<int> TEditableListView::SelectedRows() const
{
    std::vector<int> rows;
    if (!selectionModel())
        return rows;
    // Ranges can share rows: 4 to 5 and 2 to 4 give 4, 5, 2, 3, 4, which become 2, 3, 4, 5. unique
    // removes only equal neighbours, so the sort must come first.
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
    // The values are in design units and so do not depend on the scale in force. Only the first
    // kStoredWidths columns take part.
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
    // A column without an entry, as before SetListModel, gets its pixel width converted back
    // instead.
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
    // The margin counts on both sides: a text of 70 pixels with a margin of 4 needs 78.
    return header->fontMetrics().horizontalAdvance(caption) +
           2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
}

void TEditableListView::layOut(int column)
{
    const int first = column < 0 ? 0 : column;
    const int last = column < 0 ? static_cast<int>(m_designWidths.size()) - 1 : column;
    // setColumnWidth emits sectionResized at once, and without the flag keepLeastWidth would store
    // the result as the user's width: a column meant to be 40 pixels but widened to 78 for its
    // caption would stay at 78 for good.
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

// --- the inline editor -----------------------------------------------------------------------

void TEditableListView::StartCellEdit(const QPoint &point)
{
    const QModelIndex index = indexAt(point);
    // A point beside the cells, or a refusal by OnEditing, leaves an open editor as it is; it is
    // cancelled only after both tests.
    if (!index.isValid() || (OnEditing && !OnEditing()))
        return;
    CancelCellEdit();
    // AllEditTriggers gets past the disabled triggers, but a cell that the model marks as not
    // editable still opens no editor. edit() reaches editorMade through the delegate, so m_editor
    // is set afterwards only if one opened.
    edit(index, QAbstractItemView::AllEditTriggers, nullptr);
    if (m_editor) {
        m_editRow = index.row();
        m_editColumn = index.column();
        m_editor->setFocus(Qt::OtherFocusReason);
    }
}

void TEditableListView::CommitCellEdit()
{
    if (QLineEdit *editor = m_editor) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void TEditableListView::CancelCellEdit()
{
    // There is no commitData here, so the typed text is dropped.
    if (QLineEdit *editor = m_editor)
        closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
}

int TEditableListView::EditRow() const
{
    // m_editRow keeps its value after an edit ends, so it counts only while an editor is open.
    return m_editor ? m_editRow : -1;
}

int TEditableListView::EditColumn() const
{
    return m_editor ? m_editColumn : -1;
}

void TEditableListView::editorMade(QLineEdit *editor)
{
    m_editor = editor;
    m_ctrlAlone = false;
}

bool TEditableListView::editorKey(QKeyEvent *event)
{
    // Delete on the number pad counts as plain; with Shift or Ctrl the key stays with the editor.
    const bool plainDelete = event->key() == Qt::Key_Delete &&
                             (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    return plainDelete && OnKeyDown && OnKeyDown(event);
}

void TEditableListView::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    // The delegate's closeEditor signal lands here too, so Tab, Enter and Escape clear the pointer
    // as well. The comparison keeps a newer editor known when an older one closes late.
    if (editor == m_editor)
        m_editor = nullptr;
    QTableView::closeEditor(editor, hint);
}

void TEditableListView::scrolled()
{
    ResetClickPos();
    CancelCellEdit();
}

void TEditableListView::wheelEvent(QWheelEvent *event)
{
    ResetClickPos();
    // At the end of the scroll range no bar changes its value and scrolled does not run, so the
    // wheel cancels the edit itself.
    CancelCellEdit();
    QTableView::wheelEvent(event);
}

void TEditableListView::mousePressEvent(QMouseEvent *event)
{
    m_ctrlAlone = false;
    QTableView::mousePressEvent(event);
    CancelCellEdit();
    m_clickPoint = event->position().toPoint();
    if (event->button() == Qt::MiddleButton)
        StartCellEdit(m_clickPoint);
}

void TEditableListView::keyReleaseEvent(QKeyEvent *event)
{
    // Worked out before the flag is cleared. Click, Ctrl down, Ctrl up opens the editor; Ctrl
    // down, C, Ctrl up does not, as the C has cleared the flag.
    const bool ctrlAlone = event->key() == Qt::Key_Control && !event->isAutoRepeat() && m_ctrlAlone;
    if (!event->isAutoRepeat())
        m_ctrlAlone = false;
    QTableView::keyReleaseEvent(event);
    if (ctrlAlone)
        StartCellEdit(m_clickPoint);
}

// --- events --------------------------------------------------------------------------------

void TEditableListView::keyPressEvent(QKeyEvent *event)
{
    // The first press sets the flag, while an automatic repeat only keeps it, so holding Ctrl on
    // after Ctrl+C does not set it again.
    if (event->key() == Qt::Key_Control)
        m_ctrlAlone = m_ctrlAlone || !event->isAutoRepeat();
    else
        m_ctrlAlone = false;
    if (OnKeyDown && OnKeyDown(event)) {
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void TEditableListView::mouseReleaseEvent(QMouseEvent *event)
{
    QTableView::mouseReleaseEvent(event);
    // A middle click must leave here, or the editor that its press opened would be cancelled on
    // release.
    if (event->button() != Qt::LeftButton)
        return;
    CancelCellEdit();
    m_clickPoint = event->position().toPoint();
    if (OnClick)
        OnClick();
}

void TEditableListView::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Qt sends a release after this event too, so OnClick runs once more after OnDblClick.
    QTableView::mouseDoubleClickEvent(event);
    m_clickPoint = event->position().toPoint();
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
    // A font set in pixels has no point size, so 0.75 converts it at 96 dots per inch: 16 pixels
    // are 12 points, a growth of 12 / 11, about 1.09. Below 11 points the growth stays 1, so
    // columns do not shrink with the font.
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
    // One call per change, with only the top row of the first range: going from row 2 to row 5
    // reports 5 as selected and does not mention 2. A row of -1 means that neither side holds one.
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
    // Below the least the column springs back, though the smaller design width stays stored.
    // Between the least and the caption's width it stays as dragged until the next layOut widens
    // it.
    if (newSize < least)
        layOut(column);
}

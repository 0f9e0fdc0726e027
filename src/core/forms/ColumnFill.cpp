/*
 * Widens a header's sections beyond their own widths and records the added part per column, so
 * that it can be taken off again. Resizes of the viewport or a section, and changes of geometry,
 * section count or captions, lead to fill(), which recovers the own widths, works out new
 * additions and resizes the sections whose addition changed. Those resizes signal back into
 * fill(), so a flag stops the re-entry. OwnWidth reads the same record from outside, finding the
 * filler by its object name among the header's direct children.
 */
#include "core/forms/ColumnFill.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QHeaderView>
#include <QStyle>
#include <algorithm>

namespace {

// Room beside a caption: the section's margins and its sort mark.
constexpr int kSortMark = 12;

} // namespace

TColumnFill::TColumnFill(QHeaderView *header, int fillColumn, std::function<bool(int)> holdsText)
    : QObject(header), m_header(header), m_fillColumn(fillColumn), m_holdsText(std::move(holdsText))
{
    setObjectName(QStringLiteral("ColumnFill"));
    if (auto *view = qobject_cast<QAbstractItemView *>(header->parentWidget()))
        view->viewport()->installEventFilter(this);
    connect(header, &QHeaderView::sectionResized, this, [this] { fill(); });
    connect(header, &QHeaderView::geometriesChanged, this, [this] { fill(); });
    connect(header, &QHeaderView::sectionCountChanged, this, [this] { fill(); });
    // Only the model present at construction is connected, so the header needs its model before
    // the filler is made.
    if (header->model())
        connect(header->model(), &QAbstractItemModel::headerDataChanged, this, [this] { fill(); });
}

int TColumnFill::OwnWidth(const QHeaderView *header, int column)
{
    const auto *filler =
        header->findChild<TColumnFill *>(QStringLiteral("ColumnFill"), Qt::FindDirectChildrenOnly);
    // Before the first fill m_extra is empty and the addition counts as 0. Later, a section of 130
    // with 30 added gives 100.
    const int extra = filler && column >= 0 && column < static_cast<int>(filler->m_extra.size())
                          ? filler->m_extra[static_cast<size_t>(column)]
                          : 0;
    return std::max(0, header->sectionSize(column) - extra);
}

bool TColumnFill::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize)
        fill();
    return QObject::eventFilter(watched, event);
}

int TColumnFill::captionWidth(int column)
{
    if (!m_header->model())
        return 0;
    const QString caption = m_header->model()->headerData(column, Qt::Horizontal).toString();
    if (caption.isEmpty())
        return 0;
    // Cached widths hold for one font and resolution only, so a change of either empties the
    // cache.
    if (m_header->font() != m_measuredFont || m_header->logicalDpiY() != m_measuredDpi) {
        m_textWidths.clear();
        m_measuredFont = m_header->font();
        m_measuredDpi = m_header->logicalDpiY();
    }
    auto width = m_textWidths.constFind(caption);
    if (width == m_textWidths.cend())
        width = m_textWidths.insert(caption, m_header->fontMetrics().horizontalAdvance(caption));
    // A text of 50 with a header margin of 4 needs 58, or 70 while the sort indicator is shown,
    // whichever column it marks.
    return *width + 2 * m_header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, m_header) +
           (m_header->isSortIndicatorShown() ? kSortMark : 0);
}

void TColumnFill::fill()
{
    const auto *view = qobject_cast<const QAbstractItemView *>(m_header->parentWidget());
    if (m_filling || !view)
        return;
    const int count = m_header->count();
    m_extra.resize(static_cast<size_t>(count), 0);
    std::vector<int> own(static_cast<size_t>(count));
    std::vector<int> extra(static_cast<size_t>(count), 0);
    int total = 0;
    for (int c = 0; c < count; ++c) {
        const auto i = static_cast<size_t>(c);
        // A section the user drags to 130 while 20 were added gets an own width of 110.
        own[i] = std::max(0, m_header->sectionSize(c) - m_extra[i]);
        if (m_header->isSectionHidden(c))
            continue;
        if (m_holdsText && m_holdsText(c))
            extra[i] = std::max(0, captionWidth(c) - own[i]);
        total += own[i] + extra[i];
    }
    // With a viewport of 500 and a total of 450 the fill column gains 50, on top of any caption
    // room already counted; at 520 it gains nothing.
    if (m_fillColumn >= 0 && m_fillColumn < count && !m_header->isSectionHidden(m_fillColumn))
        extra[static_cast<size_t>(m_fillColumn)] += std::max(0, view->viewport()->width() - total);
    m_filling = true;
    for (int c = 0; c < count; ++c) {
        const auto i = static_cast<size_t>(c);
        if (extra[i] == m_extra[i])
            continue;
        // Recorded before the resize, so a listener to sectionResized that asks OwnWidth finds
        // size and addition matching.
        m_extra[i] = extra[i];
        m_header->resizeSection(c, own[i] + extra[i]);
    }
    m_filling = false;
}

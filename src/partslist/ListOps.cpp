/*
 * Works on parts-list rows held in plain vectors: quantities, moving, sorting, merging of equal
 * articles and the captions that show a selection count. Quantities are kept as text, so each
 * calculation reads them through WholeNumber, computes in 64 bits and writes back only what fits
 * 32 bits. The move functions keep a vector of selection flags parallel to the rows and change
 * both together. Sorting yields an order of indexes and leaves the rows where they are. Row
 * indexes and flag lengths are not checked here; callers must pass ones that match the rows.
 */
#include "partslist/ListOps.h"

#include "platform/IniFile.h"

#include <algorithm>
#include <limits>

namespace ListOps {

namespace {

// Narrows a 64-bit result, or gives nothing when it lies outside the 32-bit range, so that no
// quantity wraps around.
std::optional<std::int32_t> fits(std::int64_t value)
{
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

// A column's text as the sort compares it: its number when it is a whole number.
struct SortKey
{
    // A view, not a copy: the row's text must stay alive and unchanged as long as the key is in
    // use.
    QStringView Text;
    std::int32_t Number = 0;
    bool IsNumber = false;
};

// The text is kept even for a number, because a number compared with a non-number is compared as
// text.
SortKey keyOf(const TPartsListRow &row, int column)
{
    SortKey k;
    k.Text = row.Column(column);
    if (const std::optional<std::int32_t> n = WholeNumber(row.Column(column))) {
        k.Number = *n;
        k.IsNumber = true;
    }
    return k;
}

// Folds only a to z; other characters, umlauts included, compare by their code unit. Folding to
// upper case places "_" after the letters.
char16_t folded(char16_t c)
{
    return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - (u'a' - u'A')) : c;
}

// When one text is the beginning of the other, the shorter one comes first: "AB" before "ABC".
int compareText(QStringView a, QStringView b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t x = folded(a[i].unicode());
        const char16_t y = folded(b[i].unicode());
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() < b.size() ? -1 : (b.size() < a.size() ? 1 : 0);
}

// Mixed columns have no consistent order: "9" is before "10" as numbers, "10" before "1A" as text,
// and "1A" before "9" as text, which closes a circle. std::sort requires a consistent order, hence
// the merge sort below.
int compareKeys(const SortKey &a, const SortKey &b)
{
    if (a.IsNumber && b.IsNumber)
        return a.Number < b.Number ? -1 : (b.Number < a.Number ? 1 : 0);
    return compareText(a.Text, b.Text);
}

// A merge sort of the indexes: it only ever compares two of them and takes one, so it ends
// after its fixed number of steps and keeps every index, whatever the comparison answers.
// The right element is taken only when it is less than the left one, so equal rows keep
// their order.
template <typename Less> class IndexMergeSort
{
public:
    explicit IndexMergeSort(Less less) : m_less(less) {}

    void Sort(std::vector<int> &items)
    {
        // Sized once for the whole input. A merge stores just its left half there, so every level
        // of the recursion can reuse the same buffer.
        m_buffer.resize(items.size());
        sort(items.data(), items.size());
    }

private:
    static constexpr size_t kSmall = 12;

    void sort(int *items, size_t n)
    {
        // Short runs are sorted in place without the buffer. This also ends the recursion, for 0
        // and 1 elements too.
        if (n <= kSmall) {
            insertionSort(items, n);
            return;
        }
        const size_t half = n / 2;
        sort(items, half);
        sort(items + half, n - half);
        // Both halves are sorted, so if the first of the right half is not less than the last of
        // the left half, the merge would change nothing.
        if (!m_less(items[half], items[half - 1]))
            return; // already in order
        merge(items, half, n);
    }

    void insertionSort(int *items, size_t n)
    {
        for (size_t i = 1; i < n; ++i) {
            const int v = items[i];
            size_t j = i;
            // Stops at an equal element, which keeps equal rows in their order.
            while (j > 0 && m_less(v, items[j - 1])) {
                items[j] = items[j - 1];
                --j;
            }
            items[j] = v;
        }
    }

    // Only the left half is copied out. The write position is l + (r - half), which never passes
    // r, so no unread element of the right half is overwritten.
    void merge(int *items, size_t half, size_t n)
    {
        int *left = m_buffer.data();
        std::copy(items, items + half, left);
        size_t l = 0;
        size_t r = half;
        size_t out = 0;
        while (l < half && r < n) {
            if (m_less(items[r], left[l]))
                items[out++] = items[r++];
            else
                items[out++] = left[l++];
        }
        // If the left half runs out first, the rest of the right half is already in its place and
        // needs no copying.
        while (l < half)
            items[out++] = left[l++];
    }

    Less m_less;
    std::vector<int> m_buffer;
};

} // namespace

std::optional<std::int32_t> WholeNumber(const QString &text)
{
    int value = 0;
    if (!TryStrToInt(text, value))
        return std::nullopt;
    return value;
}

// The copies follow the order of the indexes, not of the rows, and an index given twice yields two
// copies.
std::vector<TPartsListRow> CopiedRows(const std::vector<TPartsListRow> &rows,
                                      const std::vector<int> &selected)
{
    std::vector<TPartsListRow> copies;
    copies.reserve(selected.size());
    for (int i : selected)
        copies.push_back(rows[static_cast<size_t>(i)]);
    return copies;
}

// Keeps the selection at the same place, where the next row has moved up. With first index 3 and 5
// rows left it stays 3; with 3 rows left there is no such row and the answer is -1.
int SelectionAfterDelete(int firstSelected, int remaining)
{
    return firstSelected >= 0 && firstSelected < remaining ? firstSelected : -1;
}

QString ResetListName(const QString &partsListLabel, int list)
{
    return partsListLabel + QString::number(list);
}

std::optional<std::int32_t> MultiplyFactor(const QString &factorText)
{
    return WholeNumber(factorText);
}

// Returns how many quantities were written, including those a factor of 1 leaves equal. Rows whose
// quantity is not a whole number stay as they are.
int MultiplyQuantities(std::vector<TPartsListRow> &rows, const std::vector<int> &selected,
                       std::int32_t factor)
{
    int changed = 0;
    for (int i : selected) {
        QString &q = rows[static_cast<size_t>(i)].Caption;
        const std::optional<std::int32_t> value = WholeNumber(q);
        if (!value)
            continue;
        // Widened before multiplying: 2000000000 times 2 does not fit 32 bits, so that row keeps
        // its old quantity.
        const std::optional<std::int32_t> product =
            fits(static_cast<std::int64_t>(*value) * factor);
        if (!product)
            continue;
        q = QString::number(*product);
        ++changed;
    }
    return changed;
}

int RoundUpToPackagingUnits(std::vector<TPartsListRow> &rows)
{
    int changed = 0;
    for (TPartsListRow &row : rows) {
        const std::optional<std::int32_t> q = WholeNumber(row.Caption);
        const std::optional<std::int32_t> p = WholeNumber(row.SubItems[SubItem::PU]);
        // A packing unit of 0 would divide by zero; a text that is no number gives nothing to
        // round to.
        if (!q || !p || *p == 0)
            continue;
        // Adding p - 1 before the integer division rounds up: quantity 7 with unit 5 gives 11 / 5
        // = 2 units, so 10. An exact 10 gives 14 / 5 = 2 and stays 10, but is still counted as
        // changed.
        const std::int64_t units = (static_cast<std::int64_t>(*q) + *p - 1) / *p;
        const std::optional<std::int32_t> rounded = fits(units * *p);
        if (!rounded)
            continue;
        row.Caption = QString::number(*rounded);
        ++changed;
    }
    return changed;
}

// --- moving ------------------------------------------------------------------------------------

namespace {

int selectedCount(const std::vector<bool> &selected)
{
    return static_cast<int>(std::count(selected.begin(), selected.end(), true));
}

int firstSelected(const std::vector<bool> &selected)
{
    const auto it = std::find(selected.begin(), selected.end(), true);
    return it == selected.end() ? -1 : static_cast<int>(it - selected.begin());
}

// Row and flag must move together or the selection would point at the wrong row. The flags are
// exchanged by hand because vector<bool> hands out proxies instead of references to bool.
void swapRows(std::vector<TPartsListRow> &rows, std::vector<bool> &selected, size_t a, size_t b)
{
    std::swap(rows[a], rows[b]);
    const bool s = selected[a];
    selected[a] = selected[b];
    selected[b] = s;
}

// The selected rows to the top (or bottom) of the list, each group keeping its order.
TMoveResult gather(std::vector<TPartsListRow> &rows, std::vector<bool> &selected, bool toTop)
{
    TMoveResult result;
    if (selectedCount(selected) == 0)
        return result;
    // The new order is worked out on indexes first, so each row is moved exactly once, even with a
    // large selection.
    std::vector<size_t> order(rows.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Elements that satisfy the test go to the front. With rows 1 and 3 of 0..3 selected, the top
    // gives 1, 3, 0, 2 and the bottom 0, 2, 1, 3.
    std::stable_partition(order.begin(), order.end(),
                          [&](size_t i) { return selected[i] == toTop; });
    std::vector<TPartsListRow> moved;
    moved.reserve(rows.size());
    std::vector<bool> flags;
    flags.reserve(rows.size());
    for (size_t i : order) {
        moved.push_back(std::move(rows[i]));
        flags.push_back(selected[i]);
    }
    rows = std::move(moved);
    selected = std::move(flags);
    result.Moved = true;
    result.ScrollTo = toTop ? 0 : static_cast<int>(rows.size()) - 1;
    return result;
}

} // namespace

TMoveResult MoveUp(std::vector<TPartsListRow> &rows, std::vector<bool> &selected)
{
    TMoveResult result;
    const int count = selectedCount(selected);
    if (count == 0)
        return result;
    // Goes downwards from row 1, as row 0 has nothing above it. In A, B, C with B and C selected,
    // B moves first and opens the way for C: B, A, C and then B, C, A. The opposite direction
    // would swap B and C with each other.
    for (size_t i = 1; i < rows.size(); ++i) {
        if (selected[i])
            swapRows(rows, selected, i - 1, i);
    }
    result.Moved = true;
    // A scroll target is set just for a single row; its index is looked up after the move, since
    // its flag has moved with it.
    if (count == 1)
        result.ScrollTo = firstSelected(selected);
    return result;
}

TMoveResult MoveDown(std::vector<TPartsListRow> &rows, std::vector<bool> &selected)
{
    TMoveResult result;
    const int count = selectedCount(selected);
    if (count == 0)
        return result;
    // The mirror image of MoveUp: from the last row but one upwards. The decrement inside the
    // condition lets the unsigned index reach 0 and stop. An empty list has no selection and has
    // returned already, so size - 1 cannot wrap.
    for (size_t i = rows.size() - 1; i-- > 0;) {
        if (selected[i])
            swapRows(rows, selected, i, i + 1);
    }
    result.Moved = true;
    if (count < 2)
        result.ScrollTo = firstSelected(selected);
    return result;
}

TMoveResult MoveFirst(std::vector<TPartsListRow> &rows, std::vector<bool> &selected)
{
    return gather(rows, selected, true);
}

TMoveResult MoveLast(std::vector<TPartsListRow> &rows, std::vector<bool> &selected)
{
    return gather(rows, selected, false);
}

// --- sorting -----------------------------------------------------------------------------------

int TSortState::ColumnClicked(int column)
{
    // Has to come before PreviousSortColumn is overwritten. Clicking column 3 twice sorts
    // descending the second time; clicking 5 afterwards starts ascending again and returns 3, the
    // column sorted before.
    Descending = column == PreviousSortColumn ? !Descending : false;
    SortColumn = column;
    const int unmarked = PreviousSortColumn;
    PreviousSortColumn = column;
    return unmarked;
}

QString SortQuestion(const QString &reallySortBy, const QString &columnCaption,
                     const QString &noUndo)
{
    return reallySortBy + QStringLiteral(" >") + columnCaption + QStringLiteral("<\r\n\r\n") +
           noUndo;
}

// Descending swaps the operands instead of reversing a result, so equal rows compare as 0 in both
// directions.
int CompareRows(const TPartsListRow &a, const TPartsListRow &b, int column, bool descending)
{
    const SortKey ka = keyOf(a, column);
    const SortKey kb = keyOf(b, column);
    return descending ? compareKeys(kb, ka) : compareKeys(ka, kb);
}

// Element i of the result is the present index of the row that belongs at place i. The keys are
// made once per row, which saves parsing the numbers again at each comparison.
std::vector<int> SortOrder(const std::vector<TPartsListRow> &rows, int column, bool descending)
{
    std::vector<SortKey> keys;
    keys.reserve(rows.size());
    for (const TPartsListRow &row : rows)
        keys.push_back(keyOf(row, column));
    std::vector<int> order(rows.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<int>(i);
    const auto less = [&keys, descending](int a, int b) {
        const SortKey &ka = keys[static_cast<size_t>(a)];
        const SortKey &kb = keys[static_cast<size_t>(b)];
        return (descending ? compareKeys(kb, ka) : compareKeys(ka, kb)) < 0;
    };
    IndexMergeSort<decltype(less)>(less).Sort(order);
    return order;
}

// --- consolidating -----------------------------------------------------------------------------

namespace {

// An empty ID1 matches nothing, not even another empty one, so rows without codes are never
// merged. ID2 may be empty in both.
bool sameCodes(const TPartsListRow &a, const TPartsListRow &b)
{
    const QString &id1 = a.SubItems[SubItem::ID1];
    return !id1.isEmpty() &&
           QString::compare(id1, b.SubItems[SubItem::ID1], Qt::CaseInsensitive) == 0 &&
           QString::compare(a.SubItems[SubItem::ID2], b.SubItems[SubItem::ID2],
                            Qt::CaseInsensitive) == 0;
}

QString notAnInteger(const QString &text)
{
    return u'\'' + text + QStringLiteral("' is not a valid integer value");
}

} // namespace

// Adds the quantity of each later row with the same codes to the earliest one and removes the
// later row. Quantities 2, 3 and 4 become 5 and then 9, with Merged at 2. On an error the merges
// already made remain in rows.
TConsolidateResult Consolidate(std::vector<TPartsListRow> &rows, bool packagingUnitMode)
{
    TConsolidateResult result;
    for (size_t a = 0; a < rows.size(); ++a) {
        size_t b = a + 1;
        while (b < rows.size()) {
            TPartsListRow &first = rows[a];
            // In packaging-unit mode a row with unit "1" takes in no other row.
            if (!sameCodes(first, rows[b]) ||
                (packagingUnitMode && first.SubItems[SubItem::PU] == u"1")) {
                ++b;
                continue;
            }
            const std::optional<std::int32_t> qa = WholeNumber(first.Caption);
            if (!qa) {
                result.Error = notAnInteger(first.Caption);
                return result;
            }
            const std::optional<std::int32_t> qb = WholeNumber(rows[b].Caption);
            if (!qb) {
                result.Error = notAnInteger(rows[b].Caption);
                return result;
            }
            const std::optional<std::int32_t> sum = fits(static_cast<std::int64_t>(*qa) + *qb);
            // A sum that does not fit leaves the later row on its own, and the search goes on
            // behind it.
            if (!sum) {
                ++b;
                continue;
            }
            first.Caption = QString::number(*sum);
            // b stays as it is, because the next row has slid into this place. Row a lies before
            // the erased one and is not moved.
            rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(b));
            ++result.Merged;
        }
    }
    return result;
}

// --- captions ----------------------------------------------------------------------------------

QString WithoutAccelerator(const QString &caption)
{
    QString out;
    out.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] != u'&') {
            out += caption[i];
        } else if (i + 1 < caption.size() && caption[i + 1] == u'&') {
            // A doubled "&" stands for a visible one, and both characters are consumed: "A && B"
            // becomes "A & B", while "&Cut" becomes "Cut". A single "&" at the end is dropped.
            out += u'&';
            ++i;
        }
    }
    return out;
}

TSelectionCaptions SelectionCaptions(int selectedCount, const QString &cutCaption,
                                     const QString &selectionLabel, const QString &copyText,
                                     const QString &quantityColumnCaption)
{
    // The count is built once so that the three captions agree; for 3 rows it reads " [3]", with
    // the leading blank included.
    const QString count = QStringLiteral(" [") + QString::number(selectedCount) + u']';
    TSelectionCaptions c;
    c.PartsListCut = cutCaption + count;
    c.CopyToList = selectionLabel + count + QStringLiteral(" > ") + copyText + QStringLiteral("..");
    c.CurrentSelectionQuantity = selectionLabel + count + QStringLiteral(" > ") +
                                 quantityColumnCaption + QStringLiteral("..");
    return c;
}

} // namespace ListOps

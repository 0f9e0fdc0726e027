#include "core/SearchPasses.h"

#include "core/KV_Str.h"
#include "core/ProductListColumns.h"
#include "core/ProductRows.h"
#include "platform/TrimText.h"

#include <array>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace {

using Form = TSearchRows::Form;
using Pass = TSearchResult::Pass;

const QString kTemplateSplit = QStringLiteral("-    -");

QString dropLeading(QString text, QChar c)
{
    if (text.startsWith(c))
        text.remove(0, 1);
    return text;
}

QString withoutLeadingMarks(const QString &text)
{
    return dropLeading(dropLeading(dropLeading(text, u'\''), u'-'), u'"');
}

struct TemplateParts
{
    QString head;
    QString tail;
};

template <typename RemoveSeparators>
TemplateParts templateParts(QStringView typeCode, RemoveSeparators remove)
{
    const QString code = typeCode.toString();
    return {remove(KV_Str::GetToken(code, kTemplateSplit, 1)),
            remove(KV_Str::GetToken(code, kTemplateSplit, 2))};
}

// The length between head and tail when the compact entry fits the template, else empty.
QString templateMiddle(const QString &compact, const TemplateParts &parts)
{
    if (!compact.startsWith(parts.head) || parts.tail.isEmpty() || !compact.endsWith(parts.tail))
        return QString();
    return compact.left(compact.size() - parts.tail.size()).mid(parts.head.size());
}

// --- comparing texts with the rows ---------------------------------------------------------

// An entry text as the walks compare it: the text and its head as the rows' heads are made.
struct TKey
{
    TKey() = default;
    explicit TKey(QStringView t)
        : text(t), head(TSearchRows::HeadOf(t)),
          mask(t.size() >= 4 ? ~std::uint64_t(0) : (std::uint64_t(1) << (16 * t.size())) - 1)
    {
    }
    QStringView text;
    std::uint64_t head = 0;
    std::uint64_t mask = 0; // the part of a head that a prefix of the text's length covers
};

inline bool same(QStringView v, const TKey &k)
{
    const qsizetype n = k.text.size();
    return v.size() == n && std::memcmp(v.utf16(), k.text.utf16(), size_t(n) * 2) == 0;
}

inline bool begins(QStringView v, const TKey &k)
{
    const qsizetype n = k.text.size();
    return v.size() >= n && std::memcmp(v.utf16(), k.text.utf16(), size_t(n) * 2) == 0;
}

// A test on one array of heads that every row satisfying a pass satisfies too.
struct THeadTest
{
    const std::uint64_t *heads;
    std::uint64_t mask;
    std::uint64_t value;
};

// Two calls of at most two walking passes each, each pass with at most two head tests.
constexpr int kMaxWalks = 4;
constexpr int kMaxHeadTests = 2 * kMaxWalks;

// The head tests of a walk, and the same tests joined per array of heads: one test of the
// code units in which all tests on that array ask for the same value (the passes of a typed
// search compare one form with the entry and with the entry without its separators, which
// begin alike). A row that satisfies a test satisfies its joined test too, so the walk asks
// each row the joined tests alone and only a row they let through the tests themselves.
struct THeadTests
{
    std::array<THeadTest, kMaxHeadTests> tests;
    int count = 0;
    std::array<THeadTest, kMaxHeadTests> joined;
    int joinedCount = 0;

    void join()
    {
        joinedCount = 0;
        std::array<bool, kMaxHeadTests> taken{};
        for (int i = 0; i < count; ++i) {
            if (taken[size_t(i)])
                continue;
            std::uint64_t mask = 0;
            for (int unit = 0; unit < 4; ++unit) {
                const std::uint64_t u = std::uint64_t(0xFFFF) << (16 * unit);
                bool shared = true;
                for (int k = i; k < count && shared; ++k) {
                    if (tests[k].heads == tests[i].heads)
                        shared = (tests[k].mask & u) == u &&
                                 (tests[k].value & u) == (tests[i].value & u);
                }
                if (shared)
                    mask |= u;
            }
            if (mask == 0) { // nothing in common: the test on its own
                joined[size_t(joinedCount++)] = tests[i];
                continue;
            }
            for (int k = i; k < count; ++k)
                taken[size_t(k)] = taken[size_t(k)] || tests[k].heads == tests[i].heads;
            joined[size_t(joinedCount++)] = {tests[i].heads, mask, tests[i].value & mask};
        }
    }
    bool anyTestFits(int i) const
    {
        for (int k = 0; k < count; ++k) {
            if ((tests[k].heads[i] & tests[k].mask) == tests[k].value)
                return true;
        }
        return false;
    }
};

// The first row from `from` on that satisfies one of the tests.
template <int N> int firstCandidate(const THeadTests &t, int from, int count)
{
    std::array<THeadTest, N> j;
    std::copy(t.joined.begin(), t.joined.begin() + N, j.begin());
    for (int i = from; i < count; ++i) {
        bool maybe = false;
        for (int k = 0; k < N; ++k)
            maybe |= (j[k].heads[i] & j[k].mask) == j[k].value;
        if (maybe && t.anyTestFits(i))
            return i;
    }
    return count;
}

int firstCandidate(const THeadTests &t, int from, int count)
{
    switch (t.joinedCount) {
    case 0:
        return count;
    case 1:
        return firstCandidate<1>(t, from, count);
    case 2:
        return firstCandidate<2>(t, from, count);
    case 3:
        return firstCandidate<3>(t, from, count);
    case 4:
        return firstCandidate<4>(t, from, count);
    case 5:
        return firstCandidate<5>(t, from, count);
    case 6:
        return firstCandidate<6>(t, from, count);
    case 7:
        return firstCandidate<7>(t, from, count);
    default:
        return firstCandidate<kMaxHeadTests>(t, from, count);
    }
}

// --- the passes of one search ---------------------------------------------------------------

// What one call of the search compares: its entry in the forms the passes need.
struct TCall
{
    QString entry; // normalised
    bool wholeNumber = false;
    QString text;    // type-code search: the entry in upper case
    QString compact; // its letters and digits
    QString alt;     // its other decimal separator, or empty
    bool compactPass = false;
};

TCall makeCall(const QString &raw, const TSearchOptions &options)
{
    TCall c;
    c.entry = SearchPasses::NormaliseEntry(raw);
    c.wholeNumber = SearchText::IsWholeNumber(c.entry);
    if (!c.wholeNumber) {
        c.text = c.entry.toUpper();
        c.compact = SearchText::KeepLettersAndDigits(c.text);
        c.alt = SearchPasses::AlternativeDecimalForm(c.text);
        c.compactPass = !options.Exclusions.excludesCompactPass(c.text);
    }
    return c;
}

// A pass that walks the rows: the first row that satisfies it, in list order.
struct TWalkPass
{
    enum Kind {
        TypeCodeBegins, // T1 typed: the compared form equals or begins with the entry, or
                        // equals its Alt form
        TypeCodeEquals, // T1 hand-over: the compared form equals the entry or its Alt form
        CompactEquals,  // T2: the separator-free type code equals the entry's letters and digits
        PartNoBegins,   // N2
    };
    Kind kind;
    Form form;
    TKey key;
    TKey alt; // empty: none
    int hit = -1;

    bool sameTest(const TWalkPass &o) const
    {
        return kind == o.kind && form == o.form && key.text == o.key.text && alt.text == o.alt.text;
    }
    int headTests(const TSearchRows &rows, THeadTest *out) const
    {
        const std::uint64_t *heads = rows.Heads(form);
        const bool prefix = kind == TypeCodeBegins || kind == PartNoBegins;
        int n = 0;
        out[n++] = {heads, prefix ? key.mask : ~std::uint64_t(0), key.head};
        if (!alt.text.isEmpty())
            out[n++] = {heads, ~std::uint64_t(0), alt.head};
        return n;
    }
    bool satisfiedBy(const TSearchRows &rows, int i) const
    {
        const QStringView v = rows.Text(form, i);
        switch (kind) {
        case TypeCodeBegins:
            return !v.isEmpty() && (begins(v, key) || (!alt.text.isEmpty() && same(v, alt)));
        case TypeCodeEquals:
            return !v.isEmpty() && (same(v, key) || (!alt.text.isEmpty() && same(v, alt)));
        case CompactEquals:
            return same(v, key) && !rows.Text(Form::TypeCode, i).isEmpty();
        case PartNoBegins:
            return begins(v, key);
        }
        return false;
    }
};

// One pass of a call, in the order the calls run them. A walking pass refers to its walk; the
// other passes look the row up otherwise.
struct TPassStep
{
    Pass pass;
    int call;
    int walk = -1; // index of the walking pass, or -1
};

// The passes of one or more calls of the search, in the order they would run one after the
// other. Every walking pass is evaluated in one walk that keeps the first hit of each pass
// and stops once the first pass in that order has hit; a pass after the one that hit is no
// longer asked, since it cannot change what the calls find.
class TSearchPlan
{
public:
    TSearchPlan(const TSearchRows &rows, const TSearchOptions &options)
        : m_rows(rows), m_options(options)
    {
    }

    // Adds a call; a pass equal to a walking pass of an earlier call is left out, since the
    // later call is only asked when the earlier one found nothing.
    void addCall(const TCall &call)
    {
        const int c = int(m_calls.size());
        m_calls.push_back(&call);
        if (call.wholeNumber) {
            m_steps.push_back({Pass::N1, c});
            if (!m_options.ShowDetails)
                addWalk(c, Pass::N2,
                        {TWalkPass::PartNoBegins, Form::PartNo, TKey(call.entry), TKey()});
            if (m_options.ShowFastType && m_options.SearchKeys)
                m_steps.push_back({Pass::N3, c});
            return;
        }
        const bool compactRows = m_options.MatchCode && !m_options.ShowDetails;
        addWalk(c, Pass::T1,
                {m_options.ShowDetails ? TWalkPass::TypeCodeEquals : TWalkPass::TypeCodeBegins,
                 compactRows ? Form::MatchCode : Form::TypeCode, TKey(call.text), TKey(call.alt)});
        if (call.compactPass)
            addWalk(c, Pass::T2,
                    {TWalkPass::CompactEquals, Form::Compact, TKey(call.compact), TKey()});
        if (m_options.ShowDetails)
            m_steps.push_back({Pass::T3, c});
    }

    // The results of the calls as they would run one after the other: the first call that
    // finds a row ends the sequence; the calls after it keep no result.
    std::vector<TSearchResult> run()
    {
        std::vector<TSearchResult> results(m_calls.size());
        for (TSearchResult &r : results)
            r.KeepInput = m_options.KeepInput;
        // The passes before the first walking pass decide without the walk.
        size_t s = 0;
        for (; s < m_steps.size() && m_steps[s].walk < 0; ++s) {
            if (direct(m_steps[s], results[size_t(m_steps[s].call)]))
                return results;
        }
        walk();
        for (; s < m_steps.size(); ++s) {
            const TPassStep &step = m_steps[s];
            TSearchResult &result = results[size_t(step.call)];
            if (step.walk >= 0) {
                const int hit = m_walks[size_t(step.walk)].hit;
                if (hit >= 0) {
                    found(step, hit, result);
                    return results;
                }
            } else if (direct(step, result)) {
                return results;
            }
        }
        return results;
    }

private:
    void addWalk(int call, Pass pass, const TWalkPass &walk)
    {
        for (size_t w = 0; w < m_walks.size(); ++w) {
            if (m_walks[w].sameTest(walk))
                return;
        }
        if (m_walks.size() >= size_t(kMaxWalks))
            throw std::logic_error("too many walking passes in one search");
        m_steps.push_back({pass, call, int(m_walks.size())});
        m_walks.push_back(walk);
    }

    // The one walk: candidates from the heads, then the passes still asked, in order.
    void walk()
    {
        size_t live = m_walks.size();
        const int count = m_rows.Count();
        int from = 0;
        // The tests of the passes still asked, made again only when a pass has hit.
        THeadTests tests;
        size_t tested = 0;
        while (live > 0 && from < count) {
            if (tested != live) {
                tests.count = 0;
                for (size_t w = 0; w < live; ++w)
                    tests.count += m_walks[w].headTests(m_rows, tests.tests.data() + tests.count);
                tests.join();
                tested = live;
            }
            const int i = firstCandidate(tests, from, count);
            if (i >= count)
                break;
            for (size_t w = 0; w < live; ++w) {
                if (m_walks[w].satisfiedBy(m_rows, i)) {
                    m_walks[w].hit = i;
                    live = w;
                    break;
                }
            }
            from = i + 1;
        }
    }

    void found(const TPassStep &step, int row, TSearchResult &result) const
    {
        result.Node = m_rows.Node(row);
        result.FoundBy = step.pass;
        if (!m_options.ShowDetails)
            return;
        const QString &typeCode = result.Node->Data.TypeCode;
        switch (step.pass) {
        case Pass::T1:
            result.EditID1 = typeCode;
            break;
        case Pass::T2:
            if (!m_calls[size_t(step.call)]->text.startsWith(typeCode, Qt::CaseSensitive))
                result.EditID1 = typeCode;
            break;
        default:
            break;
        }
    }

    // A pass that does not walk: whether it found the call's row.
    bool direct(const TPassStep &step, TSearchResult &result) const
    {
        const TCall &call = *m_calls[size_t(step.call)];
        switch (step.pass) {
        case Pass::N1:
            return exactPartNo(call.entry, result);
        case Pass::N3:
            return searchKeys(call.entry, result);
        case Pass::T3:
            return templates(call.compact, result);
        default:
            return false;
        }
    }

    // N1: the store's part-number index gives the first row in tree order at once; only when
    // that is a group or child row (which the search skips) are the rows walked.
    bool exactPartNo(const QString &text, TSearchResult &result) const
    {
        TProductNode *node = nullptr;
        const TProductRowStore *store = m_rows.Store();
        TProductNode *first = store ? store->FindByPartNo(text) : nullptr;
        if (first && !first->Data.IsGroupRow && !first->Data.IsChildRow) {
            node = first;
        } else if (first || !store) {
            const TKey key(text);
            for (int i = 0; i < m_rows.Count() && !node; ++i) {
                if (same(m_rows.Text(Form::PartNo, i), key))
                    node = m_rows.Node(i);
            }
        }
        if (!node)
            return false;
        result.Node = node;
        result.FoundBy = Pass::N1;
        if (m_options.ShowDetails) {
            if (!m_options.KeepInput) {
                result.EditID1 = node->Data.TypeCode;
                result.ClearEditID2 = true;
            }
            result.EditX = QString();
        }
        return true;
    }

    // N3: the customer keys in list order; the first whose customer part number begins with
    // the entry and whose ID1 is a row's type code.
    bool searchKeys(const QString &text, TSearchResult &result) const
    {
        for (const TSearchKey key : *m_options.SearchKeys) {
            if (!key.Field(SearchKeyField::CustomerPartNo).startsWith(text, Qt::CaseSensitive))
                continue;
            const QString &id1 = key.Text(SearchKeyField::ID1);
            if (id1.isEmpty())
                continue;
            const TKey k(id1);
            const std::uint64_t *heads = m_rows.Heads(Form::TypeCode);
            for (int i = 0; i < m_rows.Count(); ++i) {
                if (heads[i] == k.head && same(m_rows.Text(Form::TypeCode, i), k)) {
                    result.Node = m_rows.Node(i);
                    result.FoundBy = Pass::N3;
                    return true;
                }
            }
        }
        return false;
    }

    // T3: X-length templates, for hand-overs only. The length must be a whole number without
    // a leading "0".
    bool templates(const QString &compact, TSearchResult &result) const
    {
        const QString &refused = m_options.Exclusions.templatePrefix;
        bool first = true;
        for (int i = 0; i < m_rows.Count(); ++i) {
            if (!m_rows.IsTemplate(i))
                continue;
            const TSearchRows::Row r = m_rows.At(i);
            if (first) {
                first = false;
                if (!refused.isEmpty() && compact.startsWith(refused)) {
                    result.Abandoned = true;
                    return false;
                }
            }
            const QString middle = templateMiddle(
                compact, templateParts(r.TypeCode, SearchText::RemoveTypeCodeSeparators));
            if (middle.startsWith(u'0') || !SearchText::IsWholeNumber(middle))
                continue;
            result.Node = r.Node;
            result.FoundBy = Pass::T3;
            result.KeepInput = false;
            result.EditX = middle;
            result.EditID1 = SearchText::InsertXLength(r.Node->Data.TypeCode, middle);
            return true;
        }
        return false;
    }

    const TSearchRows &m_rows;
    const TSearchOptions &m_options;
    std::vector<const TCall *> m_calls;
    std::vector<TPassStep> m_steps;
    std::vector<TWalkPass> m_walks;
};

// Whether the type code without "-", " ", "." and "," is the key, without making that form.
bool sameWithoutQuickAddSeparators(QStringView typeCode, QStringView key)
{
    qsizetype k = 0;
    for (QChar c : typeCode) {
        const char16_t u = c.unicode();
        if (u == u'-' || u == u' ' || u == u'.' || u == u',')
            continue;
        if (k == key.size() || key[k] != c)
            return false;
        ++k;
    }
    return k == key.size();
}

} // namespace

namespace SearchPasses {

QString NormaliseEntry(const QString &text)
{
    return withoutLeadingMarks(TrimControls(text));
}

QString AlternativeDecimalForm(const QString &text)
{
    if (text.contains(u'.'))
        return QString(text).replace(u'.', u',');
    if (text.contains(u','))
        return QString(text).replace(u',', u'.');
    return QString();
}

TSearchResult FindRow(const TSearchRows &rows, const QString &text, const TSearchOptions &options)
{
    if (text.isEmpty()) {
        TSearchResult none;
        none.KeepInput = options.KeepInput;
        return none;
    }
    const TCall call = makeCall(text, options);
    TSearchPlan plan(rows, options);
    plan.addCall(call);
    return plan.run().front();
}

TTypedSearchResults FindTypedRow(const TSearchRows &rows, const QString &text,
                                 const TSearchOptions &options)
{
    TTypedSearchResults results;
    if (!options.MatchCode) {
        results.First = FindRow(rows, text, options);
        return results;
    }
    const QString withoutSeparators = SearchText::RemoveTypeCodeSeparators(text);
    if (text.isEmpty() || withoutSeparators.isEmpty()) {
        // An empty text finds nothing at once; only the other one walks.
        results.First = FindRow(rows, text, options);
        if (!results.First.Found())
            results.WithoutSeparators = FindRow(rows, withoutSeparators, options);
        return results;
    }
    const TCall first = makeCall(text, options);
    const TCall second = makeCall(withoutSeparators, options);
    if (first.entry == second.entry) {
        // The same entry: the second call would find what the first found, which is nothing.
        results.First = FindRow(rows, text, options);
        if (!results.First.Found())
            results.WithoutSeparators = results.First;
        return results;
    }
    TSearchPlan plan(rows, options);
    plan.addCall(first);
    plan.addCall(second);
    std::vector<TSearchResult> both = plan.run();
    results.First = both[0];
    if (!results.First.Found())
        results.WithoutSeparators = both[1];
    return results;
}

TProductNode *FindProductNode(const TSearchRows &rows, const QString &text)
{
    const QString entry = withoutLeadingMarks(text);
    if (entry.isEmpty())
        return nullptr;
    const bool partNo = SearchText::IsWholeNumber(entry);
    const QString wanted = partNo ? entry : entry.toUpper();
    const Form form = partNo ? Form::PartNo : Form::TypeCode;
    const TKey key(wanted);
    const std::uint64_t *heads = rows.Heads(form);
    for (int i = 0; i < rows.Count(); ++i) {
        if (heads[i] != key.head)
            continue;
        const QStringView v = rows.Text(form, i);
        if ((partNo || !v.isEmpty()) && same(v, key))
            return rows.Node(i);
    }
    return nullptr;
}

TProductNode *FindNodeByTypeCode(const TSearchRows &rows, QString &typeCode, bool normalised,
                                 const SearchText::TypeCodeExclusions &exclusions,
                                 const QLocale &numberFormat)
{
    if (typeCode.isEmpty() || exclusions.excludesPrefix(typeCode.toUpper()))
        return nullptr;
    const QString key = SearchText::KeepLettersAndDigits(typeCode).toUpper();
    for (int i = 0; i < rows.Count(); ++i) {
        const TSearchRows::Row r = rows.At(i);
        if (r.TypeCode.isEmpty())
            continue;
        if (normalised) {
            if (!sameWithoutQuickAddSeparators(r.TypeCode, key))
                continue;
            typeCode = r.Node->Data.TypeCode;
            return r.Node;
        }
        if (!r.IsTemplate)
            continue;
        const QString middle = templateMiddle(
            key, templateParts(r.TypeCode, SearchText::RemoveTypeCodeSeparatorsNoSlash));
        bool ok = false;
        const double length = numberFormat.toDouble(middle, &ok);
        if (!ok || !std::isfinite(length))
            continue;
        typeCode = SearchText::InsertXLength(r.Node->Data.TypeCode, middle);
        return r.Node;
    }
    return nullptr;
}

} // namespace SearchPasses

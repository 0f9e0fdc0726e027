#pragma once

#include "core/Records.h"
#include "core/SearchText.h"

#include <QList>
#include <QLocale>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>
#include <vector>

class TProductNode;
class TProductRowStore;

// The rows the search compares, in tree order and without group and child rows, with the
// texts the passes compare laid out side by side. A search runs at every key release and
// walks every row several times, so the separator-free type codes are made once per row
// here instead of once per row and pass. The rows' handles stay valid until the store
// changes: Sync before every use.
class TSearchRows
{
public:
    // The texts of a row the passes compare.
    enum Form {
        PartNo,
        TypeCode,
        Compact,   // the type code without its five separators
        MatchCode, // as the match-code option compares it: Compact, but the type code as it
                   // is for a customer-key row ("ID1 | ID2")
        FormCount
    };
    struct Row
    {
        TProductNode *Node;
        QStringView PartNo;
        QStringView TypeCode;
        QStringView Compact;
        bool IsTemplate; // the type code holds the X-length gap "    "
    };

    TSearchRows() = default;
    explicit TSearchRows(const TProductRowStore &rows) { Build(rows); }

    // Rebuilds when the store's rows were added, deleted or reordered since the last build.
    void Sync(const TProductRowStore &rows);
    void Build(const TProductRowStore &rows);

    int Count() const { return static_cast<int>(m_nodes.size()); }
    Row At(int i) const;
    TProductNode *Node(int i) const { return m_nodes[static_cast<size_t>(i)]; }
    QStringView Text(Form form, int i) const
    {
        const Span s = m_spans[form][static_cast<size_t>(i)];
        return QStringView(m_text.data() + s.offset, s.length);
    }
    bool IsTemplate(int i) const { return m_templates[static_cast<size_t>(i)]; }
    // The store the rows were taken from (null before the first build).
    const TProductRowStore *Store() const { return m_store; }

private:
    struct Span
    {
        std::uint32_t offset;
        std::uint32_t length;
    };
    Span append(QStringView text);

    std::vector<TProductNode *> m_nodes;
    std::vector<Span> m_spans[FormCount];
    std::vector<bool> m_templates;
    std::vector<char16_t> m_text;
    const TProductRowStore *m_store = nullptr;
    std::uint64_t m_revision = 0;
};

// What a search takes besides the rows and the text.
struct TSearchOptions
{
    // A hand-over from another window: exact matches only, codes written to the fields,
    // X-length templates tried. Off for the typed search.
    bool ShowDetails = false;
    bool KeepInput = false;
    // The match-code option: type codes compared without separators in the first pass.
    bool MatchCode = false;
    // Customer part numbers searched when no part number begins with the entry.
    bool ShowFastType = false;
    const QList<TAddSearchKey> *SearchKeys = nullptr;
    SearchText::TypeCodeExclusions Exclusions;
};

// The row a search found and what the caller writes into the input fields, in this order.
struct TSearchResult
{
    enum class Pass { None, N1, N2, N3, T1, T2, T3 };

    TProductNode *Node = nullptr;
    Pass FoundBy = Pass::None;
    // The template pass refused the entry: the search ends without its final steps.
    bool Abandoned = false;
    // KeepInput as it stands after the passes (a template match clears it).
    bool KeepInput = false;
    std::optional<QString> EditID1;
    bool ClearEditID2 = false;
    std::optional<QString> EditX;

    bool Found() const { return Node != nullptr; }
};

namespace SearchPasses {

// Blanks and controls trimmed at both ends, then one leading apostrophe, one leading "-"
// and one leading double quote removed, each only when it stands first.
QString NormaliseEntry(const QString &text);
// The entry with every "." made ",", else every "," made "."; empty without either.
QString AlternativeDecimalForm(const QString &text);

// The row the entry selects, by the part-number passes for a whole number and by the
// type-code passes otherwise. The text is normalised here; an empty one finds nothing.
TSearchResult FindRow(const TSearchRows &rows, const QString &text, const TSearchOptions &options);

// The first row whose part number (whole number) or upper-cased type code equals the text,
// after one leading apostrophe, "-" and double quote are removed.
TProductNode *FindProductNode(const TSearchRows &rows, const QString &text);

// The row of a type code as the quick add compares it. Normalised: the first row whose type
// code without "-", " ", "." and "," is the letters and digits of the entry; the entry then
// becomes that type code. Otherwise X-length templates only: the entry becomes the template
// with its length filled in. Excluded type-code families give none.
TProductNode *FindNodeByTypeCode(const TSearchRows &rows, QString &typeCode, bool normalised,
                                 const SearchText::TypeCodeExclusions &exclusions,
                                 const QLocale &numberFormat = QLocale());

} // namespace SearchPasses

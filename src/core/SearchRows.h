#pragma once

#include <QStringView>
#include <cstdint>
#include <vector>

class TProductNode;
class TProductRowStore;

// The rows the search compares, in tree order and without group and child rows, with the
// texts the passes compare laid out side by side. A search runs at every key release and
// walks every row, so the separator-free type codes are made once per row here instead of
// once per row and pass. Beside each text lies its head (its first four code units, packed),
// so that a walk decides nearly every row from one array without touching the texts. The
// rows' handles stay valid until the store changes: Sync before every use. Sync only notes
// the store: the texts are laid out at the first use that needs them, so that a search the
// part-number index decides (the restored last search at start, say) makes none.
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

    // Rebuilds (at the next use) when the store's rows were added, deleted or reordered since
    // the last build.
    void Sync(const TProductRowStore &rows);
    // Whether the rows are those of the store as it stands.
    bool IsCurrent(const TProductRowStore &rows) const;
    void Build(const TProductRowStore &rows);

    int Count() const
    {
        layOutPending();
        return static_cast<int>(m_nodes.size());
    }
    Row At(int i) const;
    TProductNode *Node(int i) const
    {
        layOutPending();
        return m_nodes[static_cast<size_t>(i)];
    }
    QStringView Text(Form form, int i) const
    {
        layOutPending();
        const Span s = m_spans[form][static_cast<size_t>(i)];
        return QStringView(m_text.data() + s.offset, s.length);
    }
    // The first four code units of the text, the first in the lowest bits, zero after its end.
    const std::uint64_t *Heads(Form form) const
    {
        layOutPending();
        return m_heads[form].data();
    }
    bool IsTemplate(int i) const
    {
        layOutPending();
        return m_templates[static_cast<size_t>(i)];
    }
    // The store the rows are taken from (null before the first Build or Sync).
    const TProductRowStore *Store() const { return m_pending ? m_pending : m_store; }

    // The head of a text as Heads gives it.
    static std::uint64_t HeadOf(QStringView text);

private:
    struct Span
    {
        std::uint32_t offset;
        std::uint32_t length;
    };
    void add(Form form, Span span);
    void layOutPending() const
    {
        if (m_pending)
            layOut();
    }
    void layOut() const;

    std::vector<TProductNode *> m_nodes;
    std::vector<Span> m_spans[FormCount];
    std::vector<std::uint64_t> m_heads[FormCount];
    std::vector<bool> m_templates;
    std::vector<char16_t> m_text;
    const TProductRowStore *m_store = nullptr;
    std::uint64_t m_revision = 0;
    // The store Sync found changed, laid out at the next use.
    const TProductRowStore *m_pending = nullptr;
};

#include "core/ProductRows.h"

#include <algorithm>

int TProductNode::Level() const
{
    int level = -1;
    for (const TProductNode *n = m_parent; n; n = n->m_parent)
        ++level;
    return level;
}

bool TProductNode::IsShown() const
{
    for (const TProductNode *n = this; n && n->m_parent; n = n->m_parent) {
        if (n->Hidden)
            return false;
    }
    return true;
}

TProductRowStore::TProductRowStore() = default;

void TProductRowStore::Clear()
{
    m_top.m_children.clear();
    m_top.m_shownChildren.clear();
    m_count = 0;
    m_partNoIndex.clear();
    m_indexValid = false;
}

TProductNode *TProductRowStore::Add(TProductNode *parent, TProductData data)
{
    TProductNode &p = parent ? *parent : m_top;
    auto node = std::make_unique<TProductNode>();
    node->Data = std::move(data);
    node->m_parent = &p;
    node->m_row = p.ChildCount();
    TProductNode *raw = node.get();
    p.m_children.push_back(std::move(node));
    ++m_count;
    if (m_indexValid)
        m_partNoIndex[raw->Data.PartNo].append(raw);
    return raw;
}

void TProductRowStore::unindex(TProductNode &node)
{
    for (const auto &child : node.m_children) {
        unindex(*child);
        --m_count;
        if (!m_indexValid)
            continue;
        auto it = m_partNoIndex.find(child->Data.PartNo);
        if (it == m_partNoIndex.end())
            continue;
        auto &nodes = it.value();
        for (qsizetype i = 0; i < nodes.size(); ++i) {
            if (nodes[i] == child.get()) {
                nodes.remove(i);
                break;
            }
        }
        if (nodes.isEmpty())
            m_partNoIndex.erase(it);
    }
}

void TProductRowStore::DeleteChildren(TProductNode *parent)
{
    TProductNode &p = parent ? *parent : m_top;
    unindex(p);
    p.m_children.clear();
    p.m_shownChildren.clear();
}

TProductNode *TProductRowStore::NextInTreeOrder(const TProductNode *node) const
{
    if (!node)
        return m_top.m_children.empty() ? nullptr : m_top.Child(0);
    if (!node->m_children.empty())
        return node->Child(0);
    for (const TProductNode *n = node; n && n->m_parent; n = n->m_parent) {
        const TProductNode *parent = n->m_parent;
        if (n->m_row + 1 < parent->ChildCount())
            return parent->Child(n->m_row + 1);
    }
    return nullptr;
}

void TProductRowStore::buildIndex() const
{
    m_partNoIndex.clear();
    m_partNoIndex.reserve(m_count);
    ForEach([this](TProductNode *n) {
        m_partNoIndex[n->Data.PartNo].append(n);
        return true;
    });
    m_indexValid = true;
}

bool TProductRowStore::PrecedesInTreeOrder(const TProductNode *a, const TProductNode *b)
{
    // Compare the paths of row positions from the top down.
    QVarLengthArray<int, 8> pathA;
    QVarLengthArray<int, 8> pathB;
    for (const TProductNode *n = a; n->m_parent; n = n->m_parent)
        pathA.append(n->m_row);
    for (const TProductNode *n = b; n->m_parent; n = n->m_parent)
        pathB.append(n->m_row);
    return std::lexicographical_compare(pathA.rbegin(), pathA.rend(), pathB.rbegin(),
                                        pathB.rend());
}

TProductNode *TProductRowStore::FindByPartNo(const QString &partNo) const
{
    if (!m_indexValid)
        buildIndex();
    const auto it = m_partNoIndex.constFind(partNo);
    if (it == m_partNoIndex.constEnd() || it->isEmpty())
        return nullptr;
    TProductNode *first = it->front();
    for (TProductNode *n : *it) {
        if (PrecedesInTreeOrder(n, first))
            first = n;
    }
    return first;
}

void TProductRowStore::sortChildren(TProductNode &node, const Compare &compare, bool descending)
{
    if (node.m_children.empty())
        return;
    std::stable_sort(node.m_children.begin(), node.m_children.end(),
                     [&](const std::unique_ptr<TProductNode> &a,
                         const std::unique_ptr<TProductNode> &b) {
                         return descending ? compare(b->Data, a->Data) < 0
                                           : compare(a->Data, b->Data) < 0;
                     });
    for (size_t i = 0; i < node.m_children.size(); ++i) {
        TProductNode &child = *node.m_children[i];
        child.m_row = static_cast<int>(i);
        sortChildren(child, compare, descending);
    }
}

void TProductRowStore::Sort(const Compare &compare, bool descending)
{
    sortChildren(m_top, compare, descending);
}

void TProductRowStore::SetHiddenBy(const std::function<bool(const TProductNode &)> &hidden)
{
    ForEach([&](TProductNode *n) {
        n->Hidden = hidden(*n);
        return true;
    });
}

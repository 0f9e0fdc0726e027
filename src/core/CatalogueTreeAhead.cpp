/*
 * Builds the catalogue's tree nodes ahead of need and hands them over at most once. Start copies
 * the input into a TMade, which this object and the work function hold together, and offers the
 * work to the pool. Take compares the new input with those copies, waits for the build and moves
 * the nodes out. The two pointers are set and cleared as a pair, so a Take without a Start before
 * it, or a second Take, gives null.
 */
#include "core/CatalogueTreeAhead.h"

#include "platform/SharedWork.h"

#include <utility>

struct TCatalogueTreeAhead::TMade
{
    THashedStringList TreeNodes;
    THashedStringList ShopNodeIds;
    THashedStringList NodeNames;
    int LanguageNumber = 1;
    int RegionIndex = 0;
    QString VersionText;
    TCatalogueTreeNodes Nodes;

    // The catalogue part of an input, on the copies held here.
    TProductTreeInput Input() const
    {
        // The pointers lead to this object's own tables, so the result may be used only as long as
        // this object lives.
        TProductTreeInput own;
        own.TreeNodes = &TreeNodes;
        own.ShopNodeIds = &ShopNodeIds;
        own.NodeNames = &NodeNames;
        own.LanguageNumber = LanguageNumber;
        own.RegionIndex = RegionIndex;
        own.VersionText = VersionText;
        return own;
    }

    bool MadeFrom(const TProductTreeInput &input) const
    {
        return input.TreeNodes && input.ShopNodeIds && input.NodeNames &&
               TreeNodes.SharesLinesWith(*input.TreeNodes) &&
               ShopNodeIds.SharesLinesWith(*input.ShopNodeIds) &&
               NodeNames.SharesLinesWith(*input.NodeNames) &&
               LanguageNumber == input.LanguageNumber && RegionIndex == input.RegionIndex &&
               VersionText == input.VersionText;
    }
};

TCatalogueTreeAhead::~TCatalogueTreeAhead()
{
    giveUp();
}

void TCatalogueTreeAhead::giveUp()
{
    // A build under way may outlast this call; its work function holds its own reference to the
    // TMade, so the reset below does not pull the tables from under it.
    if (m_work)
        m_work->GiveUp();
    m_work.reset();
    m_made.reset();
}

void TCatalogueTreeAhead::Start(const TProductTreeInput &input)
{
    giveUp();
    if (!input.TreeNodes || !input.ShopNodeIds || !input.NodeNames)
        return;
    auto made = std::make_shared<TMade>();
    made->TreeNodes = *input.TreeNodes;
    made->ShopNodeIds = *input.ShopNodeIds;
    made->NodeNames = *input.NodeNames;
    made->LanguageNumber = input.LanguageNumber;
    made->RegionIndex = input.RegionIndex;
    made->VersionText = input.VersionText;
    m_made = made;
    // One step, done by the first thread that comes.
    m_work = std::make_shared<TSharedWork>(
        [made] {
            made->Nodes = BuildCatalogueTreeNodes(made->Input());
            return 0;
        },
        [](int) {});
    TSharedWork::Offer(m_work, 1);
}

std::unique_ptr<TCatalogueTreeNodes> TCatalogueTreeAhead::Take(const TProductTreeInput &input)
{
    // A mismatch also drops the work, so a later Take with the right input gives null until Start
    // runs again.
    if (!m_work || !m_made->MadeFrom(input)) {
        giveUp();
        return nullptr;
    }
    // The nodes are written by whichever thread runs the step, so they are not touched before this
    // returns.
    const bool made = m_work->JoinAndWait();
    m_work.reset();
    const std::shared_ptr<TMade> taken = std::exchange(m_made, nullptr);
    return made ? std::make_unique<TCatalogueTreeNodes>(std::move(taken->Nodes)) : nullptr;
}

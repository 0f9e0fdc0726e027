#pragma once

#include "core/ProductTreeBuild.h"

#include <memory>

class TSharedWork;

// The catalogue's tree nodes made on a worker from the moment the tree tables and texts are
// known, for the tree's first build. They are taken only for an input of the same tables,
// language, region and version text; what the worker has not started by then is made by the
// thread that takes them, which waits only for a build already under way.
class TCatalogueTreeAhead
{
public:
    TCatalogueTreeAhead() = default;
    TCatalogueTreeAhead(const TCatalogueTreeAhead &) = delete;
    TCatalogueTreeAhead &operator=(const TCatalogueTreeAhead &) = delete;
    ~TCatalogueTreeAhead();

    // Copies the input's catalogue part (the tables share their text) and offers the build to
    // the pool.
    void Start(const TProductTreeInput &input);
    // The nodes made, once, when the input's catalogue part is the one they were made from;
    // else null.
    std::unique_ptr<TCatalogueTreeNodes> Take(const TProductTreeInput &input);

private:
    struct TMade;
    void giveUp();

    std::shared_ptr<TMade> m_made;
    std::shared_ptr<TSharedWork> m_work;
};

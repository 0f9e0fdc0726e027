#pragma once

#include "services/OnlineBasket.h"

#include <QStringList>
#include <optional>

// The online-basket transfer of the main window: what its header, line and footer calls keep
// between them (services/forms/MainFormBasket.cpp).
struct TBasketTransferState
{
    // The page or request body of the last transfer, line by line; cleared after a
    // successful transfer to the configurator basket, kept after a failed one.
    QStringList HTMLMemo;
    // The articles of the running transfer (the page's form inputs and table rows, or the
    // request's items); nothing outside a transfer.
    std::optional<OnlineBasket::Buffers> FBasketBuffers;
    // The shop's add-to-basket base: the web base and "ols".
    QString FBasketBase;
    // Quantities rounded up to whole packs; only the parts list's transfer sets it.
    bool FRoundToPackSize = false;
    // (FAddProductsProtected, kept by the configurator state, keeps their rows out.)
};

#pragma once

#include "partslist/BasketLines.h"

#include <functional>
#include <optional>

class QWidget;

// The question before a list goes to the configure-price-quote basket: a task dialog with a
// single OK button and the round-up check box (unchecked at first).
namespace BasketQuestion {

// The check box's state when the dialog was closed with OK; nothing for any other end.
std::optional<bool> Ask(QWidget *parent, const BasketLines::TCpqQuestion &question);

// Tests answer the question instead of the user (empty: the dialog again).
using Answerer =
    std::function<std::optional<bool>(QWidget *parent, const BasketLines::TCpqQuestion &)>;
void SetAnswerer(Answerer answerer);

} // namespace BasketQuestion

#pragma once

#include <QString>

// The desktop clipboard's text read the bounded way on X11: the program that owns the
// clipboard is asked for the text's length first, and the text is taken only when it is
// short. A long text is never transferred (the library's clipboard would fetch it whole,
// whatever its size, before anyone could look at its length).
//
// It speaks to the X server on a connection of its own, so it neither waits for nor
// disturbs the toolkit's event handling. Only the thread of the windows calls it.
namespace X11Selection {

enum class Outcome {
    Text,        // `text` holds it
    TooLong,     // the owner offers more than the limit: not taken
    NoText,      // no owner, no text form, or no answer in time
    NotAvailable // no X server to ask: read the clipboard another way
};

struct Result
{
    Outcome outcome = Outcome::NotAvailable;
    QString text;
};

// The CLIPBOARD selection as UTF-8 (else Latin-1) text, when its owner offers at most
// `maxBytes` bytes of it. A text that the owner sends in pieces (INCR) is always too long.
Result ClipboardText(qsizetype maxBytes, int answerTimeoutMs = 1000);

} // namespace X11Selection

/*
 * Reads the clipboard's text over an X connection separate from Qt's, so that the wait for the
 * owner has a limit and the size is known before any text is transferred. ClipboardText looks for
 * an owner, has convert ask it for UTF-8 and then for Latin-1, reads the length of the property it
 * filled, and fetches the text only if it is short enough. The connection, its window and the one
 * property are shared by all calls, so calls must not overlap.
 */
#include "platform/X11Selection.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <poll.h>
#include <xcb/xcb.h>

namespace X11Selection {

namespace {

// xcb hands out replies and events allocated with malloc, so they must go back through free, not
// delete.
struct FreeReply
{
    void operator()(void *reply) const { std::free(reply); }
};
template <typename T> using Reply = std::unique_ptr<T, FreeReply>;

// The connection of our own, with an unmapped window that receives the text.
struct Connection
{
    xcb_connection_t *c = nullptr;
    xcb_window_t window = 0;
    xcb_atom_t clipboard = XCB_ATOM_NONE;
    xcb_atom_t utf8 = XCB_ATOM_NONE;
    xcb_atom_t incr = XCB_ATOM_NONE;
    xcb_atom_t property = XCB_ATOM_NONE;

    // One test covers every way open can fail, since whatever was not reached stays null or
    // XCB_ATOM_NONE, which is zero. It also notices a connection that broke later.
    bool usable() const
    {
        return c && !xcb_connection_has_error(c) && clipboard && utf8 && incr && property;
    }
};

// Creates the atom if the server does not have it yet, and waits for the server's answer. An error
// gives XCB_ATOM_NONE, which makes the connection unusable.
xcb_atom_t intern(xcb_connection_t *c, const char *name)
{
    const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

Connection open()
{
    Connection k;
    // On another platform plugin no connection is made, and the empty result fails usable().
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return k;
    k.c = xcb_connect(nullptr, nullptr);
    // xcb_connect returns an object even when it fails, and that object still has to be released.
    if (xcb_connection_has_error(k.c)) {
        xcb_disconnect(k.c);
        k.c = nullptr;
        return k;
    }
    xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(k.c)).data;
    if (!screen)
        return k;
    k.window = xcb_generate_id(k.c);
    const uint32_t events[] = {XCB_EVENT_MASK_PROPERTY_CHANGE};
    // The window is never mapped; it exists because the selection's owner needs a window of the
    // requestor to put its property on.
    xcb_create_window(k.c, 0, k.window, screen->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, events);
    k.clipboard = intern(k.c, "CLIPBOARD");
    k.utf8 = intern(k.c, "UTF8_STRING");
    k.incr = intern(k.c, "INCR");
    k.property = intern(k.c, "PARDEX_CLIPBOARD_TEXT");
    xcb_flush(k.c);
    return k;
}

Connection &connection()
{
    // Opened on the first call and kept until the process ends. A failed attempt is kept as well
    // and is not repeated.
    static Connection k = open();
    return k;
}

// Events of a conversion that timed out earlier are not taken for this one's.
void dropPendingEvents(const Connection &k)
{
    while (xcb_generic_event_t *e = xcb_poll_for_event(k.c))
        std::free(e);
}

// The property the owner put the text into: XCB_ATOM_NONE when it refused the target;
// nothing when no answer came in time.
std::optional<xcb_atom_t> convert(const Connection &k, xcb_atom_t target, int timeoutMs)
{
    xcb_convert_selection(k.c, k.window, k.clipboard, target, k.property, XCB_CURRENT_TIME);
    xcb_flush(k.c);
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        while (xcb_generic_event_t *e = xcb_poll_for_event(k.c)) {
            const Reply<xcb_generic_event_t> event(e);
            // The owner's answer arrives through SendEvent, which sets the top bit of the type:
            // 159 & ~0x80 is 31, XCB_SELECTION_NOTIFY.
            if ((e->response_type & ~0x80) != XCB_SELECTION_NOTIFY)
                continue;
            const auto *n = reinterpret_cast<const xcb_selection_notify_event_t *>(e);
            // Comparing the target too keeps a late answer to the UTF-8 request from passing as
            // the answer to the Latin-1 one.
            if (n->requestor == k.window && n->selection == k.clipboard && n->target == target)
                return n->property;
        }
        // Checked only after the queue is drained, so an answer already received counts even when
        // the time is up. Draining first also matters for the poll below: xcb may have read events
        // into its own queue already, and the socket would not signal those again.
        const qint64 left = deadline.remainingTime();
        if (xcb_connection_has_error(k.c) || left <= 0)
            return std::nullopt;
        // Other events or a signal may end this wait early; the loop then polls again with only
        // the time that is left.
        pollfd fd{xcb_get_file_descriptor(k.c), POLLIN, 0};
        ::poll(&fd, 1, static_cast<int>(left));
    }
}

} // namespace

Result ClipboardText(qsizetype maxBytes, int answerTimeoutMs)
{
    Connection &k = connection();
    if (!k.usable())
        return {};
    const Reply<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(k.c, xcb_get_selection_owner(k.c, k.clipboard), nullptr));
    if (!owner || owner->owner == XCB_WINDOW_NONE)
        return {Outcome::NoText, {}};
    dropPendingEvents(k);
    // A refusal moves on to the next form, while a timeout ends the call. The waits for the owner
    // thus add up to at most about twice answerTimeoutMs.
    for (const xcb_atom_t target : {k.utf8, xcb_atom_t(XCB_ATOM_STRING)}) {
        const std::optional<xcb_atom_t> property = convert(k, target, answerTimeoutMs);
        if (!property)
            return {Outcome::NoText, {}};
        if (*property == XCB_ATOM_NONE)
            continue; // not in this form
        // Its length alone first: nothing of the text comes with this answer.
        const Reply<xcb_get_property_reply_t> length(xcb_get_property_reply(
            k.c, xcb_get_property(k.c, 0, k.window, *property, XCB_GET_PROPERTY_TYPE_ANY, 0, 0),
            nullptr));
        if (!length)
            return {Outcome::NoText, {}};
        // With a requested length of 0, bytes_after is the full size of the property. The limit
        // counts bytes as the owner encoded them, not characters: 600 two-byte characters exceed a
        // maxBytes of 1000.
        if (length->type == k.incr || length->bytes_after > static_cast<uint32_t>(maxBytes)) {
            // A text sent in pieces starts only once the property is deleted: left alone,
            // nothing more comes.
            if (length->type != k.incr) {
                // The unread text would otherwise stay in the server's memory until the next
                // conversion.
                xcb_delete_property(k.c, k.window, *property);
                xcb_flush(k.c);
            }
            return {Outcome::TooLong, {}};
        }
        // The length is asked for in units of four bytes, rounded up: 10 bytes need (10 + 3) / 4 =
        // 3 units. The 1 deletes the property once it has been read to its end.
        const Reply<xcb_get_property_reply_t> value(xcb_get_property_reply(
            k.c,
            xcb_get_property(k.c, 1, k.window, *property, XCB_GET_PROPERTY_TYPE_ANY, 0,
                             (length->bytes_after + 3) / 4),
            nullptr));
        // Text comes as 8-bit items; a property of 16-bit or 32-bit items is not decoded.
        if (!value || value->format != 8)
            return {Outcome::NoText, {}};
        const auto *bytes = static_cast<const char *>(xcb_get_property_value(value.get()));
        const int size = xcb_get_property_value_length(value.get());
        // The size is passed along because the property's data has no terminating zero.
        return {Outcome::Text, target == k.utf8 ? QString::fromUtf8(bytes, size)
                                                : QString::fromLatin1(bytes, size)};
    }
    return {Outcome::NoText, {}};
}

} // namespace X11Selection

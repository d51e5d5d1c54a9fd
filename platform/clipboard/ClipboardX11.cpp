/*
 * Exchanges text or a PNG with other X11 clients through the CLIPBOARD selection, as owner and as
 * reader. Setting keeps the data here and claims the selection; HandleEvent then serves requests
 * from it and drops it when another client takes over. Reading asks the owner to put its data in a
 * property of m_window and waits for that up to one deadline per read. If m_window is itself the
 * owner, the held data is returned directly, because the wait answers no requests. Of m_owned and
 * m_ownedPng at most one is set.
 */
#include "platform/clipboard/ClipboardX11.h"

#include "platform/clipboard/ClipboardText.h"

#include <X11/Xatom.h>
#include <poll.h>

#include <climits>

namespace platform {

namespace {

// Carries the window, the property and the test through the single pointer that Xlib hands to its
// predicate.
struct WaitContext
{
    Window window;
    Atom property;
    bool (*matches)(const XEvent&, Atom);
};

// Runs inside XCheckIfEvent, where calling Xlib is not allowed, so it only compares fields. Events
// it turns down stay queued for the main loop.
Bool MatchesWait(Display*, XEvent* event, XPointer argument)
{
    auto* context = reinterpret_cast<WaitContext*>(argument);
    // For a SelectionNotify the window read through xany is the requestor.
    return event->xany.window == context->window && context->matches(*event, context->property);
}

bool IsSelectionNotify(const XEvent& event, Atom)
{
    return event.type == SelectionNotify;
}

// Deleting a property sends a PropertyNotify too, so the state must be checked or our own
// deletions would pass for new data.
bool IsNewPropertyValue(const XEvent& event, Atom property)
{
    return event.type == PropertyNotify && event.xproperty.atom == property &&
           event.xproperty.state == PropertyNewValue;
}

} // namespace

ClipboardX11::ClipboardX11(Display* display, Window window, std::function<Time()> serverTime,
                           std::function<void()> afterWait)
    : m_display(display), m_window(window), m_serverTime(std::move(serverTime)),
      m_afterWait(std::move(afterWait))
{
    // False makes the server create names it does not know yet, so the atoms can be compared
    // without a check for None.
    m_atoms.clipboard = XInternAtom(display, "CLIPBOARD", False);
    m_atoms.targets = XInternAtom(display, "TARGETS", False);
    m_atoms.utf8String = XInternAtom(display, "UTF8_STRING", False);
    m_atoms.png = XInternAtom(display, "image/png", False);
    m_atoms.incremental = XInternAtom(display, "INCR", False);
    m_atoms.property = XInternAtom(display, "QUILLBOARD_CLIPBOARD", False);
}

bool ClipboardX11::SetText(std::string_view text)
{
    m_owned.emplace(text);
    m_ownedPng.reset();
    return TakeOwnership();
}

bool ClipboardX11::SetPng(std::vector<uint8_t> png)
{
    m_ownedPng = std::move(png);
    m_owned.reset();
    return TakeOwnership();
}

// Claims the selection for data already stored by the caller. XSetSelectionOwner reports no
// refusal, so the owner is read back; if it is not m_window, the data is dropped, as nobody would
// ask for it here.
bool ClipboardX11::TakeOwnership()
{
    XSetSelectionOwner(m_display, m_atoms.clipboard, m_window, m_serverTime());
    if (XGetSelectionOwner(m_display, m_atoms.clipboard) != m_window) {
        m_owned.reset();
        m_ownedPng.reset();
        return false;
    }
    return true;
}

std::optional<std::vector<uint8_t>> ClipboardX11::GetPng()
{
    Window owner = XGetSelectionOwner(m_display, m_atoms.clipboard);
    if (owner == None)
        return std::nullopt;
    // While text is held m_ownedPng is empty, so this gives nothing, just as a text owner
    // elsewhere would.
    if (owner == m_window)
        return m_ownedPng;
    auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(ReadTimeoutMilliseconds);
    Atom type = None;
    auto bytes = Request(m_atoms.png, type, deadline);
    // Runs after a failed request too, since waiting may have moved unrelated events into Xlib's
    // queue, where polling the connection no longer shows them.
    if (m_afterWait)
        m_afterWait();
    // An owner may answer with another type than the one asked for; those bytes are not taken as
    // PNG.
    if (!bytes || type != m_atoms.png)
        return std::nullopt;
    return std::vector<uint8_t>(bytes->begin(), bytes->end());
}

std::optional<std::string> ClipboardX11::GetText()
{
    Window owner = XGetSelectionOwner(m_display, m_atoms.clipboard);
    if (owner == None)
        return std::nullopt;
    if (owner == m_window)
        return m_owned;
    // Both attempts share this deadline, so a slow answer to the first leaves less time for the
    // second.
    auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(ReadTimeoutMilliseconds);
    auto text = RequestText(m_atoms.utf8String, deadline);
    // Owners that do not offer UTF8_STRING may still offer the older STRING.
    if (!text)
        text = RequestText(XA_STRING, deadline);
    if (m_afterWait)
        m_afterWait();
    if (!text)
        return std::nullopt;
    return ClipboardText::ToCarriageReturnLineFeeds(*text);
}

std::optional<std::string> ClipboardX11::RequestText(Atom target, Deadline deadline)
{
    Atom type = None;
    auto value = Request(target, type, deadline);
    if (!value)
        return std::nullopt;
    // Owners may answer either request with either text type.
    if (type == m_atoms.utf8String)
        return ClipboardText::Utf8ToLatin1(*value);
    // STRING is ISO-8859-1 by definition, which is already the program's encoding.
    if (type == XA_STRING)
        return value;
    return std::nullopt;
}

std::optional<std::string> ClipboardX11::Request(Atom target, Atom& type, Deadline deadline)
{
    // Removes what a late answer to an earlier request may have left, so it is not read as the
    // answer to this one.
    XDeleteProperty(m_display, m_window, m_atoms.property);
    XConvertSelection(m_display, m_atoms.clipboard, target, m_atoms.property, m_window,
                      m_serverTime());
    XEvent event;
    // An answer to an earlier request that timed out names another target: not this one.
    do {
        if (!WaitFor(IsSelectionNotify, event, deadline))
            return std::nullopt;
    } while (event.xselection.target != target);
    // An owner refuses a conversion by naming no property.
    if (event.xselection.property == None)
        return std::nullopt;
    auto value = TakeProperty(type);
    // TakeProperty has deleted the announcement, which tells the owner to begin sending pieces.
    if (value && type == m_atoms.incremental)
        value = ReadIncrementally(type, deadline);
    return value;
}

// Waits for an event that passes the test, leaving others in the queue. The deadline is a point in
// time, so unrelated traffic cannot extend the wait.
bool ClipboardX11::WaitFor(bool (*matches)(const XEvent&, Atom), XEvent& event, Deadline deadline)
{
    WaitContext context{m_window, m_atoms.property, matches};
    for (;;) {
        // The queue is checked before the clock, so an answer that is already here counts even
        // when time has run out.
        if (XCheckIfEvent(m_display, &event, MatchesWait, reinterpret_cast<XPointer>(&context)))
            return true;
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // The cast cuts off fractions, so less than a whole millisecond left also ends the wait.
        if (left.count() <= 0)
            return false;
        // Requests still in Xlib's output buffer would get no answer while poll sleeps.
        XFlush(m_display);
        pollfd connection{ConnectionNumber(m_display), POLLIN, 0};
        if (poll(&connection, 1, int(left.count())) <= 0)
            return false;
        // Reads what arrived into the queue, where the next check finds it.
        XEventsQueued(m_display, QueuedAfterReading);
    }
}

std::optional<std::string> ClipboardX11::TakeProperty(Atom& type)
{
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    // The length is given in 32-bit units, hence the division by 4.
    long longest = long(LargestText / 4);
    // True deletes the property once it has been read to its end; in an incremental transfer that
    // deletion asks the owner for the next piece.
    if (XGetWindowProperty(m_display, m_window, m_atoms.property, 0, longest, True, AnyPropertyType,
                           &type, &format, &count, &remaining, &data) != Success)
        return std::nullopt;
    // Stays without a value when bytes remain beyond the limit or the items are not 8-bit; a
    // missing property has format 0 and ends here too. An INCR announcement gives an empty string,
    // which the caller recognises by its type.
    std::optional<std::string> value;
    // INCR announces a size as one 32-bit item; text comes in 8-bit items.
    if (remaining == 0 && (format == 8 || type == m_atoms.incremental))
        value.emplace(reinterpret_cast<const char*>(data), format == 8 ? count : 0);
    // Xlib allocated the data, and value holds its own copy by now.
    if (data)
        XFree(data);
    return value;
}

std::optional<std::string> ClipboardX11::ReadIncrementally(Atom& type, Deadline deadline)
{
    std::string text;
    for (;;) {
        XEvent event;
        if (!WaitFor(IsNewPropertyValue, event, deadline))
            return std::nullopt;
        auto chunk = TakeProperty(type);
        if (!chunk)
            return std::nullopt;
        // A piece of zero length marks the end of the transfer.
        if (chunk->empty())
            return text;
        // TakeProperty limits each piece, and this limits their sum.
        if (text.size() + chunk->size() > LargestText)
            return std::nullopt;
        text += *chunk;
    }
}

// Returns true for events that concern this clipboard and need no further handling, false for the
// rest.
bool ClipboardX11::HandleEvent(const XEvent& event)
{
    if (event.type == SelectionRequest && event.xselectionrequest.owner == m_window) {
        Answer(event.xselectionrequest);
        return true;
    }
    if (event.type == SelectionClear && event.xselectionclear.window == m_window) {
        // Losing another selection leaves the held data alone, though the event still counts as
        // handled.
        if (event.xselectionclear.selection == m_atoms.clipboard) {
            m_owned.reset();
            m_ownedPng.reset();
        }
        return true;
    }
    return false;
}

// Data too large for one request is refused rather than sent in pieces.
bool ClipboardX11::Offer(const XSelectionRequestEvent& request, Atom property,
                         const std::string& bytes)
{
    // Xlib gives request sizes in 4-byte units, and 0 for the extended size when the server lacks
    // big requests. With 65535 units the limit is 65535 * 4 - 64 = 262076 bytes, the 64 leaving
    // room for the request's own header.
    size_t largestRequest =
        size_t(XExtendedMaxRequestSize(m_display) ? XExtendedMaxRequestSize(m_display)
                                                  : XMaxRequestSize(m_display)) *
            4 -
        64;
    if (bytes.size() > largestRequest || bytes.size() > LargestText)
        return false;
    XChangeProperty(m_display, request.requestor, property, request.target, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(bytes.data()), int(bytes.size()));
    return true;
}

// Replies to every request, including those it cannot serve. The reply's property stays None until
// data has been stored, and None tells the requestor it was refused.
void ClipboardX11::Answer(const XSelectionRequestEvent& request)
{
    XSelectionEvent reply{};
    reply.type = SelectionNotify;
    reply.display = m_display;
    reply.requestor = request.requestor;
    reply.selection = request.selection;
    reply.target = request.target;
    reply.time = request.time;
    reply.property = None;
    // Old clients name no property: the target's name serves.
    Atom property = request.property != None ? request.property : request.target;

    if (request.selection == m_atoms.clipboard && m_owned) {
        // Converted for each request, while m_owned keeps the program's own form for GetText.
        std::string text = ClipboardText::ToLineFeeds(ClipboardText::UpToZero(*m_owned));
        if (request.target == m_atoms.targets) {
            // Items of format 32 are passed to Xlib as an array of longs, which is the size of an
            // Atom.
            Atom offered[] = {m_atoms.targets, m_atoms.utf8String, XA_STRING};
            XChangeProperty(m_display, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<unsigned char*>(offered), 3);
            reply.property = property;
        } else if (request.target == m_atoms.utf8String || request.target == XA_STRING) {
            // The held text is ISO-8859-1, so a STRING request gets it without a change of
            // encoding.
            if (request.target == m_atoms.utf8String)
                text = ClipboardText::Latin1ToUtf8(text);
            if (Offer(request, property, text))
                reply.property = property;
        }
    } else if (request.selection == m_atoms.clipboard && m_ownedPng) {
        // With a picture held, only these two targets are served; a request for text is refused.
        if (request.target == m_atoms.targets) {
            Atom offered[] = {m_atoms.targets, m_atoms.png};
            XChangeProperty(m_display, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<unsigned char*>(offered), 2);
            reply.property = property;
        } else if (request.target == m_atoms.png &&
                   Offer(request, property, std::string(m_ownedPng->begin(), m_ownedPng->end()))) {
            reply.property = property;
        }
    }
    // Sent after the property is written, because the requestor reads it as soon as this event
    // arrives.
    XSendEvent(m_display, request.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
    // Otherwise the reply could sit in the output buffer while the requestor waits.
    XFlush(m_display);
}

} // namespace platform

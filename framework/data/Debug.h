#pragma once

// Consistency checks. QB_ASSERT stays on in every build: a broken invariant is a programming
// error and stops the program loudly. User and network errors are SErrors, never asserts.
#define QB_ASSERT(condition)                                                                       \
    do {                                                                                           \
        if (!(condition)) [[unlikely]]                                                             \
            QbAssertionFailed(#condition, __FILE__, __LINE__);                                     \
    } while (0)

[[noreturn]] void QbAssertionFailed(const char* condition, const char* file, int line);

// One switch per module, off unless the build turns it on (cmake -DQB_DEBUG="transport;views",
// or all). The messages of a switched-off module stay compiled and type-checked.
#ifndef QB_DEBUG_COLLAB
#define QB_DEBUG_COLLAB 0
#endif
#ifndef QB_DEBUG_GRAPHICS
#define QB_DEBUG_GRAPHICS 0
#endif
#ifndef QB_DEBUG_MEMORY
#define QB_DEBUG_MEMORY 0
#endif
#ifndef QB_DEBUG_RESOURCES
#define QB_DEBUG_RESOURCES 0
#endif
#ifndef QB_DEBUG_TRANSPORT
#define QB_DEBUG_TRANSPORT 0
#endif
#ifndef QB_DEBUG_VIEWS
#define QB_DEBUG_VIEWS 0
#endif
#ifndef QB_DEBUG_WHITEBOARD
#define QB_DEBUG_WHITEBOARD 0
#endif
#ifndef QB_DEBUG_WINDOWS
#define QB_DEBUG_WINDOWS 0
#endif

// Writes one line to stderr.
void WriteDebugMessage(const char* text);

// The debugging message channel. Misuse reports go here before their error is raised; the
// channel discards them unless the reporting module's switch is on:
// DebugMessage<QB_DEBUG_TRANSPORT>("UTransport - already connected").
template <bool moduleSwitch> void DebugMessage(const char* text)
{
    if constexpr (moduleSwitch)
        WriteDebugMessage(text);
    else
        (void)text;
}

#pragma once

// Consistency checks. QB_ASSERT stays on in every build: a broken invariant is a programming
// error and stops the program loudly. User and network errors are SErrors, never asserts.
#define QB_ASSERT(condition)                                                                       \
    do {                                                                                           \
        if (!(condition)) [[unlikely]]                                                             \
            QbAssertionFailed(#condition, __FILE__, __LINE__);                                     \
    } while (0)

[[noreturn]] void QbAssertionFailed(const char* condition, const char* file, int line);

// The debugging message channel. Misuse reports go here before their error is raised; the
// channel discards them unless its module's switch is on.
void DebugMessage(const char* text);

// One switch per module, always compiled so the messages stay type-checked.
#ifndef QB_DEBUG_ALL
#define QB_DEBUG_ALL 0
#endif
constexpr bool QB_DEBUG_TRANSPORT = QB_DEBUG_ALL;
constexpr bool QB_DEBUG_VIEWS = QB_DEBUG_ALL;
constexpr bool QB_DEBUG_WINDOWS = QB_DEBUG_ALL;
constexpr bool QB_DEBUG_RESOURCES = QB_DEBUG_ALL;
constexpr bool QB_DEBUG_COLLAB = QB_DEBUG_ALL;

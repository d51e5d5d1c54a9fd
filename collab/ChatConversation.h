#pragma once

#include <cstdint>
#include <string>

// The chat window's conversation: lines that each start with a carriage return. Only the
// newest lines are kept, at most `capacity` bytes, so that a long run or a flooding host cannot
// grow it without bound; the oldest lines go whole.
class ChatConversation
{
public:
    static constexpr uint32_t defaultCapacity = 1024 * 1024;

    explicit ChatConversation(uint32_t capacity = defaultCapacity) : m_capacity(capacity) {}

    // Appends the line and returns how many bytes were dropped from the front to make room.
    uint32_t Append(const char* line, uint32_t length);
    void Clear() { m_text.clear(); }

    const std::string& Text() const { return m_text; }

private:
    uint32_t m_capacity;
    std::string m_text;
};

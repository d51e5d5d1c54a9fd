/*
 * Appends JSON to one string, with a single flag telling whether the next value needs a comma
 * before it. Values and openings go through Separate; openings and keys then clear the flag, and
 * closings set it. No record of open containers is kept, so callers must pair each begin with its
 * end and write a key before each value in an object.
 */
#include "app/automation/JsonWriter.h"

#include <cstdio>

void JsonWriter::Separate()
{
    if (m_needsComma)
        m_text += ',';
    m_needsComma = true;
}

JsonWriter& JsonWriter::BeginObject()
{
    Separate();
    m_text += '{';
    m_needsComma = false;
    return *this;
}

JsonWriter& JsonWriter::EndObject()
{
    m_text += '}';
    m_needsComma = true;
    return *this;
}

JsonWriter& JsonWriter::BeginArray()
{
    Separate();
    m_text += '[';
    m_needsComma = false;
    return *this;
}

JsonWriter& JsonWriter::EndArray()
{
    m_text += ']';
    m_needsComma = true;
    return *this;
}

JsonWriter& JsonWriter::Key(std::string_view key)
{
    String(key);
    m_text += ':';
    // String has just set the flag; left set, it would put a comma between the colon and the
    // value.
    m_needsComma = false;
    return *this;
}

JsonWriter& JsonWriter::String(std::string_view text)
{
    Separate();
    m_text += '"';
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            m_text += '\\';
            m_text += char(c);
        } else if (c < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            m_text += escape;
        } else if (c >= 0x80) {
            // Two UTF-8 bytes cover the whole upper half of Latin-1: 0xE9 becomes 0xC3 0xA9.
            m_text += char(0xC0 | (c >> 6));
            m_text += char(0x80 | (c & 0x3F));
        } else {
            m_text += char(c);
        }
    }
    m_text += '"';
    return *this;
}

JsonWriter& JsonWriter::Number(int64_t value)
{
    Separate();
    m_text += std::to_string(value);
    return *this;
}

JsonWriter& JsonWriter::Boolean(bool value)
{
    Separate();
    m_text += value ? "true" : "false";
    return *this;
}

#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Builds one line of JSON. Text from the program is 8-bit ISO-8859-1 and leaves as UTF-8.
class JsonWriter
{
public:
    JsonWriter& BeginObject();
    JsonWriter& EndObject();
    JsonWriter& BeginArray();
    JsonWriter& EndArray();
    JsonWriter& Key(std::string_view key);
    JsonWriter& String(std::string_view latin1Text);
    JsonWriter& Number(int64_t value);
    JsonWriter& Boolean(bool value);

    const std::string& Text() const { return m_text; }

private:
    void Separate();

    std::string m_text;
    bool m_needsComma = false;
};

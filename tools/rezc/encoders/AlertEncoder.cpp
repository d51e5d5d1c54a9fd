#include "tools/rezc/encoders/ByteWriter.h"
#include "tools/rezc/encoders/SourceText.h"

#include <map>
#include <string_view>

// A "MSGB" alert template, from a source of "field: value" lines (a line starting with white
// space continues the one before):
//   icon: 129            icon shown at the top left, 0 or absent for none
//   picture: 0           picture shown when there is no message
//   sound: beep          none, beep, or a sound number
//   title:, message:, button1:, button2:, button3:
// Stored as: icon, picture, sound (16-bit big-endian each), six zero bytes, then five counted
// strings: title, message, button 1 (empty means "OK"), button 2 and button 3 (empty: none).
// The message is a format for the alert's arguments and is checked as one here.
namespace rezc {

namespace {

const char* const textFields[] = {"title", "message", "button1", "button2", "button3"};

// Accepts the conversions the text formatter knows, except %n: a template must never make the
// formatter store through an argument.
void CheckFormat(const SourceText& source, int line, const std::string& format)
{
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%')
            continue;
        size_t at = i + 1;
        auto skip = [&](std::string_view set) {
            while (at < format.size() && set.find(format[at]) != std::string_view::npos)
                ++at;
        };
        size_t flags = at;
        skip("-+ #0");
        std::string_view flagText(format.data() + flags, at - flags);
        skip("*");
        skip("0123456789");
        if (at < format.size() && format[at] == '.') {
            ++at;
            skip("*");
            skip("0123456789");
        }
        skip("hlL");
        if (at >= format.size())
            source.Fail(line, "the message ends inside a % conversion (write %% for a percent "
                              "sign)");
        char conversion = format[at];
        if (conversion == 'n')
            source.Fail(line, "the message may not use the %n conversion");
        if (std::string_view("%cdiuoxXps").find(conversion) == std::string_view::npos)
            source.Fail(line, std::string("the message has an unknown conversion %") + conversion +
                                  " (write %% for a percent sign)");
        // "100% sure" parses as a space flag on %s; a sign flag means something only to %d.
        bool signFlag = flagText.find_first_of("+ ") != std::string_view::npos;
        if (signFlag && conversion != 'd' && conversion != 'i')
            source.Fail(line, "the message has a stray % (write %% for a percent sign)");
        i = at;
    }
}

uint16_t NumberField(const SourceText& source, const std::map<std::string, SourceLine>& fields,
                     const std::string& name)
{
    auto found = fields.find(name);
    if (found == fields.end())
        return 0;
    const SourceLine& line = found->second;
    if (name == "sound" && line.text == "none")
        return 0;
    if (name == "sound" && line.text == "beep")
        return 1;
    return static_cast<uint16_t>(ParseNumber(source, line.number, line.text, 0, 0xFFFF, name));
}

} // namespace

Bytes EncodeAlert(const std::string& sourcePath)
{
    SourceText source(sourcePath);
    std::map<std::string, SourceLine> fields;
    for (const SourceLine& line : source.LogicalLines()) {
        size_t colon = line.text.find(':');
        std::string name = line.text.substr(0, colon);
        bool known = name == "icon" || name == "picture" || name == "sound";
        for (const char* field : textFields)
            known = known || name == field;
        if (colon == std::string::npos || !known)
            source.Fail(line.number, "expected one of icon:, picture:, sound:, title:, "
                                     "message:, button1:, button2:, button3:");
        if (fields.count(name))
            source.Fail(line.number, name + ": is given twice");
        fields[name] = {line.number, Trim(line.text.substr(colon + 1))};
    }

    std::map<std::string, std::string> texts;
    for (const char* name : textFields) {
        auto found = fields.find(name);
        if (found == fields.end())
            continue;
        std::string text = Latin1FromUtf8(source, found->second, found->second.text);
        if (text.size() > 255)
            source.Fail(found->second.number, std::string(name) + " is longer than 255 bytes");
        texts[name] = text;
    }

    uint16_t picture = NumberField(source, fields, "picture");
    int lastLine = source.Lines().empty() ? 0 : source.Lines().back().number;
    if (texts["message"].empty() && picture == 0)
        source.Fail(lastLine, "an alert needs a message or a picture");
    if (!texts["message"].empty())
        CheckFormat(source, fields["message"].number, texts["message"]);
    if (!texts["button3"].empty() && texts["button2"].empty())
        source.Fail(fields["button3"].number, "button3 is shown only with a button2");

    ByteWriter alert;
    alert.Append16(NumberField(source, fields, "icon"));
    alert.Append16(picture);
    alert.Append16(NumberField(source, fields, "sound"));
    alert.AppendZeros(6);
    for (const char* name : textFields)
        alert.AppendCountedString(texts[name]);
    return alert.Take();
}

} // namespace rezc

#include "tools/rezc/encoders/ByteWriter.h"
#include "tools/rezc/encoders/SourceText.h"

#include <map>

// An "EMSG" error message table, from lines "CLASS/ID text" (a line starting with white space
// continues the text before it); every line of one table names the same class. Stored, all
// numbers 32-bit big-endian, as:
//   0 "IVA1", 4 the class (for readers of the file; lookups ignore it), 8 zero,
//   12 entry count N, 16 N entries {id, offset} sorted by id, then an end entry {0, offset}
//   whose offset ends the last text, then the texts. Offsets count from the start of the texts.
namespace rezc {

namespace {

constexpr long maximumId = 32767; // ids are signed 16-bit in an error

struct ErrorText
{
    int line = 0;
    std::string text;
};

} // namespace

Bytes EncodeErrorTable(const std::string& sourcePath)
{
    SourceText source(sourcePath);
    long tableClass = -1;
    std::map<long, ErrorText> texts;
    for (const SourceLine& line : source.LogicalLines()) {
        size_t space = line.text.find(' ');
        std::string name = line.text.substr(0, space);
        size_t slash = name.find('/');
        if (slash == std::string::npos || space == std::string::npos)
            source.Fail(line.number, "expected \"CLASS/ID text\"");
        long errorClass =
            ParseNumber(source, line.number, name.substr(0, slash), 1, maximumId, "the class");
        long id = ParseNumber(source, line.number, name.substr(slash + 1), 1, maximumId, "the id");
        if (tableClass >= 0 && errorClass != tableClass)
            source.Fail(line.number, "every line of a table names the same class, here " +
                                         std::to_string(tableClass));
        tableClass = errorClass;
        if (texts.count(id))
            source.Fail(line.number, name + " is given twice (first on line " +
                                         std::to_string(texts[id].line) + ")");
        std::string text = Latin1FromUtf8(source, line, Trim(line.text.substr(space)));
        if (text.size() > 255)
            source.Fail(line.number, "the text is longer than 255 bytes");
        texts[id] = {line.number, text};
    }
    if (texts.empty())
        source.Fail(0, "the table has no entries");

    ByteWriter table;
    table.AppendBytes({'I', 'V', 'A', '1'});
    table.Append32(static_cast<uint32_t>(tableClass));
    table.Append32(0);
    table.Append32(static_cast<uint32_t>(texts.size()));
    uint32_t offset = 0;
    for (const auto& [id, entry] : texts) {
        table.Append32(static_cast<uint32_t>(id));
        table.Append32(offset);
        offset += static_cast<uint32_t>(entry.text.size());
    }
    table.Append32(0);
    table.Append32(offset);
    for (const auto& [id, entry] : texts)
        table.AppendBytes({entry.text.begin(), entry.text.end()});
    return table.Take();
}

} // namespace rezc

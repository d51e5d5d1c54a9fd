/*
 * Turns a PreferenceRecord into the bytes of the preferences file and back. The fields carry no
 * tags, so their order is the format: ReadFields must take them in the order and widths in which
 * EncodePreferences writes them. Numbers are stored high byte first. Decoding checks the size, the
 * magic bytes and the version, then overwrites the caller's record field by field, and whatever
 * the file does not reach keeps the value the caller put there.
 */
#include "app/PreferenceRecord.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr uint8_t magic[4] = {'Q', 'B', 'R', 'D'};
// Four magic bytes, two of version and six written as zero.
constexpr size_t headerSize = 12;

class Writer
{
public:
    void Bytes(const void* data, size_t size)
    {
        auto* bytes = static_cast<const uint8_t*>(data);
        m_out.insert(m_out.end(), bytes, bytes + size);
    }
    void U8(uint8_t value) { m_out.push_back(value); }
    void U16(uint16_t value)
    {
        m_out.push_back(uint8_t(value >> 8));
        m_out.push_back(uint8_t(value));
    }
    void U32(uint32_t value)
    {
        U16(uint16_t(value >> 16));
        U16(uint16_t(value));
    }
    void Counted(const std::string& text)
    {
        // The length has one byte, so a text of 300 characters is cut to its first 255.
        size_t length = std::min<size_t>(text.size(), 255);
        U8(uint8_t(length));
        Bytes(text.data(), length);
    }
    std::vector<uint8_t> Take() { return std::move(m_out); }

private:
    std::vector<uint8_t> m_out;
};

// Reads fields in order until one no longer fits; from then on every read fails and leaves
// its destination alone.
class Reader
{
public:
    Reader(const uint8_t* bytes, size_t size) : m_bytes(bytes), m_size(size) {}

    bool Skip(size_t count) { return Take(count) != nullptr; }
    bool U8(uint8_t& value)
    {
        const uint8_t* at = Take(1);
        if (at)
            value = *at;
        return at;
    }
    bool Flag(bool& value)
    {
        uint8_t byte;
        if (!U8(byte))
            return false;
        value = byte != 0;
        return true;
    }
    // On only when stored as exactly 1; any other byte is off.
    bool FlagOfOne(bool& value)
    {
        uint8_t byte;
        if (!U8(byte))
            return false;
        value = byte == 1;
        return true;
    }
    bool U16(uint16_t& value)
    {
        const uint8_t* at = Take(2);
        if (at)
            value = uint16_t(at[0] << 8 | at[1]);
        return at;
    }
    bool S16(int16_t& value)
    {
        uint16_t raw;
        if (!U16(raw))
            return false;
        // Brings back negative places: 0xFFF6 becomes -10.
        value = int16_t(raw);
        return true;
    }
    bool U32(uint32_t& value)
    {
        const uint8_t* at = Take(4);
        // The casts come before the shifts because a byte promoted to int could overflow when
        // moved up 24 bits.
        if (at)
            value = uint32_t(at[0]) << 24 | uint32_t(at[1]) << 16 | uint32_t(at[2]) << 8 | at[3];
        return at;
    }
    bool Counted(std::string& text)
    {
        // The offset is tested before the length byte is read, which also keeps the subtraction
        // from wrapping. A length of 5 with 4 bytes after it fails here, so no partial text is
        // taken.
        if (m_failed || m_offset >= m_size || m_size - m_offset - 1 < m_bytes[m_offset]) {
            m_failed = true;
            return false;
        }
        const uint8_t* at = Take(1 + m_bytes[m_offset]);
        text.assign(reinterpret_cast<const char*>(at) + 1, at[0]);
        return true;
    }

private:
    const uint8_t* Take(size_t count)
    {
        // m_offset never passes m_size, so the difference cannot wrap. The failure is kept because
        // a shorter field could still fit after a longer one failed, and would then be read from
        // the wrong place.
        if (m_failed || m_size - m_offset < count) {
            m_failed = true;
            return nullptr;
        }
        const uint8_t* at = m_bytes + m_offset;
        m_offset += count;
        return at;
    }

    const uint8_t* m_bytes;
    size_t m_size;
    size_t m_offset = 0;
    bool m_failed = false;
};

bool ReadCorner(Reader& in, PreferenceRecord::Corner& corner)
{
    // Read into a local first, so a file that ends between the two sides does not mix a new left
    // with an old top.
    PreferenceRecord::Corner read;
    if (!in.S16(read.left) || !in.S16(read.top))
        return false;
    corner = read;
    return true;
}

bool ReadColour(Reader& in, PreferenceRecord::Colour& colour)
{
    PreferenceRecord::Colour read;
    if (!in.U16(read.red) || !in.U16(read.green) || !in.U16(read.blue))
        return false;
    colour = read;
    return true;
}

void WriteColour(Writer& out, const PreferenceRecord::Colour& colour)
{
    out.U16(colour.red);
    out.U16(colour.green);
    out.U16(colour.blue);
}

// Everything after the header, in file order; stops at the first field that does not fit.
void ReadFields(Reader& in, uint16_t version, PreferenceRecord& record)
{
    PreferenceRecord::Bounds chat;
    if (!ReadCorner(in, record.toolsWindow) || !ReadCorner(in, record.whiteboardWindow) ||
        !ReadCorner(in, record.paletteWindow) || !ReadCorner(in, record.toolBarWindow) ||
        !in.S16(chat.left) || !in.S16(chat.top) || !in.S16(chat.right) || !in.S16(chat.bottom))
        return;
    record.chatWindow = chat;
    // The radius goes out in one byte of a spray message: one above 255 would draw here what no
    // other copy draws. The program itself never stores a radius outside 1 to 255.
    uint16_t radius, flow;
    if (!in.U16(radius))
        return;
    record.sprayRadius = std::clamp<uint16_t>(radius, 1, 255);
    if (!in.U16(flow))
        return;
    // A stored 0 becomes 1 and 300 becomes 255.
    record.sprayFlow = std::clamp<uint16_t>(flow, 1, 255);
    // The first failed read ends the chain and leaves the later fields alone. The two skipped
    // bytes are the zeros EncodePreferences writes after chatShown.
    if (!in.U8(record.brushShape) || !in.Flag(record.chatShown) || !in.Skip(2) ||
        !in.U32(record.maxGuests) || !ReadColour(in, record.chatText) ||
        !ReadColour(in, record.chatBackground) || !in.U8(record.chatFontSize) ||
        !in.Counted(record.userName) || !in.FlagOfOne(record.fastConnection) ||
        !in.Flag(record.playSounds) || !in.Flag(record.useFirewall) ||
        !in.Counted(record.firewallHost))
        return;
    // The short version ends here, and the four settings below keep the caller's values.
    if (version != PreferenceRecord::currentVersion)
        return;
    if (!in.Flag(record.askBeforeErasing) || !in.Flag(record.askBeforeRedirecting) ||
        !in.U32(record.defaultIncomingPrivileges))
        return;
    uint8_t policy;
    // Policies run from 0 to 2; a stored 7 becomes 0.
    if (in.U8(policy))
        record.incomingRedirectPolicy = policy > 2 ? 0 : policy;
}

} // namespace

// Writes 73 bytes plus the two texts, each cut at 255, so 583 bytes at most.
std::vector<uint8_t> EncodePreferences(const PreferenceRecord& record)
{
    Writer out;
    out.Bytes(magic, sizeof magic);
    out.U16(PreferenceRecord::currentVersion);
    out.U16(0);
    out.U32(0);
    for (const auto& corner : {record.toolsWindow, record.whiteboardWindow, record.paletteWindow,
                               record.toolBarWindow}) {
        out.U16(uint16_t(corner.left));
        out.U16(uint16_t(corner.top));
    }
    const auto& chat = record.chatWindow;
    for (int16_t side : {chat.left, chat.top, chat.right, chat.bottom})
        out.U16(uint16_t(side));
    out.U16(record.sprayRadius);
    out.U16(record.sprayFlow);
    out.U8(record.brushShape);
    out.U8(record.chatShown);
    out.U16(0);
    out.U32(record.maxGuests);
    WriteColour(out, record.chatText);
    WriteColour(out, record.chatBackground);
    out.U8(record.chatFontSize);
    out.Counted(record.userName);
    // True is written as 1, the only byte FlagOfOne reads as on.
    out.U8(record.fastConnection);
    out.U8(record.playSounds);
    out.U8(record.useFirewall);
    out.Counted(record.firewallHost);
    out.U8(record.askBeforeErasing);
    out.U8(record.askBeforeRedirecting);
    out.U32(record.defaultIncomingPrivileges);
    out.U8(record.incomingRedirectPolicy);
    return out.Take();
}

// False leaves the record untouched. True means that the header was accepted, not that the file
// was complete: a cut file still gives the fields before the cut.
bool DecodePreferences(const uint8_t* bytes, size_t size, PreferenceRecord& record)
{
    // The size tests stand first, since memcmp and the version read need the header's bytes.
    if (size > PreferenceRecord::largestReadableSize || size < headerSize ||
        std::memcmp(bytes, magic, sizeof magic) != 0)
        return false;
    uint16_t version = uint16_t(bytes[4] << 8 | bytes[5]);
    if (version != PreferenceRecord::currentVersion && version != PreferenceRecord::shortVersion)
        return false;
    Reader in(bytes + headerSize, size - headerSize);
    ReadFields(in, version, record);
    return true;
}

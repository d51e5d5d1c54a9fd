#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Everything the preferences file keeps, as it lies in the file (version 7): fixed-width
// big-endian fields, two counted strings, and a version 6 form that ends after the firewall.
struct PreferenceRecord
{
    static constexpr uint16_t currentVersion = 7;
    static constexpr uint16_t shortVersion = 6;
    // Larger files are not read at all.
    static constexpr size_t largestReadableSize = 1110;

    struct Corner
    {
        int16_t left = 0, top = 0;
        bool operator==(const Corner&) const = default;
    };
    struct Bounds
    {
        int16_t left = 0, top = 0, right = 0, bottom = 0;
        bool operator==(const Bounds&) const = default;
    };
    struct Colour
    {
        uint16_t red = 0, green = 0, blue = 0;
        bool operator==(const Colour&) const = default;
    };

    Corner toolsWindow, whiteboardWindow, paletteWindow, toolBarWindow;
    Bounds chatWindow;
    uint16_t sprayRadius = 0;
    uint16_t sprayFlow = 0;
    uint8_t brushShape = 0;
    bool chatShown = false;
    uint32_t maxGuests = 0;
    Colour chatText, chatBackground;
    uint8_t chatFontSize = 0;
    std::string userName; // at most 255 characters
    bool fastConnection = false;
    bool playSounds = false;
    bool useFirewall = false;
    std::string firewallHost; // at most 255 characters
    bool askBeforeErasing = false;
    bool askBeforeRedirecting = false;
    uint32_t defaultIncomingPrivileges = 0;
    uint8_t incomingRedirectPolicy = 0; // 0 ask, 1 always allow, 2 always deny

    bool operator==(const PreferenceRecord&) const = default;
};

// The version 7 bytes of the record.
std::vector<uint8_t> EncodePreferences(const PreferenceRecord& record);
// Reads a file's bytes over the record. False, with the record untouched, for a file that is
// too large, foreign or of another version. A file that ends early fills only the fields that
// lie wholly inside it; the others keep what the record held. The spray radius and flow rate
// are clamped to 1 to 255, a policy above 2 reads as 0 (ask), and "Fast Connection" is on only when
// stored as 1.
bool DecodePreferences(const uint8_t* bytes, size_t size, PreferenceRecord& record);

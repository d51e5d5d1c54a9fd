/*
 * Answers three requests from the whiteboard's pixels: a hash of them all, the colour of one, and
 * a PNG file. The surface is fetched anew for each request, so the answer shows the image of that
 * moment. The handlers keep a reference to the application, which must therefore outlive them.
 */
#include "app/automation/CanvasRequests.h"

#include "app/CMyApplication.h"
#include "app/automation/AutomationChannel.h"
#include "platform/raster/Painter.h"
#include "platform/raster/PngWriter.h"

#include <cstdio>
#include <sstream>

namespace {

const platform::Surface& BoardSurface(const CMyApplication& application)
{
    return application.Canvas().Board().Graphics()->device->Target();
}

// FNV-1a over the red, green and blue bytes of every pixel, row by row.
uint64_t HashPixels(const platform::Surface& surface)
{
    // The exclusive-or has to come before the multiplication; the other way round is FNV-1, with
    // different results. The surface's width and height are not hashed, so the same pixel sequence
    // in another shape gives the same value.
    uint64_t hash = 0xcbf29ce484222325ull;
    for (int y = 0; y < surface.height; ++y) {
        const uint32_t* row = surface.Row(y);
        for (int x = 0; x < surface.width; ++x) {
            // Shifting makes the order independent of how the machine stores a pixel: 0xFF8000
            // feeds FF, 80, 00. The top byte is left out.
            for (int shift : {16, 8, 0}) {
                hash ^= (row[x] >> shift) & 0xFF;
                hash *= 0x100000001b3ull;
            }
        }
    }
    return hash;
}

} // namespace

void AddCanvasRequests(AutomationChannel& channel, const CMyApplication& application)
{
    using Reply = AutomationChannel::Reply;
    channel.AddRequest("canvas-hash", [&application](const std::string&, Reply reply) {
        char text[32];
        std::snprintf(text, sizeof text, "ok %016llx",
                      static_cast<unsigned long long>(HashPixels(BoardSurface(application))));
        reply(text);
    });
    channel.AddRequest("pixel", [&application](const std::string& arguments, Reply reply) {
        std::istringstream in(arguments);
        int x = -1, y = -1;
        in >> x >> y;
        const platform::Surface& surface = BoardSurface(application);
        // A missing or non-numeric argument puts the stream in a failed state, and Contains must
        // pass before the row is indexed.
        if (!in || !surface.Contains(x, y)) {
            reply("error pixel needs X Y inside the whiteboard");
            return;
        }
        char text[16];
        // The mask drops the top byte, so the answer has six digits and fits the buffer with its
        // "ok " and closing zero.
        std::snprintf(text, sizeof text, "ok %06X", surface.Row(y)[x] & 0xFFFFFF);
        reply(text);
    });
    channel.AddRequest("snapshot-canvas", [&application](const std::string& path, Reply reply) {
        if (path.empty()) {
            reply("error snapshot-canvas needs a path");
            return;
        }
        reply(WritePng(BoardSurface(application), path) ? "ok" : "error cannot write " + path);
    });
}

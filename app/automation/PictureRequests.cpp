/*
 * Adds one request that loads a whole picture file into memory, hands the bytes to the application
 * and answers once the paste has been worked through.
 */
#include "app/automation/PictureRequests.h"

#include "app/CMyApplication.h"
#include "app/automation/AutomationChannel.h"
#include "app/automation/IdleReply.h"
#include "framework/data/SError.h"

#include <fstream>
#include <iterator>
#include <vector>

namespace {

constexpr std::streamoff largestImageFile = 64 << 20;

} // namespace

void AddPictureRequests(AutomationChannel& channel, CMyApplication& application)
{
    using Reply = AutomationChannel::Reply;
    channel.AddRequest("paste-image", [&application](const std::string& path, Reply reply) {
        std::ifstream file(path, std::ios::binary | std::ios::ate);
        // Opening at the end makes tellg the file's size, so anything over 64 MiB is refused
        // before a buffer is allocated for it.
        if (!file || file.tellg() > largestImageFile) {
            reply("error cannot read " + path);
            return;
        }
        std::vector<uint8_t> png(size_t(file.tellg()));
        file.seekg(0);
        file.read(reinterpret_cast<char*>(png.data()), std::streamsize(png.size()));
        try {
            application.PasteImageFile(png);
        } catch (const SError&) {
            reply("error " + path + " is no picture");
            return;
        }
        // Failures answer at once, success only after everything the paste queued.
        ReplyWhenIdle(reply);
    });
}

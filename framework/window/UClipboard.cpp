/*
 * Moves text and PNG pictures between the program and the screen's clipboard. Each call looks the
 * clipboard up anew through SystemClipboard, which yields null while no windows are open: the
 * readers then return nothing, SetClipboardPng returns false, and the text and picture setters
 * raise an error. Text is converted in a memory block that is disposed of if an edit throws.
 */
#include "framework/window/UClipboard.h"

#include "framework/data/SError.h"
#include "framework/window/UWindow.h"
#include "platform/clipboard/Clipboard.h"
#include "platform/display/Screen.h"
#include "platform/raster/Painter.h"
#include "platform/raster/PngReader.h"
#include "platform/raster/PngWriter.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

namespace {

bool IsPlainText(const char* type)
{
    return type && std::string_view(type) == "text/plain";
}

platform::Clipboard* SystemClipboard()
{
    return UWindow::WindowsAreOpen() ? &UWindow::TheScreen().SystemClipboard() : nullptr;
}

} // namespace

namespace UClipboard {

Handle GetClipboardText(const char* type)
{
    if (!IsPlainText(type))
        return nullptr;
    platform::Clipboard* clipboard = SystemClipboard();
    if (!clipboard)
        return nullptr;
    std::optional<std::string> text = clipboard->GetText();
    if (!text)
        return nullptr;
    size_t end = text->find('\0');
    std::string_view kept(*text);
    if (end != std::string::npos)
        kept = kept.substr(0, end);
    Handle block = UMemory::NewHandleCopy(kept.data(), uint32_t(kept.size()));
    try {
        // With the line feeds gone, "a\r\nb" becomes "a\rb".
        UMemory::ReplaceAllInHandle(block, 0, "\n", 1, nullptr, 0);
    } catch (...) {
        UMemory::DisposeHandle(block);
        throw;
    }
    return block;
}

bool SetClipboardText(const char* type, const void* bytes, uint32_t length)
{
    if (!IsPlainText(type))
        return false;
    if (!bytes && length)
        ThrowMissingObject();
    Handle block = UMemory::NewHandleCopy(bytes, length);
    try {
        // The extra byte keeps size at 1 or more, so size - 1 below cannot wrap for an empty text.
        // For "a\rb" the block grows from 3 bytes to 4 here and to 5 with the added line feed, and
        // 4 go to the clipboard.
        UMemory::AppendToHandle(block, "", 1);
        UMemory::ReplaceAllInHandle(block, 0, "\r", 1, "\r\n", 2);
    } catch (...) {
        UMemory::DisposeHandle(block);
        throw;
    }
    uint32_t size = 0;
    // From here text owns the bytes and frees them on return as well as on a throw.
    std::unique_ptr<char, decltype(&std::free)> text(
        static_cast<char*>(UMemory::DetachHandleData(block, size)), &std::free);
    platform::Clipboard* clipboard = SystemClipboard();
    // The system keeps its own copy; the terminating zero is this side's business.
    if (!clipboard || !clipboard->SetText(std::string_view(text.get(), size - 1)))
        ThrowError(ErrorClass::Program, ErrorId::Unidentified);
    return true;
}

void SetClipboardPicture(GraphicsContext* context, const Rect& rect, uint32_t)
{
    if (!context || !context->device)
        ThrowMissingObject();
    const platform::Surface& image = context->device->Target();
    // Clipping keeps the view below inside the image: left -5 and right 20 on an image 16 wide
    // become 0 and 16. A rectangle wholly outside comes out empty or inverted and is refused.
    Rect area{std::max(rect.left, 0), std::max(rect.top, 0), std::min(rect.right, image.width),
              std::min(rect.bottom, image.height)};
    if (area.right <= area.left || area.bottom <= area.top)
        ThrowMissingObject();
    // part is a view into the image's own pixels, so it keeps the stride of the full image.
    platform::Surface part{image.Row(area.top) + area.left, area.right - area.left,
                           area.bottom - area.top, image.stride};
    std::vector<uint8_t> png = EncodePng(part);
    platform::Clipboard* clipboard = SystemClipboard();
    if (png.empty() || !clipboard || !clipboard->SetPng(std::move(png)))
        ThrowError(ErrorClass::Program, ErrorId::Unidentified);
}

std::optional<ClipboardPicture> GetClipboardPicture()
{
    platform::Clipboard* clipboard = SystemClipboard();
    std::optional<std::vector<uint8_t>> png = clipboard ? clipboard->GetPng() : std::nullopt;
    if (!png)
        return std::nullopt;
    auto decoded = platform::DecodePng(png->data(), png->size(), largestClipboardPictureSide);
    if (!decoded)
        return std::nullopt;
    ClipboardPicture picture;
    picture.width = decoded->width;
    picture.height = decoded->height;
    picture.pixels.reserve(decoded->pixels.size() * 4);
    // Bytes are taken from the low end up, so 0xFF112233 is stored as 33 22 11 00.
    for (uint32_t pixel : decoded->pixels)
        picture.pixels.insert(picture.pixels.end(),
                              {uint8_t(pixel), uint8_t(pixel >> 8), uint8_t(pixel >> 16), 0});
    return picture;
}

bool SetClipboardPng(const uint8_t* bytes, size_t length)
{
    platform::Clipboard* clipboard = SystemClipboard();
    // Decoding serves only as a test of the bytes and the size limit; the original bytes are what
    // is sent.
    if (!bytes || !clipboard || !platform::DecodePng(bytes, length, largestClipboardPictureSide))
        return false;
    return clipboard->SetPng(std::vector<uint8_t>(bytes, bytes + length));
}

} // namespace UClipboard

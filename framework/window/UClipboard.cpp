#include "framework/window/UClipboard.h"

#include "framework/data/SError.h"
#include "framework/window/UWindow.h"
#include "platform/clipboard/Clipboard.h"
#include "platform/display/Screen.h"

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
        UMemory::AppendToHandle(block, "", 1);
        UMemory::ReplaceAllInHandle(block, 0, "\r", 1, "\r\n", 2);
    } catch (...) {
        UMemory::DisposeHandle(block);
        throw;
    }
    uint32_t size = 0;
    std::unique_ptr<char, decltype(&std::free)> text(
        static_cast<char*>(UMemory::DetachHandleData(block, size)), &std::free);
    platform::Clipboard* clipboard = SystemClipboard();
    // The system keeps its own copy; the terminating zero is this side's business.
    if (!clipboard || !clipboard->SetText(std::string_view(text.get(), size - 1)))
        ThrowError(ErrorClass::Program, ErrorId::Unidentified);
    return true;
}

void SetClipboardPicture(GraphicsContext* context, const Rect&, uint32_t)
{
    if (!context)
        ThrowMissingObject();
    ThrowError(ErrorClass::Program, ErrorId::NotImplemented);
}

} // namespace UClipboard

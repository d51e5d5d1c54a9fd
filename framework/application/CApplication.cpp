/*
 * Sets up the application, runs its event loop and turns queued messages into calls of its handler
 * methods. The constructor registers this object as the context of the default message handler,
 * the shortcuts and the hit receiver; their callbacks cast that context back and call Message or
 * Hit. Quitting only sets a flag, which Run looks at between steps, so the current event is still
 * finished.
 */
#include "framework/application/CApplication.h"

#include "framework/data/StartUp.h"
#include "framework/dialogs/ErrorBox.h"
#include "framework/graphics/UGraphics.h"
#include "framework/views/HitRecord.h"
#include "framework/window/UKeyboard.h"
#include "framework/window/UWindow.h"
#include "framework/window/WaitingDocuments.h"

#include <algorithm>
#include <cstring>

CApplication* CApplication::s_current;

// The one built-in shortcut asks for a modifier that keyboard translation never sets, so it
// never matches; the quit command has its buttons and close boxes instead.
static const ShortcutEntry s_builtInShortcuts[] = {{cmd_Quit, 'q', 0x0010}};

namespace {

// The context must be the CApplication given to SetApplicationHitReceiver, as the cast is
// unchecked.
void DeliverHit(void* context, void* window, uint32_t, const void* data, uint32_t size)
{
    // A record shorter than the whole structure leaves the rest zero, never read past it.
    HitRecord hit{};
    std::memcpy(&hit, data, std::min<size_t>(size, sizeof hit));
    static_cast<CApplication*>(context)->Hit(static_cast<CWindow*>(window), hit);
}

} // namespace

CApplication::CApplication()
{
    StartUpOperatingSystem();
    UApplication::CreateQueue();
    // Posted, not opened here: the documents are opened once the loop runs, when the constructors
    // of derived classes have finished and their OpenDocument can be reached.
    if (WaitingDocuments::HasDocuments())
        UApplication::PostMessage(msg_OpenDocuments, nullptr, 0, 0, nullptr, nullptr, nullptr);
    UWindow::InitWindows();
    UGraphics::InitGraphics();
    s_current = this;
    UApplication::SetDefaultHandler(ApplicationMessageProc, this);
    SetApplicationHitReceiver(DeliverHit, this);
    UKeyboard::SetShortcuts(s_builtInShortcuts, 1, ApplicationMessageProc, this);
}

CApplication::~CApplication()
{
    // An application that is no longer the current one must not remove the handlers of its
    // successor.
    if (s_current == this) {
        s_current = nullptr;
        UApplication::SetDefaultHandler(nullptr, nullptr);
        SetApplicationHitReceiver(nullptr, nullptr);
    }
}

void CApplication::Run()
{
    while (!QuitRequested()) {
        UApplication::ProcessEvents();
        // Events just processed may have asked to quit; without this second look the loop would
        // wait for another event first.
        if (QuitRequested())
            break;
        UApplication::WaitEvent();
    }
}

void CApplication::UserQuit()
{
    Quit();
}

void CApplication::Quit()
{
    UApplication::SetQuitFlag();
}

void CApplication::Command(uint32_t command, const void*)
{
    if (command == cmd_Quit)
        UserQuit();
}

void CApplication::ShowError(const SError& error)
{
    if (error.flags & errorFlag_Silent)
        return;
    ShowErrorBox(error);
}

void CApplication::Timer(UTimerRef)
{
}

void CApplication::OpenDocuments()
{
    std::string document;
    // Takes documents until none is left, so one message serves however many are waiting.
    while (WaitingDocuments::TakeNext(document))
        OpenDocument(document);
}

void CApplication::OpenDocument(const std::string&)
{
}

void CApplication::Hit(CWindow*, const HitRecord&)
{
}

void CApplication::Message(void* object, uint32_t type, const void* data, uint32_t size)
{
    switch (type) {
    case msg_Command:
        // A message too short to hold the command number is ignored. The number is copied out, as
        // the data need not be aligned, and the handler gets a pointer to whatever follows it;
        // with a size of 4 nothing does, and that pointer must not be read.
        if (size >= sizeof(uint32_t)) {
            uint32_t command;
            std::memcpy(&command, data, sizeof command);
            Command(command, static_cast<const uint8_t*>(data) + sizeof command);
        }
        break;
    case msg_QuitRequest:
        UserQuit();
        break;
    case msg_Error:
        // Only a whole record is shown; a shorter one is ignored.
        if (size >= sizeof(SError)) {
            SError error;
            std::memcpy(&error, data, sizeof error);
            ShowError(error);
        }
        break;
    case msg_Timer:
        Timer(static_cast<UTimerRef>(object));
        break;
    case msg_OpenDocuments:
        OpenDocuments();
        break;
    default:
        break;
    }
}

void ApplicationMessageProc(void* context, void* object, uint32_t type, const void* data,
                            uint32_t size)
{
    static_cast<CApplication*>(context)->Message(object, type, data, size);
}

/*
 * Declares the base that a program's application derives from: virtual entry points for running,
 * quitting, commands, errors, timers, documents, window hits and messages. The static s_current
 * lets code without a reference reach the instance through Current().
 */
#pragma once

#include "framework/data/SError.h"
#include "framework/window/ApplicationHitProc.h"
#include "framework/window/UTimer.h"

#include <cstdint>
#include <string>

class CWindow;
struct HitRecord;

constexpr uint32_t cmd_Quit = 10000;

// The application base. Exactly one exists while the program runs; the queue's default handler
// delivers to it.
class CApplication
{
public:
    CApplication();
    virtual ~CApplication();

    virtual void Run();
    virtual void UserQuit();
    virtual void Quit();
    virtual void Command(uint32_t command, const void* data);
    virtual void ShowError(const SError& error);
    virtual void Timer(UTimerRef timer);
    virtual void OpenDocuments();
    virtual void OpenDocument(const std::string& documentPath);
    virtual void Hit(CWindow* window, const HitRecord& hit);
    virtual void Message(void* object, uint32_t type, const void* data, uint32_t size);

    static CApplication* Current() { return s_current; }
    // Reads the flag kept in UApplication, so this can be asked without an application object.
    static bool QuitRequested() { return UApplication::QuitFlag(); }

    // Copying is deleted because s_current names one object; a copy would be a second application.
    CApplication(const CApplication&) = delete;
    CApplication& operator=(const CApplication&) = delete;

private:
    static CApplication* s_current;
};

void ApplicationMessageProc(void* context, void* object, uint32_t type, const void* data,
                            uint32_t size);

#pragma once

#include "tests/rez/MemoryResourceFile.h"
#include "tests/window/HeadlessDesktop.h"

#include "framework/application/CApplication.h"
#include "framework/views/CWindow.h"
#include "whiteboard/CMyWBView.h"
#include "whiteboard/CPaletteView.h"
#include "whiteboard/WhiteboardWindows.h"

#include <memory>
#include <string>
#include <vector>

// An application that builds and shows the whiteboard's windows as the program does at
// start-up, and records what reaches it: the operations handed over for sending, the hits, and
// what the tool buttons asked for.
class WhiteboardApplication : public CApplication
{
public:
    WhiteboardApplication();
    ~WhiteboardApplication() override;

    void Hit(CWindow* window, const HitRecord& hit) override;
    void ShowError(const SError& error) override { errors.push_back(error); }

    CMyWBView& Canvas() const { return windows->Canvas(); }
    CPaletteView& Palette() const { return windows->Palette().Palette(); }

    uint32_t privileges = 63;
    bool askBeforeErasing = false;
    std::unique_ptr<WhiteboardWindows> windows;
    std::vector<DrawOp> operations;
    // Identifiers only: a hit arrives with just the data it carries, not a whole record.
    std::vector<uint32_t> hits;
    std::vector<ToolButtonRequest> requests;
    std::vector<SError> errors;
};

// The headless frame with the shipped data file open (icons and alert texts) and the
// whiteboard application running on it. Input is injected at the bottom, as a user's.
class WhiteboardDesktop : public HeadlessDesktop
{
protected:
    WhiteboardDesktop();
    ~WhiteboardDesktop() override;

    // Pointer input at a point of a window's content.
    void MoveTo(CWindow& window, int32_t x, int32_t y, uint16_t modifiers = 0);
    void Press(CWindow& window, int32_t x, int32_t y, uint16_t modifiers = 0);
    void Release(CWindow& window, int32_t x, int32_t y, uint16_t modifiers = 0);
    void ClickAt(CWindow& window, int32_t x, int32_t y, uint16_t modifiers = 0);
    void DoubleClickAt(CWindow& window, int32_t x, int32_t y, uint16_t modifiers = 0);
    // Press at the first point, a move to each of the others, release at the last.
    void DragThrough(CWindow& window, const std::vector<Point>& points, uint16_t modifiers = 0);
    // A key press and release; name as the automation channel's key names ("a", "Space").
    void Key(const char* name, uint16_t modifiers = 0);

    // What a window shows on screen at a point of its content (the whiteboard window when
    // none is named).
    uint32_t ShownPixel(int32_t x, int32_t y);
    uint32_t ShownPixel(CWindow& window, int32_t x, int32_t y);

    // Answers each privilege refusal alert with Return while it is up, counting them.
    int RefusalsShown() const { return m_refusals; }

    WhiteboardApplication& App() { return *m_application; }
    CMyWBView& Canvas() { return m_application->Canvas(); }

private:
    static void WatchForAlerts(void* context, void*, uint32_t, const void*, uint32_t);

    MemoryFile m_data;
    URez::ResFile* m_resources = nullptr;
    std::unique_ptr<WhiteboardApplication> m_application;
    UTimerRef m_alertWatch = nullptr;
    int m_refusals = 0;
    bool m_answering = false;
};

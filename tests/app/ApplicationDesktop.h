#pragma once

#include "tests/rez/MemoryResourceFile.h"
#include "tests/window/HeadlessDesktop.h"

#include "app/ApplicationWindows.h"
#include "collab/ConnectionsList.h"
#include "framework/application/CApplication.h"

#include <memory>
#include <vector>

// An application that only records the hits that reach it.
class HitRecordingApplication : public CApplication
{
public:
    void Hit(CWindow*, const HitRecord& hit) override { hits.push_back(hit); }
    std::vector<HitRecord> hits;
};

// The headless frame with the shipped data file open, the program's windows built and shown as
// at start-up (the tool bar's list following a connections list of the test's own), and input
// injected at the bottom as a user's.
class ApplicationDesktop : public HeadlessDesktop
{
protected:
    ApplicationDesktop();
    ~ApplicationDesktop() override;

    void ClickAt(CWindow& window, int32_t x, int32_t y, uint16_t modifiers = 0);
    void DoubleClickAt(CWindow& window, int32_t x, int32_t y);
    // A key press and release; name as the automation channel's key names ("a", "Return").
    void Key(const char* name);
    // What the window shows at a point of its content.
    uint32_t ShownPixel(CWindow& window, int32_t x, int32_t y);
    // The identifiers of the hits so far, which are then forgotten.
    std::vector<uint32_t> TakeHits();

    // The middle of list row n, in the tool bar's content.
    static constexpr int32_t RowMiddle(int row) { return 36 + 19 * (row - 1) + 9; }

    ConnectionsList connections;
    HitRecordingApplication application;
    std::unique_ptr<ApplicationWindows> windows;
    CMyToolBarWindow* toolBar = nullptr;

private:
    static void IgnoreOperation(void*, const DrawOp&, const uint8_t*, uint32_t) {}

    MemoryFile m_data;
    URez::ResFile* m_resources = nullptr;
};

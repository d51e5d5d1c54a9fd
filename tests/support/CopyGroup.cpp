/*
 * Starts several copies of the program on separate loopback addresses, connects the others to the
 * first and waits until it has greeted them. BoardsAgree then polls until the canvases match, and
 * the free functions turn positions inside a window into clicks. Waiting is done by repeated
 * requests up to a deadline.
 */
#include "tests/support/CopyGroup.h"

#include "tests/support/JsonText.h"
#include "tests/support/WirePeer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

constexpr auto patience = std::chrono::seconds(10);

// Every guest greeted and named: links neither connecting (7) nor waiting for a name (8).
bool AllGreeted(ProgramUnderTest& host, size_t guests)
{
    std::string links = host.Request("state");
    // A missing list becomes an empty string, as substr would throw on npos. Cutting at the first
    // bracket leaves one brace for each link to count.
    links = links.substr(std::min(links.find("\"links\":"), links.size()));
    links = links.substr(0, links.find(']'));
    return size_t(std::count(links.begin(), links.end(), '{')) == guests &&
           links.find("\"state\":7") == std::string::npos &&
           links.find("\"state\":8") == std::string::npos;
}

} // namespace

CopyGroup::CopyGroup(int count)
{
    for (int i = 0; i < count; ++i)
        m_copies.push_back(std::make_unique<ProgramUnderTest>(
            std::vector<std::string>{"--listen-address", UniqueLoopbackAddress(2 + i)}));
    // Taken before any copy connects, as the mark of an untouched board.
    m_blank = Host().Request("canvas-hash");
    for (size_t i = 1; i < m_copies.size(); ++i)
        m_copies[i]->Request("connect " + UniqueLoopbackAddress(2));
    auto end = std::chrono::steady_clock::now() + patience;
    // The result of the last try stays in m_formed; running out of time raises no failure here.
    while (!(m_formed = AllGreeted(Host(), m_copies.size() - 1)) &&
           std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    for (auto& copy : m_copies)
        copy->Request("idle");
}

bool CopyGroup::BoardsAgree()
{
    auto end = std::chrono::steady_clock::now() + patience;
    while (std::chrono::steady_clock::now() < end) {
        std::string first = Host().Request("canvas-hash");
        // Boards that are all still blank do not count as agreeing, so a check made before the
        // drawing arrives keeps waiting.
        bool same = first != m_blank;
        for (auto& copy : m_copies)
            same = same && copy->Request("canvas-hash") == first;
        if (same)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

FramePoint WindowOrigin(ProgramUnderTest& program, int width, int height)
{
    std::string windows = program.Request("windows");
    // Finds the window by its size alone, relying on w and h being the last fields of its object;
    // the first match wins.
    std::string size = ",\"w\":" + std::to_string(width) + ",\"h\":" + std::to_string(height) + "}";
    size_t end = windows.find(size);
    EXPECT_NE(end, std::string::npos) << windows;
    size_t start = windows.rfind('{', end);
    std::string window = windows.substr(start, end - start);
    return {NumberField(window, "x").value_or(0), NumberField(window, "y").value_or(0)};
}

std::string ClickIn(ProgramUnderTest& program, FramePoint origin, int x, int y)
{
    return program.Request("click " + std::to_string(origin.x + x) + " " +
                           std::to_string(origin.y + y));
}

FramePoint ToolCell(int tool)
{
    // The centre of a 24 x 16 cell in two columns: tool 5 is in column 1, row 2, which gives 36,
    // 40.
    return {(tool % 2) * 24 + 12, (tool / 2) * 16 + 8};
}

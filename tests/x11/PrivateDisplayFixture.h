#pragma once

#include "tests/support/XvfbServer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// A suite of tests on a private X server, driven with an X client program besides the program
// under test (xclip, xdotool, ...). The server starts with the suite's first test that can run
// and ends with the suite. A test skips, saying why, when Xvfb or the client is not installed
// or the server would not start; otherwise SetUpOnDisplay runs.
class PrivateDisplayFixture : public testing::Test
{
protected:
    // What a skipped test says: "<client> is not installed, so <consequence>".
    PrivateDisplayFixture(std::string client, std::string consequence);

    static void TearDownTestSuite();
    void SetUp() final;
    virtual void SetUpOnDisplay() {}

    static std::unique_ptr<XvfbServer> server;

private:
    std::string m_client;
    std::string m_consequence;
};

/*
 * Each test passes three gates in order: the Xvfb binary, the client program, a running server.
 * GTEST_SKIP returns from SetUp, so a missing tool launches no server.
 */
#include "tests/x11/PrivateDisplayFixture.h"

#include <unistd.h>

#include <cstdlib>
#include <utility>

std::unique_ptr<XvfbServer> PrivateDisplayFixture::server;

PrivateDisplayFixture::PrivateDisplayFixture(std::string client, std::string consequence)
    : m_client(std::move(client)), m_consequence(std::move(consequence))
{
}

void PrivateDisplayFixture::TearDownTestSuite()
{
    server.reset();
}

void PrivateDisplayFixture::SetUp()
{
    if (access(XvfbServer::Program, X_OK) != 0)
        GTEST_SKIP() << "no X server for this test: " << XvfbServer::Program << " is not installed";
    std::string lookUp = "command -v " + m_client + " >/dev/null 2>&1";
    if (std::system(lookUp.c_str()) != 0)
        GTEST_SKIP() << m_client << " is not installed, so " << m_consequence;
    // A server that failed to start stays stored, so later tests in the suite skip without
    // launching another.
    if (!server)
        server = std::make_unique<XvfbServer>();
    if (!server->Started())
        GTEST_SKIP() << XvfbServer::Program << " did not start";
    SetUpOnDisplay();
}

/*
 * Starts copies of the program beside a SOCKS 5 server run as a child process, and checks joining,
 * refusals, board downloads and redirects for a copy that connects through it. Before each test
 * the fixture starts the server; CopyBehindFirewall then writes a preferences file into a
 * temporary configuration home and starts a copy on that home. The tests drive the copies by text
 * requests and poll their state, because a connect request is answered before its outcome is
 * known.
 */
#include "app/PreferenceRecord.h"
#include "tests/files/TemporaryFolder.h"
#include "tests/support/GroupCopies.h"
#include "tests/support/WirePeer.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr char microsocks[] = "/usr/bin/microsocks";

// A SOCKS 5 server from the system, on a loopback address of this test's own, asking for a
// user name and password.
class SocksServer
{
public:
    SocksServer(const std::string& address, const std::string& user, const std::string& password)
    {
        // The child replaces itself with the server, while the parent keeps the process id for the
        // destructor and polls until the port answers.
        m_pid = fork();
        if (m_pid == 0) {
            execl(microsocks, microsocks, "-i", address.c_str(), "-p", "1080", "-u", user.c_str(),
                  "-P", password.c_str(), nullptr);
            // Reached only if execl fails. Unlike exit, _exit runs none of the exit handlers and
            // flushes none of the buffers that the child inherited from the test process.
            _exit(127);
        }
        // It is ready once it accepts connections.
        for (int attempt = 0; attempt < 200; ++attempt) {
            WirePeer probe;
            if (probe.Connect(address, 1080))
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    ~SocksServer()
    {
        kill(m_pid, SIGTERM);
        // Waits until the server has exited, so that no zombie process is left behind.
        waitpid(m_pid, nullptr, 0);
    }

private:
    pid_t m_pid = -1;
};

class Firewall : public testing::Test
{
protected:
    void SetUp() override
    {
        // A skip in SetUp returns at once and keeps the test body from running, so m_server is
        // still null only in tests that never use it.
        if (access(microsocks, X_OK) != 0)
            GTEST_SKIP() << "microsocks is not installed (scripts/install-deps installs it)";
        m_server = std::make_unique<SocksServer>(proxyAddress, "ann", "s3cret");
    }

    // A copy whose options say to connect through the firewall written so.
    std::unique_ptr<ProgramUnderTest> CopyBehindFirewall(const std::string& firewallText)
    {
        PreferenceRecord record;
        record.whiteboardWindow = {70, 50};
        record.sprayRadius = record.sprayFlow = 10;
        record.maxGuests = 4;
        record.chatFontSize = 10;
        record.userName = "Behind";
        record.useFirewall = true;
        // The form is user:password@address, with an optional port. Text without a port must still
        // lead to 1080, where the server listens.
        record.firewallHost = firewallText;
        record.defaultIncomingPrivileges = 31;
        // Opening a file for writing does not create its folder, so the folder has to come first.
        std::filesystem::create_directories(m_home / "quillboard");
        std::vector<uint8_t> bytes = EncodePreferences(record);
        // The string is built from a range, not from a C string, so zero bytes in the record are
        // kept.
        WriteTextFile(m_home / "quillboard/Quillboard Prefs",
                      std::string(bytes.begin(), bytes.end()));
        return std::make_unique<ProgramUnderTest>(
            ProgramUnderTest::ConfigurationHome{m_home.Path()},
            std::vector<std::string>{"--listen-address", CopyAddress(2)});
    }

    const std::string proxyAddress = UniqueLoopbackAddress(50);
    // The copies are locals of the test body and are destroyed before the fixture's members, so
    // this folder object outlives them.
    TemporaryFolder m_home;
    std::unique_ptr<SocksServer> m_server;
};

} // namespace

TEST_F(Firewall, GuestJoinsItsHostThroughTheFirewall)
{
    auto host = StartCopy(1);
    auto guest = CopyBehindFirewall("ann:s3cret@" + proxyAddress);
    ASSERT_EQ(guest->Request("connect " + CopyAddress(1)), "ok");
    ASSERT_TRUE(EntriesAre(*guest, 2)) << guest->Request("state");
    ASSERT_TRUE(EntriesAre(*host, 2));
    // The name comes from the preferences file, so finding it at the host also shows that the
    // guest read its options.
    std::string hostState = host->Request("state");
    EXPECT_NE(Section(hostState, "entries").find("\"name\":\"Behind\""), std::string::npos)
        << hostState;
}

TEST_F(Firewall, RefusalsBecomeConnectionFailuresWithTheFirewallsReason)
{
    struct Case
    {
        std::string firewallText;
        std::string destination;
        std::string reason;
    };
    // No host runs in either case. The first fails at the login, before the destination matters;
    // the second passes the login and fails because nothing listens at the destination.
    for (const Case& c :
         {Case{"ann:wrong@" + proxyAddress, CopyAddress(1),
               "The firewall refused the user name or password."},
          Case{"ann:s3cret@" + proxyAddress + ":1080", CopyAddress(9), "refused the connection"}}) {
        // Both rounds use the same preferences file and listening address, so each guest must be
        // gone before the next starts, which the loop's scope ensures.
        auto guest = CopyBehindFirewall(c.firewallText);
        ASSERT_EQ(guest->Request("connect " + c.destination), "ok");
        EXPECT_TRUE(WaitForState(*guest, [&](const std::string& state) {
            return Section(state, "errorBoxes").find(c.reason) != std::string::npos;
        })) << guest->Request("state");
        EXPECT_NE(guest->Request("state").find("\"role\":\"standalone\""), std::string::npos);
    }
}

// The board a joining guest downloads comes over a side connection, which goes through the
// firewall to the same host as the guest's link.
TEST_F(Firewall, GuestBehindTheFirewallDownloadsTheHostsBoardThroughIt)
{
    auto host = StartCopy(1);
    // Drawn before the guest connects, so the guest can get it only with the downloaded board.
    ASSERT_EQ(host->Request("drag @Quillboard 30 30 300 200"), "ok");
    std::string board = host->Request("canvas-hash");
    auto guest = CopyBehindFirewall("ann:s3cret@" + proxyAddress);
    ASSERT_EQ(guest->Request("connect " + CopyAddress(1)), "ok");
    ASSERT_TRUE(EntriesAre(*guest, 2)) << guest->Request("state");
    // The state text is ignored: WaitForState serves here as the polling loop around the hash
    // request.
    EXPECT_TRUE(WaitForState(*guest, [&](const std::string&) {
        return guest->Request("canvas-hash") == board;
    })) << guest->Request("state");
}

// A newcomer that a guest behind the firewall sends on is told the host's address, not the
// firewall's.
TEST_F(Firewall, GuestBehindTheFirewallRedirectsToItsHostsAddress)
{
    auto host = StartCopy(1);
    auto guest = CopyBehindFirewall("ann:s3cret@" + proxyAddress);
    ASSERT_EQ(guest->Request("connect " + CopyAddress(1)), "ok");
    ASSERT_TRUE(EntriesAre(*guest, 2)) << guest->Request("state");
    auto newcomer = StartCopy(3);
    ASSERT_EQ(newcomer->Request("connect " + CopyAddress(2)), "ok");
    ASSERT_TRUE(WaitForState(*guest, [](const std::string& state) {
        return state.find("Confirm Redirect Incoming") != std::string::npos;
    })) << guest->Request("state");
    ASSERT_EQ(guest->Request("click @\"Confirm Redirect Incoming\" 170 125"), "ok");
    // The guest's own socket leads to the proxy, so an address read from that socket would be the
    // wrong one to pass on.
    EXPECT_TRUE(WaitForState(*newcomer, [](const std::string& state) {
        return state.find("is already connected to " + CopyAddress(1) + ".") != std::string::npos;
    })) << newcomer->Request("state");
}

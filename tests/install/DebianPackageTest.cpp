/*
 * Builds the Debian package once with cpack and checks its file list, its control data and a real
 * installation. SetUpTestSuite runs the build and keeps folder, package path, log and exit status
 * in static members, which SetUp examines before each test. An empty folder path means that the
 * packaging tools are absent and the tests are skipped, while a failed build fails each of them
 * with the log. TearDownTestSuite removes the folder.
 */
#include "tests/install/ShellCommand.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/file.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// One package built into a temporary folder, shared by the tests of this file.
class DebianPackage : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        if (!HasCommand("dpkg-deb") || !HasCommand("dpkg-shlibdeps"))
            return;
        // mkdtemp writes the final name over the X characters, so this must be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/qb-package-XXXXXX";
        s_folder = mkdtemp(pattern);
        // The outcome is only stored here; SetUp reports it.
        s_log = RunShell("cd '" + s_folder.string() +
                             "' && cpack --config '" QB_BINARY_DIR "/CPackConfig.cmake' -B '" +
                             s_folder.string() + "'",
                         s_status);
        for (const auto& entry : fs::directory_iterator(s_folder)) {
            if (entry.path().extension() == ".deb")
                s_package = entry.path();
        }
    }
    static void TearDownTestSuite()
    {
        if (!s_folder.empty())
            fs::remove_all(s_folder);
    }

    void SetUp() override
    {
        if (s_folder.empty())
            GTEST_SKIP() << "dpkg-deb and dpkg-shlibdeps are needed (Debian: dpkg-dev)";
        ASSERT_EQ(s_status, 0) << s_log;
        ASSERT_FALSE(s_package.empty()) << s_log;
    }

    // The exit status is dropped, so a failed query shows up as text that the caller doesn't find.
    static std::string PackageQuery(const std::string& arguments)
    {
        int status = 0;
        return RunShell("dpkg-deb " + arguments + " '" + s_package.string() + "'", status);
    }

    static fs::path s_folder;
    static fs::path s_package;
    static std::string s_log;
    static int s_status;
};

fs::path DebianPackage::s_folder;
fs::path DebianPackage::s_package;
std::string DebianPackage::s_log;
// Starts as a failure, so a build that never ran can't pass for a successful one.
int DebianPackage::s_status = -1;

TEST_F(DebianPackage, HoldsTheInstalledLayoutUnderUsr)
{
    EXPECT_EQ(s_package.filename().string().substr(0, 11), "quillboard_");
    // The listing shows a symbolic link as "name -> target", which lets the first entry check
    // where the command points.
    std::string contents = PackageQuery("-c");
    for (const char* path :
         {"./usr/bin/quillboard -> ../lib/quillboard/quillboard", "./usr/lib/quillboard/quillboard",
          "./usr/lib/quillboard/Quillbrd.dat", "./usr/share/applications/quillboard.desktop",
          "./usr/share/man/man1/quillboard.1",
          "./usr/share/icons/hicolor/16x16/apps/quillboard.png",
          "./usr/share/icons/hicolor/32x32/apps/quillboard.png",
          "./usr/share/icons/hicolor/48x48/apps/quillboard.png",
          "./usr/share/icons/hicolor/128x128/apps/quillboard.png"})
        EXPECT_NE(contents.find(path), std::string::npos) << path << " in\n" << contents;
}

TEST_F(DebianPackage, DependsOnTheRuntimePackagesOfTheLibrariesItLinks)
{
    // This prints all control fields, and the names are matched as substrings, so a package name
    // with a suffix, such as libpng16-16t64, is found as well.
    std::string depends = PackageQuery("-f");
    for (const char* package : {"libx11-6", "libxext6", "libfreetype6", "libfontconfig1",
                                "libpixman-1-0", "libc-ares2", "libpng16-16"})
        EXPECT_NE(depends.find(package), std::string::npos) << package << " in\n" << depends;
}

// Installs the package on this machine with apt-get, runs it and removes it again. Copies of
// this test on the same machine take turns through a lock file.
TEST_F(DebianPackage, InstallsWithAptAndTheInstalledCommandRuns)
{
    if (geteuid() != 0 || !HasCommand("apt-get"))
        GTEST_SKIP() << "installing a package needs root and apt-get";
    int lock = open("/tmp/quillboard-package-test.lock", O_CREAT | O_RDWR, 0666);
    ASSERT_GE(lock, 0);
    // Waits until another copy of the test is done. The lock is held from the installed check to
    // the removal, so no other copy mistakes this temporary installation for one that belongs to
    // the machine.
    flock(lock, LOCK_EX);
    int status = 0;
    // The single quotes keep the shell from expanding ${Status}, which is meant for dpkg-query.
    std::string installed = RunShell("dpkg-query -W -f='${Status}' quillboard", status);
    if (installed.find("install ok installed") != std::string::npos) {
        // Closing the file releases the lock, and it has to happen here because GTEST_SKIP returns
        // from the test.
        close(lock);
        GTEST_SKIP() << "quillboard is already installed on this machine; it is left alone";
    }
    // The package path is absolute, so apt-get takes it as a file and not as a package name. The
    // timeout lets it wait up to 300 seconds for another process that holds the dpkg lock.
    std::string log = RunShell("DEBIAN_FRONTEND=noninteractive apt-get install -y "
                               "-o DPkg::Lock::Timeout=300 '" +
                                   s_package.string() + "'",
                               status);
    // EXPECT is used from here on, not ASSERT, so that a failure still leads on to the removal and
    // the release of the lock.
    EXPECT_EQ(status, 0) << log;
    std::string version = RunShell("/usr/bin/quillboard --version", status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(version, "Quillboard 1.2b\n");
    log = RunShell("DEBIAN_FRONTEND=noninteractive apt-get remove -y -o DPkg::Lock::Timeout=300 "
                   "quillboard",
                   status);
    EXPECT_EQ(status, 0) << log;
    close(lock);
}

} // namespace

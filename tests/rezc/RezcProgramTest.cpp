/*
 * Runs the built rezc executable as a child process, to check its exit status and the file it
 * writes. The test compiles plain sources first, then the same sources with a white-space or
 * comment line put in, and expects identical output.
 */
#include "tests/rezc/SourceFolder.h"

#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <iterator>

extern char** environ;

namespace {

// Runs the built rezc program itself; its exit status, -1 when it died of a signal.
int RunRezcProgram(const std::string& manifest, const std::string& output)
{
    std::string program = QB_BINARY_DIR "/tools/rezc";
    // The argument list must end with a null pointer. The casts only satisfy the parameter type;
    // posix_spawn does not change the strings.
    std::vector<char*> arguments = {program.data(), const_cast<char*>(manifest.c_str()),
                                    const_cast<char*>(output.c_str()), nullptr};
    pid_t pid;
    // A program that could not be started gives -2, apart from the -1 of a signal.
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, arguments.data(), environ) != 0)
        return -2;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadAll(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

TEST(RezcProgram, LinesOfAnyWhiteSpaceAreBlankInEverySource)
{
    const std::string icon = "key . transparent\nkey # 000000\nsize 2 1\n#.\n";
    const std::string alert = "title: Note\nmessage: Hello\n";
    const std::string manifest = "ICON 1 icon icon.txt\nMSGB 2 alert alert.txt\n";
    SourceFolder plain;
    plain.Write("icon.txt", icon);
    plain.Write("alert.txt", alert);
    // Writing an empty file is a way to get its full path.
    std::string plainOutput = plain.Write("plain.dat", "");
    ASSERT_EQ(RunRezcProgram(plain.Write("manifest.txt", manifest), plainOutput), 0);
    // Every folder of this test has the same place, so the expected bytes are kept first.
    const std::string expected = ReadAll(plainOutput);
    ASSERT_FALSE(expected.empty());

    for (const std::string blank : {"\f", "\v", " \t\f\v\r", "\f# comment"}) {
        SourceFolder folder;
        // The first line of the icon source is 18 bytes with its line end, so one blank line goes
        // before it and another between the two keys.
        folder.Write("icon.txt",
                     blank + "\n" + icon.substr(0, 18) + blank + "\n" + icon.substr(18));
        folder.Write("alert.txt", blank + "\n" + alert);
        std::string output = folder.Write("out.dat", "");
        EXPECT_EQ(RunRezcProgram(folder.Write("manifest.txt", blank + "\n" + manifest), output), 0)
            << "a line of " << blank.size() << " white-space bytes";
        EXPECT_EQ(ReadAll(output), expected);
    }
}

} // namespace

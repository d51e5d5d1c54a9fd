/*
 * Checks from outside how the program starts and ends: its replies and exit status, its command
 * line, and its behaviour when the data file is moved, missing or damaged. The data file tests run
 * a copy in a folder of their own, so the built files stay untouched. A start that is expected to
 * fail goes through a shell, which catches the status and the error text.
 */
#include "tests/files/TemporaryFolder.h"
#include "tests/support/ProgramUnderTest.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

TEST(StartAndQuit, IdleProgramAnswersAndQuitsWithStatusZero)
{
    ProgramUnderTest program;
    EXPECT_EQ(program.Request("idle"), "ok");
    std::string state = program.Request("state");
    // Searching backwards from position 0 can match only there, so this asks for a prefix.
    EXPECT_EQ(state.rfind("ok {", 0), 0u) << state;
    EXPECT_NE(state.find("\"userName\":\"(unnamed)\""), std::string::npos) << state;
    EXPECT_NE(state.find("\"ownPrivileges\":63"), std::string::npos) << state;
    EXPECT_EQ(program.Request("sleep 20"), "ok");
    EXPECT_EQ(program.Request("quit"), "ok");
    EXPECT_EQ(program.WaitForExit(), 0);
}

TEST(StartAndQuit, UnknownRequestIsAnErrorAndTheChannelGoesOn)
{
    ProgramUnderTest program;
    EXPECT_EQ(program.Request("frobnicate").rfind("error ", 0), 0u);
    EXPECT_EQ(program.Request("idle"), "ok");
}

TEST(CommandLineOfTheProgram, VersionHelpAndUnknownOption)
{
    std::string out, err;
    EXPECT_EQ(RunProgram({"--version"}, &out), 0);
    EXPECT_EQ(out, "Quillboard 1.2b\n");
    EXPECT_EQ(RunProgram({"--help"}, &out), 0);
    EXPECT_NE(out.find("usage: quillboard"), std::string::npos);
    EXPECT_EQ(RunProgram({"--bogus"}, &out, &err), 2);
    EXPECT_NE(err.find("usage: quillboard"), std::string::npos);
    EXPECT_EQ(RunProgram({"--listen-address", "300.1.1.1"}, &out, &err), 2);
}

namespace {

// Copies the program, with or without its data file, into the folder.
std::string CopyProgram(const TemporaryFolder& folder, bool withDataFile)
{
    // The single quotes let paths hold spaces, and && makes the status 0 only when both copies
    // succeed.
    std::string command = std::string("cp '") + QB_PROGRAM_PATH + "' '" + folder.Path() + "/'";
    if (withDataFile)
        command +=
            std::string(" && cp '") + QB_BINARY_DIR + "/Quillbrd.dat' '" + folder.Path() + "/'";
    EXPECT_EQ(system(command.c_str()), 0);
    return folder / "quillboard";
}

struct StartFailure
{
    int status;
    std::string message;
};

// Runs a copy headless to its end, as a user would start it.
StartFailure RunToTheEnd(const std::string& program)
{
    // The time limit ends a copy that hangs. The echo after the semicolon runs whatever the status
    // was, and its own success is what system reports.
    std::string command = "timeout 20 '" + program + "' --headless 2> '" + program +
                          ".err'; echo $? > '" + program + ".status'";
    EXPECT_EQ(system(command.c_str()), 0);
    std::ifstream status(program + ".status");
    // A status that cannot be read stays 0, which fails the checks of both tests that use this.
    StartFailure failure{0, ReadTextFile(program + ".err")};
    status >> failure.status;
    return failure;
}

} // namespace

TEST(DataFile, ProgramAndDataFileMovedTogetherStillRun)
{
    TemporaryFolder folder;
    ProgramUnderTest program({}, CopyProgram(folder, true));
    EXPECT_EQ(program.Request("quit"), "ok");
    EXPECT_EQ(program.WaitForExit(), 0);
}

TEST(DataFile, MissingDataFileStopsTheProgramWithAMessage)
{
    TemporaryFolder folder;
    StartFailure failure = RunToTheEnd(CopyProgram(folder, false));
    // The time limit also gives a non-zero status, so the message has to be checked as well.
    EXPECT_NE(failure.status, 0);
    EXPECT_NE(failure.message.find("Quillboard could not start"), std::string::npos)
        << failure.message;
    EXPECT_NE(failure.message.find("ID 4/103"), std::string::npos) << failure.message;
}

TEST(DataFile, DamagedDataFileStopsTheProgramWithItsError)
{
    const std::string good = ReadTextFile(QB_BINARY_DIR "/Quillbrd.dat");
    // Makes sure that cutting at 2000 really shortens the file.
    ASSERT_GT(good.size(), 2000u);
    struct Case
    {
        const char* damage;
        std::string contents;
        const char* id;
    };
    // The last two keep the file's length and change only the first four bytes, or bytes 4 and 5.
    // The explicit length 2 is needed because that text starts with a zero byte.
    const Case cases[] = {
        {"shorter than a header and an empty map", good.substr(0, 39), "ID 6/102"},
        {"cut before its map", good.substr(0, 2000), "ID 6/102"},
        {"another magic", "XMRF" + good.substr(4), "ID 1/8"},
        {"another version", good.substr(0, 4) + std::string("\x00\x02", 2) + good.substr(6),
         "ID 1/7"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.damage);
        TemporaryFolder folder;
        std::string program = CopyProgram(folder, false);
        WriteTextFile(folder / "Quillbrd.dat", test.contents);
        StartFailure failure = RunToTheEnd(program);
        EXPECT_EQ(failure.status, 1);
        EXPECT_NE(failure.message.find("Quillboard could not start"), std::string::npos)
            << failure.message;
        EXPECT_NE(failure.message.find(test.id), std::string::npos) << failure.message;
    }
}

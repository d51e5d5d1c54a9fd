/*
 * Starts the program as a user or script would and checks its answers, exit status and error
 * output. The first tests talk to a running copy through its request channel; the command line
 * tests run it to its end and compare status and text. The data file tests copy the executable to
 * a fresh folder, with or without Quillbrd.dat beside it, to show that the program depends on that
 * file.
 */
#include "tests/support/ProgramUnderTest.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

TEST(StartAndQuit, IdleProgramAnswersAndQuitsWithStatusZero)
{
    ProgramUnderTest program;
    EXPECT_EQ(program.Request("idle"), "ok");
    std::string state = program.Request("state");
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix.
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
    // 300 does not fit an address byte, so a malformed value ends with the same status 2 as an
    // unknown option.
    EXPECT_EQ(RunProgram({"--listen-address", "300.1.1.1"}, &out, &err), 2);
}

namespace {

// Copies the program, with or without its data file, into a folder of its own.
std::string CopyProgram(bool withDataFile)
{
    // mkdtemp writes the chosen name over the six X's, so this has to be a writable array and not
    // a pointer to a literal.
    char folder[] = "/tmp/quillboard-copy-XXXXXX";
    EXPECT_NE(mkdtemp(folder), nullptr);
    std::string command = std::string("cp '") + QB_PROGRAM_PATH + "' '" + folder + "/'";
    if (withDataFile)
        command += std::string(" && cp '") + QB_BINARY_DIR + "/Quillbrd.dat' '" + folder + "/'";
    EXPECT_EQ(system(command.c_str()), 0);
    return std::string(folder) + "/quillboard";
}

} // namespace

TEST(DataFile, ProgramAndDataFileMovedTogetherStillRun)
{
    ProgramUnderTest program({}, CopyProgram(true));
    EXPECT_EQ(program.Request("quit"), "ok");
    EXPECT_EQ(program.WaitForExit(), 0);
}

TEST(DataFile, MissingDataFileStopsTheProgramWithAMessage)
{
    std::string program = CopyProgram(false);
    // The shell's own status is that of the last echo, so system gives 0 even when the program
    // fails. The program's status therefore travels through a file.
    std::string command =
        "'" + program + "' --headless 2> " + program + ".err; echo $? > " + program + ".status";
    ASSERT_EQ(system(command.c_str()), 0);
    std::ifstream status(program + ".status"), err(program + ".err");
    int code = 0;
    status >> code;
    std::string message((std::istreambuf_iterator<char>(err)), std::istreambuf_iterator<char>());
    EXPECT_NE(code, 0);
    EXPECT_NE(message.find("Quillboard could not start"), std::string::npos) << message;
    // The same class and id that the platform error table gives for errno 2, no such file.
    EXPECT_NE(message.find("ID 4/103"), std::string::npos) << message;
}

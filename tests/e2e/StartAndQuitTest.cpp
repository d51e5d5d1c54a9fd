#include "tests/support/ProgramUnderTest.h"

#include <gtest/gtest.h>

TEST(StartAndQuit, IdleProgramAnswersAndQuitsWithStatusZero)
{
    ProgramUnderTest program;
    EXPECT_EQ(program.Request("idle"), "ok");
    std::string state = program.Request("state");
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

/*
 * Runs argument lists through the command line parser and checks the options, the document text
 * and the outcome it returns.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace {

CommandLine Parse(std::vector<const char*> arguments)
{
    // The parser takes a whole argv, whose first entry is the program's name; the list is a copy,
    // so the caller's stays as it was.
    arguments.insert(arguments.begin(), "quillboard");
    return CommandLine::Parse(int(arguments.size()), arguments.data());
}

TEST(CommandLine, OptionsAndDocuments)
{
    CommandLine line =
        Parse({"--headless", "--listen-address", "127.0.0.2", "--control", "/tmp/c", "a b", "c"});
    EXPECT_EQ(line.outcome, CommandLine::Outcome::Run);
    EXPECT_TRUE(line.headless);
    EXPECT_EQ(line.listenAddress, "127.0.0.2");
    EXPECT_EQ(line.controlPath, "/tmp/c");
    // Arguments that are not options are joined by single spaces, so "a b" and "c" give "a b c".
    EXPECT_EQ(line.DocumentText(), "a b c");
}

TEST(CommandLine, InvalidLines)
{
    const std::vector<std::vector<const char*>> invalid = {
        {"--nope"},
        {"--control"},
        {"--listen-address"},
        {"--listen-address", "1.2.3"},
        {"--listen-address", "1.2.3.4.5"},
        {"--listen-address", "1.2.3.256"},
        {"--listen-address", "a.b.c.d"},
    };
    for (const auto& arguments : invalid)
        EXPECT_EQ(Parse(arguments).outcome, CommandLine::Outcome::Invalid) << arguments[0];
}

TEST(CommandLine, DoubleDashEndsOptions)
{
    // After the double dash even a known option counts as document text.
    CommandLine line = Parse({"--", "--headless"});
    EXPECT_FALSE(line.headless);
    EXPECT_EQ(line.DocumentText(), "--headless");
}

} // namespace

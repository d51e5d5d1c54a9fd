#pragma once

#include <string>
#include <vector>

// What the command line asks for. Parsing never exits; the entry decides what to do.
struct CommandLine
{
    enum class Outcome
    {
        Run,
        ShowHelp,
        ShowVersion,
        Invalid
    };

    Outcome outcome = Outcome::Run;
    std::string problem; // why the line is invalid
    bool headless = false;
    std::string listenAddress;
    std::string controlPath;
    std::vector<std::string> documents;

    static CommandLine Parse(int argc, const char* const* argv);
    static const char* Usage();
    static const char* VersionText();
    // The documents as the one text the framework takes apart again.
    std::string DocumentText() const;
};

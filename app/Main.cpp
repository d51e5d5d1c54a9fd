/*
 * Reads the command line, answers help, version and mistakes at once, and otherwise starts the
 * system, runs the application and shuts it down. RunQuillboard does the part that can fail and is
 * called through RunReportingFatalErrors, so its errors become an exit status.
 */
#include "app/CMyApplication.h"
#include "app/CommandLine.h"
#include "app/FatalErrors.h"
#include "app/automation/AutomationChannel.h"
#include "app/automation/AutomationRequests.h"
#include "framework/data/StartUp.h"
#include "framework/data/URez.h"
#include "framework/transport/UTransport.h"
#include "framework/window/UApplication.h"
#include "framework/window/UWindow.h"
#include "framework/window/WaitingDocuments.h"

#include <cstdio>
#include <memory>
#include <string>

namespace {

// A counted string: the first byte, hexadecimal 0C, is the length 12 of the name after it and must
// change with it.
const uint8_t s_dataFileName[] = "\x0CQuillbrd.dat";

int RunQuillboard(const CommandLine& line)
{
    UApplication::QuitOnSignals();
    UWindow::SetHeadless(line.headless);
    URez::OpenResFile(s_dataFileName);
    UTransport::InitTransport();
    if (!UTransport::IsNetworkAvailable())
        ThrowError(ErrorClass::Network, 109);
    UTransport::SetListenAddressOverride(line.listenAddress.c_str());
    auto application = std::make_unique<CMyApplication>();
    // The channel opens first, so that an alert shown while starting can be answered through it.
    std::unique_ptr<AutomationChannel> automation;
    // Without a control path no channel is made, and the reset below does nothing.
    if (!line.controlPath.empty()) {
        automation = std::make_unique<AutomationChannel>(line.controlPath);
        AddAutomationRequests(*automation, *application);
    }
    application->Initialize();
    application->Run();
    // The requests were given a reference to the application, so the channel goes first. An
    // exception destroys the two in the same order, because automation is declared after
    // application.
    automation.reset();
    application.reset();
    UWindow::ShutDownWindows();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    CommandLine line = CommandLine::Parse(argc, argv);
    switch (line.outcome) {
    case CommandLine::Outcome::ShowHelp:
        std::fputs(CommandLine::Usage(), stdout);
        return 0;
    case CommandLine::Outcome::ShowVersion:
        std::puts(CommandLine::VersionText());
        return 0;
    case CommandLine::Outcome::Invalid:
        // A bad line exits with 2, which sets it apart from the 1 of a fatal error, and its usage
        // text goes to stderr instead of stdout.
        std::fprintf(stderr, "quillboard: %s\n%s", line.problem.c_str(), CommandLine::Usage());
        return 2;
    case CommandLine::Outcome::Run:
        break;
    }

    StartUpOperatingSystem();
    // The documents are handed over before the application is created and initialized.
    WaitingDocuments::SetCommandLineText(line.DocumentText());
    int status = RunReportingFatalErrors([&line] { return RunQuillboard(line); });
    // Also reached after a reported fatal error, since that comes back as a status and not as an
    // exception.
    UApplication::RunExitProcs();
    return status;
}

/*
 * Runs the program as a child process with its output going to files, and talks to it over a Unix
 * stream socket, one line per request and answer. The constructors make a private temporary folder
 * and hand over to Start, which builds the arguments, forks, connects and waits for a first
 * answer, so a constructed object is ready for requests. Request keeps bytes that arrive beyond
 * its answer in m_pending for the next call. A child's exit status can be collected only once, so
 * IsRunning and WaitForExit share it through m_exitStatus. RunProgram needs no channel: it starts,
 * waits and reads the output files.
 */
#include "tests/support/ProgramUnderTest.h"
#include "tests/support/WirePeer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace {

std::string MakeTemporaryFolder()
{
    // mkdtemp writes the unique name over the six X's, so this has to be a writable array and not
    // a pointer to a literal.
    char pattern[] = "/tmp/quillboard-test-XXXXXX";
    if (!mkdtemp(pattern))
        throw std::runtime_error("cannot make a temporary folder");
    return pattern;
}

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Starts the program; with a display name it shows its frame there, otherwise it finds none.
int StartProcess(std::string program, const std::vector<std::string>& arguments,
                 const std::string& outPath, const std::string& errPath, const std::string& home,
                 const std::string& display = {})
{
    std::vector<char*> argv;
    argv.push_back(program.data());
    // execv takes pointers to writable characters, so argv points into these copies; neither the
    // vector nor its strings may change once the pointers are taken.
    std::vector<std::string> copies = arguments;
    for (auto& argument : copies)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        // Files rather than pipes: the child can't stall on output that nobody reads, and the text
        // is still there after it has ended.
        int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(out, 1);
        dup2(err, 2);
        // Each copy keeps its preferences apart from the user's and from other copies'.
        setenv("XDG_CONFIG_HOME", home.c_str(), 1);
        if (display.empty())
            unsetenv("DISPLAY");
        else
            setenv("DISPLAY", display.c_str(), 1);
        execv(argv[0], argv.data());
        // Reached only when execv fails. _exit leaves without running the exit handlers or
        // flushing the stream buffers inherited from the test process; 127 is the shell's status
        // for a command that could not be run.
        _exit(127);
    }
    return pid;
}

// Polls every 5 ms and returns the exit status, -1 when a signal ended the process, or -2 when
// time ran out. Only in the last case is the process still there to be waited for again.
int WaitForProcess(int pid, int timeoutMilliseconds)
{
    auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMilliseconds);
    for (;;) {
        int status = 0;
        pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (std::chrono::steady_clock::now() > deadline)
            return -2;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

} // namespace

ProgramUnderTest::ProgramUnderTest(std::vector<std::string> arguments, std::string program)
    : m_folder(MakeTemporaryFolder())
{
    Start(std::move(arguments), std::move(program), {});
}

ProgramUnderTest::ProgramUnderTest(const ConfigurationHome& home,
                                   std::vector<std::string> arguments)
    : m_folder(MakeTemporaryFolder()), m_home(home.folder)
{
    Start(std::move(arguments), QB_PROGRAM_PATH, {});
}

ProgramUnderTest::ProgramUnderTest(const OnDisplay& display, std::vector<std::string> arguments)
    : m_folder(MakeTemporaryFolder())
{
    Start(std::move(arguments), QB_PROGRAM_PATH, display.name);
}

ProgramUnderTest::ProgramUnderTest(const OnDisplay& display, const ConfigurationHome& home,
                                   std::vector<std::string> arguments)
    : m_folder(MakeTemporaryFolder()), m_home(home.folder)
{
    Start(std::move(arguments), QB_PROGRAM_PATH, display.name);
}

void ProgramUnderTest::Start(std::vector<std::string> arguments, std::string program,
                             const std::string& display)
{
    m_controlPath = m_folder + "/control";
    m_stderrPath = m_folder + "/stderr";
    // Inserting at the front keeps the caller's arguments last and in order: {"--x"} becomes
    // --headless --control <path> --x when there is no display.
    arguments.insert(arguments.begin(), {"--control", m_controlPath});
    if (display.empty())
        arguments.insert(arguments.begin(), "--headless");
    // Copies listen on an address of this test's own unless told otherwise, so that copies of
    // other tests running at the same time never hold their port.
    if (std::find(arguments.begin(), arguments.end(), "--listen-address") == arguments.end())
        arguments.insert(arguments.end(), {"--listen-address", UniqueLoopbackAddress(200)});
    // Without a home of its own the copy keeps its preferences in m_folder, which the destructor
    // deletes; a folder given by the caller outlives the copy.
    m_pid = StartProcess(std::move(program), arguments, m_folder + "/stdout", m_stderrPath,
                         m_home.empty() ? m_folder : m_home, display);
    Connect(10000);
    // The channel opens before start-up has finished; the first answer comes once it has (or
    // once it waits in an alert).
    if (Request("idle") != "ok")
        throw std::runtime_error("the program does not answer: " + Stderr());
}

ProgramUnderTest::~ProgramUnderTest()
{
    if (m_socket >= 0)
        close(m_socket);
    // The process is killed and reaped before its folder goes, so it can't write there during the
    // removal. IsRunning comes first because the number of a reaped process may already belong to
    // another one.
    if (IsRunning()) {
        kill(m_pid, SIGKILL);
        WaitForProcess(m_pid, 5000);
    }
    std::string command = "rm -rf '" + m_folder + "'";
    if (system(command.c_str()) != 0) {
        // A leftover temporary folder is harmless.
    }
}

void ProgramUnderTest::Connect(int timeoutMilliseconds)
{
    auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMilliseconds);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The zeroed address supplies the terminator after at most size - 1 characters. The folder
    // pattern plus "/control" makes 35, well within the field.
    std::strncpy(address.sun_path, m_controlPath.c_str(), sizeof address.sun_path - 1);
    while (std::chrono::steady_clock::now() < deadline) {
        // A failed connect normally means the program has not opened its socket yet, so it is
        // retried; a child that has ended never will, and its error output tells more than a
        // timeout would.
        if (!IsRunning())
            throw std::runtime_error("the program ended at start-up: " + Stderr());
        // Each attempt gets a new socket, since the state of one whose connect failed is not
        // specified.
        int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
            m_socket = fd;
            return;
        }
        close(fd);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    throw std::runtime_error("the automation channel did not open");
}

std::string ProgramUnderTest::Request(const std::string& line, int timeoutMilliseconds)
{
    std::string out = line + "\n";
    // MSG_NOSIGNAL turns a closed channel into an error return; otherwise SIGPIPE would end the
    // whole test process.
    if (send(m_socket, out.data(), out.size(), MSG_NOSIGNAL) != ssize_t(out.size()))
        return "error channel closed";
    auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMilliseconds);
    for (;;) {
        // Looks at kept bytes before reading, as one recv may bring several lines: from "ok\nok
        // 5\n" this call returns "ok" and leaves "ok 5\n". Answers are matched by order alone, so
        // any that SendUnread left behind would be taken first.
        size_t end = m_pending.find('\n');
        if (end != std::string::npos) {
            std::string answer = m_pending.substr(0, end);
            m_pending.erase(0, end + 1);
            return answer;
        }
        int left = int(std::chrono::duration_cast<std::chrono::milliseconds>(
                           deadline - std::chrono::steady_clock::now())
                           .count());
        if (left <= 0)
            return "error timed out";
        pollfd readable{m_socket, POLLIN, 0};
        // A timeout or an interrupted wait goes round again, where the remaining time is worked
        // out afresh and decides whether to give up.
        if (poll(&readable, 1, left) <= 0)
            continue;
        char buffer[65536];
        ssize_t count = recv(m_socket, buffer, sizeof buffer, 0);
        if (count <= 0)
            return "error channel closed";
        m_pending.append(buffer, size_t(count));
    }
}

bool ProgramUnderTest::SendUnread(const std::string& line, int count)
{
    std::string out = line + "\n";
    for (int sent = 0; sent < count; ++sent) {
        size_t done = 0;
        while (done < out.size()) {
            // MSG_DONTWAIT makes a full buffer return at once, so the wait for room happens in
            // poll below, which is limited to ten seconds. A partial write resumes at done,
            // keeping lines whole.
            ssize_t written =
                send(m_socket, out.data() + done, out.size() - done, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (written > 0) {
                done += size_t(written);
                continue;
            }
            if (written < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
                return false;
            pollfd writable{m_socket, POLLOUT, 0};
            if (poll(&writable, 1, 10000) <= 0 || (writable.revents & (POLLERR | POLLHUP)))
                return false;
        }
    }
    return true;
}

void ProgramUnderTest::Reconnect()
{
    if (m_socket >= 0)
        close(m_socket);
    m_socket = -1;
    // Half an answer left from the old connection would otherwise be joined to the first answer of
    // the new one.
    m_pending.clear();
    Connect(10000);
}

void ProgramUnderTest::Signal(int signalNumber)
{
    if (IsRunning())
        kill(m_pid, signalNumber);
}

// Also collects the status when the process has ended. Here -1 means not collected yet, so an end
// by signal is stored as -3, and later calls return without asking the system again.
bool ProgramUnderTest::IsRunning()
{
    if (m_pid < 0 || m_exitStatus != -1)
        return false;
    int status = 0;
    if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
        m_exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -3;
        return false;
    }
    return true;
}

int ProgramUnderTest::WaitForExit(int timeoutMilliseconds)
{
    // IsRunning may already have reaped the process, and waiting for it again would never succeed.
    if (!IsRunning())
        return m_exitStatus;
    int status = WaitForProcess(m_pid, timeoutMilliseconds);
    // After a timeout nothing is stored, so a later call can wait again.
    if (status != -2)
        m_exitStatus = status;
    return status;
}

// Reads the file anew on each call, so the text grows while the program runs; a reference from an
// earlier call shows the new text too.
const std::string& ProgramUnderTest::Stderr()
{
    m_stderr = ReadFile(m_stderrPath);
    return m_stderr;
}

int RunProgram(const std::vector<std::string>& arguments, std::string* out, std::string* err)
{
    std::string folder = MakeTemporaryFolder();
    int pid =
        StartProcess(QB_PROGRAM_PATH, arguments, folder + "/stdout", folder + "/stderr", folder);
    int status = WaitForProcess(pid, 10000);
    // The process is killed and reaped before its output is read and its folder removed; the
    // caller still gets -2.
    if (status == -2) {
        kill(pid, SIGKILL);
        WaitForProcess(pid, 5000);
    }
    if (out)
        *out = ReadFile(folder + "/stdout");
    if (err)
        *err = ReadFile(folder + "/stderr");
    std::string command = "rm -rf '" + folder + "'";
    if (system(command.c_str()) != 0) {
        // A leftover temporary folder is harmless.
    }
    return status;
}

#pragma once

#include "platform/events/ControlSocket.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

// The automation channel: a line protocol on a Unix-domain socket for tests, demos and
// scripting. Each request is a name and its arguments on one line, answered by the request
// registered under that name (AutomationRequests registers them all); nothing in the program
// depends on it.
class AutomationChannel
{
public:
    // Answers the request with one line: "ok ..." or "error ...".
    using Reply = std::function<void(const std::string& line)>;
    using Request = std::function<void(const std::string& arguments, Reply reply)>;

    explicit AutomationChannel(const std::string& socketPath);
    ~AutomationChannel();

    void AddRequest(const std::string& name, Request request);

private:
    void Handle(const std::string& line);

    std::map<std::string, Request> m_requests;
    std::unique_ptr<platform::ControlSocket> m_socket;
    // Replies held by requests that answer later (idle, sleep, input) hold it weakly, so a
    // channel closed before they answer is never touched.
    std::shared_ptr<AutomationChannel*> m_alive;
};

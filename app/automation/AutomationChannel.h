#pragma once

#include "platform/events/ControlSocket.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

class CMyApplication;

// The automation channel: a line protocol on a Unix-domain socket for tests, demos and
// scripting. It reads the program through its accessors and feeds input in at the bottom;
// nothing in the program depends on it.
class AutomationChannel
{
public:
    // Answers the request with one line: "ok ..." or "error ...".
    using Reply = std::function<void(const std::string& line)>;
    using Request = std::function<void(const std::string& arguments, Reply reply)>;

    AutomationChannel(const std::string& socketPath, CMyApplication& application);
    ~AutomationChannel();

    void AddRequest(const std::string& name, Request request);

private:
    void Handle(const std::string& line);
    void AddBuiltInRequests();
    std::string StateJson() const;

    CMyApplication& m_application;
    std::map<std::string, Request> m_requests;
    std::unique_ptr<platform::ControlSocket> m_socket;
};

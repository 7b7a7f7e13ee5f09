#pragma once

#include "tests/commands/ChildProcess.h"

#include <filesystem>
#include <memory>
#include <string>

// What a private session bus listening on that socket is told: only its
// own user may connect, and nothing is started on demand, so that what runs
// on the bus is what the test started.
std::string PrivateSessionBusConfiguration(const std::filesystem::path& socket);

// A session bus of the test's own, listening in a folder that the test
// gives it, ended by its pid when the object goes.
class PrivateSessionBus {
public:
    explicit PrivateSessionBus(const std::filesystem::path& folder);

    // Empty once the bus is up; otherwise what failed.
    const std::string& Problem() const { return m_problem; }
    // The bus's address, for DBUS_SESSION_BUS_ADDRESS.
    std::string Address() const { return "unix:path=" + m_socket.string(); }

private:
    std::filesystem::path m_socket;
    std::unique_ptr<ChildProcess> m_daemon;
    std::string m_problem;
};

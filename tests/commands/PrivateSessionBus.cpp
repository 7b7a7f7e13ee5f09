/*
 * Starts a dbus-daemon of the test's own, listening on a socket in a given folder, and waits until
 * that socket appears. The constructor polls every 20 ms. If the daemon ends or 15 seconds pass,
 * it leaves the reason in m_problem, so callers must check Problem() before using the bus.
 */
#include "tests/commands/PrivateSessionBus.h"

#include <chrono>
#include <fstream>
#include <thread>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

constexpr auto StartPatience = 15s;

}

std::string PrivateSessionBusConfiguration(const fs::path& socket)
{
    return "<busconfig>\n"
           "  <type>session</type>\n"
           "  <listen>unix:path="
        + socket.string()
        + "</listen>\n"
          "  <auth>EXTERNAL</auth>\n"
          "  <policy context=\"default\">\n"
          "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
          "    <allow eavesdrop=\"true\"/>\n"
          "    <allow own=\"*\"/>\n"
          "  </policy>\n"
          "</busconfig>\n";
}

PrivateSessionBus::PrivateSessionBus(const fs::path& folder)
    : m_socket(folder / "bus")
{
    const fs::path configuration = folder / "bus.conf";
    // The temporary stream is closed at the end of the statement, so the file is whole before the
    // daemon reads it.
    std::ofstream(configuration) << PrivateSessionBusConfiguration(m_socket);
    m_daemon = std::make_unique<ChildProcess>("dbus-daemon", std::vector<std::string> { "--nofork", "--config-file=" + configuration.string() });
    const auto deadline = std::chrono::steady_clock::now() + StartPatience;
    while (!fs::exists(m_socket)) {
        if (!m_daemon->Running() || std::chrono::steady_clock::now() > deadline) {
            m_problem = "the private session bus did not come up: " + m_daemon->Errors();
            return;
        }
        std::this_thread::sleep_for(20ms);
    }
}

/*
 * Moves the session's pointer through a wayvnc server reached over a Unix socket. The constructor
 * starts wayvnc, waits for its socket, then runs the RFB handshake; MoveTo, Click and Drag then
 * send pointer-event messages. Fail records only the first problem, with wayvnc's errors appended,
 * and returns false, so each step chains with && and stops at the first failure. Receive and Send
 * loop until every byte has moved.
 */
#include "tests/wayland/VncPointer.h"

#include "tests/wayland/WaylandSession.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace {

// Bounds both the wait for the socket and each Receive call.
constexpr auto Patience = 15s;
constexpr std::uint8_t NoSecurity = 1;
constexpr std::uint8_t PointerEventMessage = 5;
constexpr std::uint8_t LeftButton = 1;
constexpr int DragSteps = 4;

// Most significant byte first: bytes 00 00 01 02 give 258.
std::uint32_t BigEndian32(const std::uint8_t* bytes)
{
    return std::uint32_t(bytes[0]) << 24 | std::uint32_t(bytes[1]) << 16 | std::uint32_t(bytes[2]) << 8 | bytes[3];
}

}

VncPointer::VncPointer(const WaylandSession& session)
{
    const std::string socket = (session.Home() / "vnc.socket").string();
    m_server = session.Start({ "wayvnc", "--unix-socket", socket });
    // On a failed connect, Problem already holds the reason, so the handshake is skipped.
    if (Connect(socket))
        Handshake();
}

bool VncPointer::Fail(const std::string& problem)
{
    // Later failures follow from the first, so only the first is kept.
    if (m_problem.empty())
        m_problem = problem + (m_server ? ": " + m_server->Errors() : "");
    return false;
}

bool VncPointer::Connect(const std::string& socket)
{
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    // sun_path needs room for the path and its terminating zero, hence >=.
    if (socket.size() >= sizeof address.sun_path)
        return Fail("the socket's path is too long: " + socket);
    std::memcpy(address.sun_path, socket.c_str(), socket.size() + 1);
    const auto deadline = std::chrono::steady_clock::now() + Patience;
    while (std::chrono::steady_clock::now() < deadline) {
        // Once wayvnc has ended, no socket will come, so waiting out the deadline is pointless.
        if (!m_server->Running())
            return Fail("wayvnc ended");
        if (std::filesystem::exists(socket)) {
            UniqueFd connection(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
            // The socket file can exist before wayvnc listens, so a refused connect is retried
            // after 20ms.
            if (connection && connect(connection.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
                m_socket = std::move(connection);
                return true;
            }
        }
        std::this_thread::sleep_for(20ms);
    }
    return Fail("wayvnc took no connection at " + socket);
}

// The server says its protocol version, the client answers with the same,
// chooses no security from the server's list and asks to share the
// desktop; the server answers with the desktop's size, pixel format and
// name, which the pointer needs none of.
bool VncPointer::Handshake()
{
    std::array<char, 12> version {};
    if (!Receive(version.data(), version.size()))
        return false;
    if (std::string(version.data(), 8) != "RFB 003.")
        return Fail("not a VNC server: " + std::string(version.data(), version.size()));
    const std::string ours = "RFB 003.008\n";
    std::uint8_t count = 0;
    if (!Send(ours.data(), ours.size()) || !Receive(&count, 1))
        return false;
    // A count of zero is how the server refuses the connection.
    if (count == 0)
        return Fail("wayvnc refused the connection");
    std::vector<std::uint8_t> offered(count);
    if (!Receive(offered.data(), offered.size()))
        return false;
    if (std::find(offered.begin(), offered.end(), NoSecurity) == offered.end())
        return Fail("wayvnc asks for security");
    std::array<std::uint8_t, 4> result {};
    if (!Send(&NoSecurity, 1) || !Receive(result.data(), result.size()))
        return false;
    if (BigEndian32(result.data()) != 0)
        return Fail("wayvnc refused the handshake");
    // A nonzero shared flag asks the server to keep any other clients connected.
    const std::uint8_t shared = 1;
    std::array<std::uint8_t, 24> init {};
    if (!Send(&shared, 1) || !Receive(init.data(), init.size()))
        return false;
    // ServerInit holds width and height (two bytes each), a 16-byte pixel format, then the name's
    // length at offset 20; the name is read only to drain it.
    std::vector<std::uint8_t> name(BigEndian32(init.data() + 20));
    return Receive(name.data(), name.size());
}

bool VncPointer::Receive(void* data, std::size_t size)
{
    auto* bytes = static_cast<std::uint8_t*>(data);
    const auto deadline = std::chrono::steady_clock::now() + Patience;
    while (size > 0) {
        // Recomputed on each pass, so the whole read shares one 15-second deadline rather than
        // each recv getting its own.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd readable { m_socket.Get(), POLLIN, 0 };
        if (left.count() <= 0 || poll(&readable, 1, static_cast<int>(left.count())) <= 0)
            return Fail("wayvnc did not answer");
        const ssize_t got = recv(m_socket.Get(), bytes, size, 0);
        if (got <= 0)
            return Fail("wayvnc closed the connection");
        bytes += got;
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

bool VncPointer::Send(const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    while (size > 0) {
        // MSG_NOSIGNAL turns a closed connection into an error here instead of a SIGPIPE ending
        // the test.
        const ssize_t sent = send(m_socket.Get(), bytes, size, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent <= 0)
            return Fail(std::string("cannot write to wayvnc: ") + std::strerror(errno));
        bytes += sent;
        size -= static_cast<std::size_t>(sent);
    }
    return true;
}

bool VncPointer::PointerEvent(std::uint8_t buttons, int x, int y)
{
    // Type, button mask, then x and y as 16-bit big-endian: x = 300 gives bytes 1 and 44.
    const std::array<std::uint8_t, 6> message { PointerEventMessage, buttons, std::uint8_t(x >> 8), std::uint8_t(x),
        std::uint8_t(y >> 8), std::uint8_t(y) };
    return Send(message.data(), message.size());
}

bool VncPointer::MoveTo(int x, int y)
{
    // Once a problem is recorded, no event is sent, so after a failed handshake every pointer call
    // returns false.
    return m_problem.empty() && PointerEvent(0, x, y);
}

bool VncPointer::Click(int x, int y)
{
    return MoveTo(x, y) && PointerEvent(LeftButton, x, y) && PointerEvent(0, x, y);
}

bool VncPointer::Drag(int fromX, int fromY, int toX, int toY)
{
    if (!MoveTo(fromX, fromY) || !PointerEvent(LeftButton, fromX, fromY))
        return false;
    for (int step = 1; step <= DragSteps; ++step) {
        // The button stays held through evenly spaced points: from 100,100 to 300,200 the steps
        // are 150,125, 200,150, 250,175 and 300,200.
        if (!PointerEvent(LeftButton, fromX + (toX - fromX) * step / DragSteps, fromY + (toY - fromY) * step / DragSteps))
            return false;
    }
    // Releasing the button ends the drag where the picker takes the section's far corner.
    return PointerEvent(0, toX, toY);
}

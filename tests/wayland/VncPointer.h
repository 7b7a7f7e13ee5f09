#pragma once

#include "platform/files/UniqueFd.h"
#include "tests/commands/ChildProcess.h"

#include <cstdint>
#include <memory>
#include <string>

class WaylandSession;

// The pointer of a headless Wayland session, which has no input devices of
// its own: wayvnc, started in the session on a socket in its home folder,
// gives the seat a virtual pointer once a VNC client has connected, and
// moves and presses it as that client says. This is that client, with just
// enough of the RFB protocol: the handshake without security, then pointer
// events. Positions are the output's pixels.
class VncPointer {
public:
    explicit VncPointer(const WaylandSession& session);

    // Empty once the pointer is there; otherwise what failed.
    const std::string& Problem() const { return m_problem; }

    bool MoveTo(int x, int y);
    // Moves the pointer to the point and clicks the left button there.
    bool Click(int x, int y);
    // Presses the left button at one point, drags the pointer to the other
    // in a few steps and releases the button there.
    bool Drag(int fromX, int fromY, int toX, int toY);

private:
    bool Connect(const std::string& socket);
    bool Handshake();
    bool Receive(void* data, std::size_t size);
    bool Send(const void* data, std::size_t size);
    bool PointerEvent(std::uint8_t buttons, int x, int y);
    bool Fail(const std::string& problem);

    std::unique_ptr<ChildProcess> m_server;
    UniqueFd m_socket;
    std::string m_problem;
};

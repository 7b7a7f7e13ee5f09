#pragma once

#include <QSize>

#include <deque>

// The sizes that the program has asked the window system to give a window,
// for telling its notices of them from the user's resizes. A window manager
// answers requests in order, but late: the notice of the size that a window
// was first shown at may come after the program has asked for another, and
// taken for the user's resize it would undo the program's own.
class SizeRequests {
public:
    // The program asks for the size.
    void Asked(QSize size);
    // The window system reports the window at that size. True when the size
    // answers one of the program's requests, which settles that request
    // and every one before it; otherwise the size is the user's or the
    // window manager's own choice, which overrides whatever was still asked.
    bool Answers(QSize size);

private:
    std::deque<QSize> m_pending;
};

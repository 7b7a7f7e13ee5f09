#pragma once

#include <QObject>

#include <cstdint>

// When the user last pressed or released a key or a mouse button in any of
// the program's windows, menus or its tray icon, in the window system's
// time; 0 before the first. Window managers judge a window's request for
// the focus by it, as the time of the user's own input that the request
// follows.
class UserInputTime : public QObject {
public:
    // Watches every event that the application delivers, until it goes.
    UserInputTime();

    std::uint32_t Last() const { return m_last; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::uint32_t m_last = 0;
};

#pragma once

#include <QAbstractNativeEventFilter>

#include <xcb/xcb.h>

#include <cstdint>

// Watches one place of an X screen (a rectangle in root coordinates) for
// drawing, whoever draws there: the server painting the background that a
// window uncovered, or any client repainting. The DAMAGE extension reports
// every rectangle drawn on the root window and the windows in it to Qt's
// connection; while it watches, the watcher takes these reports out of the
// events that Qt processes and notes those that fall on the place.
class X11PlaceDamage : public QAbstractNativeEventFilter {
public:
    X11PlaceDamage(xcb_connection_t* connection, xcb_window_t root, xcb_rectangle_t place);
    ~X11PlaceDamage() override;
    X11PlaceDamage(const X11PlaceDamage&) = delete;
    X11PlaceDamage& operator=(const X11PlaceDamage&) = delete;

    // False when the server has no DAMAGE extension: nothing is reported.
    bool Watching() const { return m_damage != 0; }

    // Whether something was drawn on the place in the events that Qt has
    // processed since the last call.
    bool DrawnSinceAsked();

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    xcb_connection_t* m_connection;
    xcb_rectangle_t m_place;
    std::uint8_t m_notifyEvent = 0;
    std::uint32_t m_damage = 0;
    bool m_drawn = false;
};

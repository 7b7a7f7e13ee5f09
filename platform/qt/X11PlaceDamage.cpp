/*
 * Creates a DAMAGE object on the root and takes its reports out of Qt's native xcb events, setting
 * a flag whenever a reported rectangle overlaps the place. DrawnSinceAsked reads and clears that
 * flag. A zero m_damage marks the state in which nothing was created and nothing needs undoing.
 */
#include "platform/qt/X11PlaceDamage.h"

#include <QCoreApplication>

#include <xcb/damage.h>

#include <cstdlib>
#include <memory>

namespace {

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};

bool Overlap(const xcb_rectangle_t& a, const xcb_rectangle_t& b)
{
    // Rectangles overlap when each starts before the other ends on both axes, so touching edges do
    // not count: x 0 width 10 and x 10 stay apart. The sums are computed in int, so they cannot
    // wrap.
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

}

X11PlaceDamage::X11PlaceDamage(xcb_connection_t* connection, xcb_window_t root, xcb_rectangle_t place)
    : m_connection(connection), m_place(place)
{
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_damage_id);
    if (root == XCB_WINDOW_NONE || !extension || !extension->present)
        return;
    // The server refuses the extension's requests from a client that has not
    // asked for its version first.
    const std::unique_ptr<xcb_damage_query_version_reply_t, FreeReply> version(xcb_damage_query_version_reply(
        connection, xcb_damage_query_version(connection, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION), nullptr));
    if (!version)
        return;
    // An extension's event codes are offsets from its first_event.
    m_notifyEvent = extension->first_event + XCB_DAMAGE_NOTIFY;
    m_damage = xcb_generate_id(connection);
    // Raw rectangles: one report for each drawing, with its place, and no
    // request needed to hear of the next.
    xcb_damage_create(connection, m_damage, root, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
    xcb_flush(connection);
    QCoreApplication::instance()->installNativeEventFilter(this);
}

X11PlaceDamage::~X11PlaceDamage()
{
    if (!m_damage)
        return;
    QCoreApplication::instance()->removeNativeEventFilter(this);
    xcb_damage_destroy(m_connection, m_damage);
    xcb_flush(m_connection);
}

bool X11PlaceDamage::DrawnSinceAsked()
{
    const bool drawn = m_drawn;
    m_drawn = false;
    return drawn;
}

bool X11PlaceDamage::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit marks events that a client sent with SendEvent; masking it off leaves the bare
    // code.
    if ((event->response_type & 0x7f) != m_notifyEvent)
        return false;
    const auto* notify = reinterpret_cast<const xcb_damage_notify_event_t*>(event);
    if (notify->damage != m_damage)
        return false;
    if (Overlap(notify->area, m_place))
        m_drawn = true;
    // Returning true consumes the report, so Qt never handles DAMAGE events.
    return true;
}

/*
 * Owning handles for xcb objects: replies, errors and events are freed with free when their
 * unique_ptr goes, and a connection is closed with xcb_disconnect.
 */
#pragma once

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

// xcb hands replies, errors and events over as malloc'd blocks.
struct XcbFree {
    void operator()(void* block) const { std::free(block); }
};

template <typename T>
using XcbReply = std::unique_ptr<T, XcbFree>;
using XcbError = std::unique_ptr<xcb_generic_error_t, XcbFree>;
using XcbEvent = std::unique_ptr<xcb_generic_event_t, XcbFree>;

struct XcbDisconnect {
    void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};

using XcbConnection = std::unique_ptr<xcb_connection_t, XcbDisconnect>;

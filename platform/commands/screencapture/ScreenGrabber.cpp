/*
 * Reads a rectangle of the root window as 32-bit pixels. Grab rejects any area not wholly on the
 * screen. It then tries GrabShared when the transport allows it, falls back to GrabThroughSocket
 * when that gives nothing, and has InScreenOrder turn the words into RGB unless the display's
 * layout already is RGB. The pixels stay in storage the grabber owns: the shared segment, the
 * GetImage reply or the converted buffer. Each grab reuses or replaces that storage, which is why
 * a returned view lasts only until the next grab.
 */
#include "platform/commands/screencapture/ScreenGrabber.h"

#include <sys/ipc.h>
#include <sys/shm.h>

#include <cerrno>
#include <cstring>
#include <string>

// A System V shared memory segment that the X server has attached to.
class ScreenGrabber::SharedSegment {
public:
    // Nullptr when the segment cannot be made or the server cannot attach it.
    static std::unique_ptr<SharedSegment> Attach(xcb_connection_t* connection, std::size_t size)
    {
        // IPC_PRIVATE always makes a new segment, readable and writable only by this user (0600);
        // for a 1920×1080 area the size is 8,294,400 bytes.
        const int id = shmget(IPC_PRIVATE, size, IPC_CREAT | 0600);
        if (id < 0)
            return nullptr;
        void* address = shmat(id, nullptr, 0);
        // shmat signals failure with (void*)-1, not nullptr; the id is removed so that the
        // unattached segment does not outlive the process.
        if (address == reinterpret_cast<void*>(-1)) {
            shmctl(id, IPC_RMID, nullptr);
            return nullptr;
        }
        const xcb_shm_seg_t segment = xcb_generate_id(connection);
        // The checked request and xcb_request_check wait for the server's answer, so a server that
        // cannot reach this memory, such as one on another machine, is found here and not at the
        // first image request.
        XcbError error(xcb_request_check(connection, xcb_shm_attach_checked(connection, segment, static_cast<std::uint32_t>(id), 0)));
        // Both sides are attached now (or the server never will be), so the
        // segment may be marked for removal: it goes when both detach, even
        // if this process dies.
        shmctl(id, IPC_RMID, nullptr);
        // Only this side's mapping is left to undo; with IPC_RMID already set, detaching lets the
        // segment be freed.
        if (error) {
            shmdt(address);
            return nullptr;
        }
        return std::make_unique<SharedSegment>(connection, segment, address, size);
    }

    SharedSegment(xcb_connection_t* connection, xcb_shm_seg_t segment, void* address, std::size_t size)
        : m_connection(connection)
        , m_segment(segment)
        , m_address(address)
        , m_size(size)
    {
    }

    // The server is asked to detach first, and the request is flushed so that it is sent before
    // the local mapping goes.
    ~SharedSegment()
    {
        xcb_shm_detach(m_connection, m_segment);
        xcb_flush(m_connection);
        shmdt(m_address);
    }
    SharedSegment(const SharedSegment&) = delete;
    SharedSegment& operator=(const SharedSegment&) = delete;

    xcb_shm_seg_t Id() const { return m_segment; }
    const void* Address() const { return m_address; }
    std::size_t Size() const { return m_size; }

private:
    xcb_connection_t* m_connection;
    xcb_shm_seg_t m_segment;
    void* m_address;
    std::size_t m_size;
};

ScreenGrabber::ScreenGrabber(const Display& display, Transport transport)
    : m_display(display)
    , m_transport(transport)
{
}

ScreenGrabber::~ScreenGrabber() = default;

Outcome<PixelView> ScreenGrabber::Grab(const Rect& area)
{
    // Intersected differs from area whenever part of it is off the screen: on 1920×1080 bounds, x
    // 1900 with width 40 intersects to width 20, so the grab fails here.
    if (area.Empty() || area.Intersected(m_display.Bounds()) != area)
        return Failure { "cannot capture the screen: the area is not on the screen" };

    const std::uint32_t* words = m_transport == Transport::SharedMemoryWhenOffered ? GrabShared(area) : nullptr;
    // Set before any fallback, so it reads false after a socket grab, including one that failed.
    m_usedSharedMemory = words != nullptr;
    if (!words) {
        auto received = GrabThroughSocket(area);
        if (!received.Ok())
            return Failure { received.Error() };
        words = received.Value();
    }
    return InScreenOrder(words, area);
}

const std::uint32_t* ScreenGrabber::GrabShared(const Rect& area)
{
    xcb_connection_t* connection = m_display.Connection();
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_shm_id);
    if (!extension || !extension->present)
        return nullptr;

    const std::size_t size = static_cast<std::size_t>(area.width) * static_cast<std::size_t>(area.height) * 4;
    // A segment at least as large as needed is reused; otherwise the old one is released before
    // the bigger one is attached.
    if (!m_segment || m_segment->Size() < size) {
        m_segment.reset();
        m_segment = SharedSegment::Attach(connection, size);
        if (!m_segment)
            return nullptr;
    }
    // ~0u takes every plane, and the image lands at offset 0 of the segment; the segment is read
    // only after this reply has arrived.
    XcbReply<xcb_shm_get_image_reply_t> reply(xcb_shm_get_image_reply(connection,
        xcb_shm_get_image(connection, m_display.Root(), static_cast<std::int16_t>(area.x), static_cast<std::int16_t>(area.y),
            static_cast<std::uint16_t>(area.width), static_cast<std::uint16_t>(area.height), ~0u,
            XCB_IMAGE_FORMAT_Z_PIXMAP, m_segment->Id(), 0),
        nullptr));
    if (!reply)
        return nullptr;
    return static_cast<const std::uint32_t*>(m_segment->Address());
}

Outcome<const std::uint32_t*> ScreenGrabber::GrabThroughSocket(const Rect& area)
{
    xcb_connection_t* connection = m_display.Connection();
    xcb_generic_error_t* error = nullptr;
    // Resetting m_image frees the previous grab's reply, which ends any view that pointed into it.
    m_image.reset(xcb_get_image_reply(connection,
        xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, m_display.Root(), static_cast<std::int16_t>(area.x),
            static_cast<std::int16_t>(area.y), static_cast<std::uint16_t>(area.width), static_cast<std::uint16_t>(area.height), ~0u),
        &error));
    XcbError failure(error);
    // No reply with an error means the server refused, and its error code is reported; no reply
    // and no error means the connection broke.
    if (!m_image) {
        return Failure { failure ? "cannot capture the screen: the X server refused to give the picture (error "
                    + std::to_string(failure->error_code) + ")"
                               : "cannot capture the screen: the connection to the display was lost" };
    }
    const std::size_t expected = static_cast<std::size_t>(area.width) * static_cast<std::size_t>(area.height) * 4;
    // Less data than width × height × 4 bytes would let InScreenOrder read past the end of the
    // reply.
    if (static_cast<std::size_t>(xcb_get_image_data_length(m_image.get())) < expected)
        return Failure { "cannot capture the screen: the X server gave a picture of the wrong size" };
    return reinterpret_cast<const std::uint32_t*>(xcb_get_image_data(m_image.get()));
}

PixelView ScreenGrabber::InScreenOrder(const std::uint32_t* words, const Rect& area)
{
    const PixelLayout& layout = m_display.Layout();
    const std::size_t count = static_cast<std::size_t>(area.width) * static_cast<std::size_t>(area.height);
    // A native layout needs no copy: the view points straight at the received words, with one row
    // every width pixels.
    if (layout.IsNative())
        return { words, area.width, area.height, static_cast<std::size_t>(area.width) };

    m_converted.resize(count);
    for (std::size_t i = 0; i < count; ++i)
        m_converted[i] = layout.ToRgb(words[i]);
    return { m_converted.data(), area.width, area.height, static_cast<std::size_t>(area.width) };
}

/*
 * Opens the X11 display named by DISPLAY and checks that the tool can read its screen: a TrueColor
 * root visual of depth 24 or 32, stored in 32-bit pixels, with each colour filling a whole byte.
 * Open walks the connection setup to the screen that DISPLAY names and finds its root visual. It
 * then derives a PixelLayout from the visual's colour masks and the server's image byte order.
 * Each failure becomes a Failure that names the display or the screen's format.
 */
#include "platform/commands/screencapture/Display.h"

#include <bit>
#include <cstdlib>
#include <string>

namespace {

// Turns a connection error code into the reason shown after the display name; any code without its
// own case reads as an unreachable server.
std::string ConnectionProblem(int error)
{
    switch (error) {
    case XCB_CONN_CLOSED_PARSE_ERR:
        return "the display name is not valid";
    case XCB_CONN_CLOSED_INVALID_SCREEN:
        return "the display has no such screen";
    case XCB_CONN_CLOSED_MEM_INSUFFICIENT:
        return "out of memory";
    default:
        return "the X server cannot be reached";
    }
}

// Searches every depth that the screen allows for the visual with this id; nullptr when none has
// it.
const xcb_visualtype_t* FindVisual(const xcb_screen_t* screen, xcb_visualid_t id)
{
    for (auto depths = xcb_screen_allowed_depths_iterator(screen); depths.rem; xcb_depth_next(&depths)) {
        for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem; xcb_visualtype_next(&visuals)) {
            if (visuals.data->visual_id == id)
                return visuals.data;
        }
    }
    return nullptr;
}

// The bits that a pixel of this depth takes in images, from the server's pixmap formats; 0 when no
// format lists the depth, which Open then rejects.
int BitsPerPixel(const xcb_setup_t* setup, int depth)
{
    for (auto formats = xcb_setup_pixmap_formats_iterator(setup); formats.rem; xcb_format_next(&formats)) {
        if (formats.data->depth == depth)
            return formats.data->bits_per_pixel;
    }
    return 0;
}

std::string VisualClassName(const xcb_visualtype_t* visual)
{
    // A null visual still fits the error sentence: "this one is 24-bit of an unknown kind".
    if (!visual)
        return "of an unknown kind";
    switch (visual->_class) {
    case XCB_VISUAL_CLASS_STATIC_GRAY:
        return "StaticGray";
    case XCB_VISUAL_CLASS_GRAY_SCALE:
        return "GrayScale";
    case XCB_VISUAL_CLASS_STATIC_COLOR:
        return "StaticColor";
    case XCB_VISUAL_CLASS_PSEUDO_COLOR:
        return "PseudoColor";
    case XCB_VISUAL_CLASS_TRUE_COLOR:
        return "TrueColor";
    // Any class not named above is reported as DirectColor.
    default:
        return "DirectColor";
    }
}

// The shift of an 8-bit colour mask, or -1 when the mask is not 8 bits in a row.
int ByteShift(std::uint32_t mask)
{
    // Example: mask 0x00ff0000 has shift 16 and equals 0xff << 16, so 16. Mask 0x3ff has shift 0
    // but is not 0xff, so -1. Mask 0 gives countr_zero 32, above 24, so -1.
    const int shift = std::countr_zero(mask);
    return shift <= 24 && mask == 0xffu << shift ? shift : -1;
}

} // namespace

Display::Display(XcbConnection connection, xcb_screen_t* screen, PixelLayout layout)
    : m_connection(std::move(connection))
    , m_screen(screen)
    , m_layout(layout)
{
}

Outcome<Display> Display::Open()
{
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name)
        return Failure { "cannot open the display: DISPLAY is not set" };

    // xcb_connect stores here the screen number that DISPLAY names.
    int screenNumber = 0;
    XcbConnection connection(xcb_connect(name, &screenNumber));
    if (const int error = xcb_connection_has_error(connection.get()))
        return Failure { std::string("cannot open the display ") + name + ": " + ConnectionProblem(error) };

    const xcb_setup_t* setup = xcb_get_setup(connection.get());
    auto screens = xcb_setup_roots_iterator(setup);
    // Steps through the setup's screens up to that number; if the list runs out first, rem is 0
    // and the display is refused.
    for (int i = 0; i < screenNumber && screens.rem; ++i)
        xcb_screen_next(&screens);
    if (!screens.rem)
        return Failure { std::string("cannot open the display ") + name + ": " + ConnectionProblem(XCB_CONN_CLOSED_INVALID_SCREEN) };
    xcb_screen_t* screen = screens.data;

    const xcb_visualtype_t* visual = FindVisual(screen, screen->root_visual);
    const int depth = screen->root_depth;
    if (!visual || visual->_class != XCB_VISUAL_CLASS_TRUE_COLOR || (depth != 24 && depth != 32)
        || BitsPerPixel(setup, depth) != 32) {
        return Failure { "cannot capture the screen: only 24- and 32-bit TrueColor screens are supported, and this one is "
            + std::to_string(depth) + "-bit " + VisualClassName(visual) + " in " + std::to_string(BitsPerPixel(setup, depth)) + "-bit pixels" };
    }
    PixelLayout layout;
    layout.redShift = ByteShift(visual->red_mask);
    layout.greenShift = ByteShift(visual->green_mask);
    layout.blueShift = ByteShift(visual->blue_mask);
    if (layout.redShift < 0 || layout.greenShift < 0 || layout.blueShift < 0)
        return Failure { "cannot capture the screen: only 24- and 32-bit TrueColor screens are supported, and this one does not keep 8 bits for each colour" };
    const bool serverLittleEndian = setup->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST;
    // swapBytes is set only when the server's image byte order differs from this machine's, such
    // as a big-endian server seen from a little-endian client.
    layout.swapBytes = serverLittleEndian != (std::endian::native == std::endian::little);
    return Display(std::move(connection), screen, layout);
}

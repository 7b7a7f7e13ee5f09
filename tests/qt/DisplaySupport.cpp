/*
 * Test helpers that run programs and read their output, and that inspect and drive the X server
 * through xcb. ChildProcess spawns a program with its standard output piped back, hands that
 * output out line by line within deadlines, keeps every line for a transcript, and kills and reaps
 * the program if it was not already reaped. RunCommand and SendKeys build on it. X11Session holds
 * one connection and the first screen's root, and from them finds top-level windows by process and
 * title, reads geometry, stacking, focus, properties and pixels, and opens, closes and paints. Its
 * changes are followed by a round trip, so they have reached the server before the call returns.
 */
#include "tests/qt/DisplaySupport.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <stdexcept>
#include <thread>

// Passed to posix_spawnp so the child inherits this process's environment.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// xcb replies are allocated with malloc and released with free; ReplyPtr frees them on every path,
// also when a later check throws.
struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <class Reply>
using ReplyPtr = std::unique_ptr<Reply, FreeReply>;

// The time left before a deadline, clamped at zero, so poll and nested waits never get a negative
// timeout; a passed deadline yields 0ms, which makes poll return at once.
std::chrono::milliseconds Left(Clock::time_point deadline)
{
    return std::max(0ms, std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()));
}

}

ChildProcess::ChildProcess(const std::vector<std::string>& argv)
{
    int pipeEnds[2];
    // Close-on-exec keeps both pipe ends out of the exec'd child; the dup2 copy on its stdout does
    // not carry the flag, so the child writes only through that descriptor.
    if (pipe2(pipeEnds, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe: " + std::string(std::strerror(errno)));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    std::vector<char*> args;
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    // posix_spawnp looks args[0] up on PATH and returns an error number instead of setting errno,
    // hence strerror(failed). The child's stderr is not redirected.
    const int failed = posix_spawnp(&m_pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its write end, or reading would never see the output end after the
    // child exits.
    close(pipeEnds[1]);
    m_output = pipeEnds[0];
    // The constructor throws here, so the destructor will not run; the read end has to be closed
    // now.
    if (failed != 0) {
        close(m_output);
        throw std::runtime_error(argv[0] + ": " + std::strerror(failed));
    }
}

ChildProcess::~ChildProcess()
{
    // A child not yet reaped by WaitForExit is killed and reaped so it leaves no zombie.
    if (!m_exited) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }
    close(m_output);
}

// Returns the next complete line, reading up to 512 bytes at a time, and records it for
// Transcript. If "ab\ncd" arrives, "ab" is returned and "cd" waits; if the pipe then ends, "cd" is
// returned, and after that nullopt. Timeouts also give nullopt.
std::optional<std::string> ChildProcess::ReadLine(std::chrono::milliseconds timeout)
{
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        const auto newline = m_pending.find('\n');
        if (newline != std::string::npos) {
            std::string line = m_pending.substr(0, newline);
            m_pending.erase(0, newline + 1);
            m_lines.push_back(line);
            return line;
        }
        pollfd ready{m_output, POLLIN, 0};
        // poll returns 0 on timeout and -1 on error, also on an interrupting signal; both end the
        // call with nullopt. A hangup counts as ready, and the read below then returns 0.
        if (poll(&ready, 1, static_cast<int>(Left(deadline).count())) <= 0)
            return std::nullopt;
        char buffer[512];
        const ssize_t count = read(m_output, buffer, sizeof buffer);
        if (count <= 0) {
            // The output ended; a last line may lack its newline.
            if (m_pending.empty())
                return std::nullopt;
            // Adding a newline turns the leftover into a last line; the next pass returns it, and
            // on the pass after that the read returns 0 again with nothing pending.
            m_pending += '\n';
            continue;
        }
        m_pending.append(buffer, static_cast<std::size_t>(count));
    }
}

// Lines that do not match are dropped, though they still go into the transcript. One deadline
// bounds the whole wait, not each line; the end of the output also gives false.
bool ChildProcess::WaitForLine(const std::string& expected, std::chrono::milliseconds timeout)
{
    const auto deadline = Clock::now() + timeout;
    while (auto line = ReadLine(Left(deadline))) {
        if (*line == expected)
            return true;
    }
    return false;
}

std::string ChildProcess::Transcript() const
{
    std::ostringstream text;
    // Each line is indented by two spaces, ready to append to a failure message.
    for (const std::string& line : m_lines)
        text << "  " << line << '\n';
    return text.str();
}

// Polls waitpid every 20ms without blocking. Returns the exit code, or 128 plus the signal number:
// a SIGKILL, signal 9, gives 137. Once reaped, a later call finds no child and returns nullopt at
// its deadline.
std::optional<int> ChildProcess::WaitForExit(std::chrono::milliseconds timeout)
{
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        int status = 0;
        if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
            m_exited = true;
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        if (Clock::now() >= deadline)
            return std::nullopt;
        std::this_thread::sleep_for(20ms);
    }
}

// Reads all output until it ends, then waits for the exit, with one deadline for both. If the
// program has not exited in time, the status is -1 and the destructor kills it.
CommandResult RunCommand(const std::vector<std::string>& argv, std::chrono::milliseconds timeout)
{
    const auto deadline = Clock::now() + timeout;
    ChildProcess command(argv);
    CommandResult result;
    while (auto line = command.ReadLine(Left(deadline)))
        result.output += *line + '\n';
    result.status = command.WaitForExit(Left(deadline)).value_or(-1);
    return result;
}

void SendKeys(unsigned window, const std::string& keys)
{
    // --sync makes xdotool wait until the window has the focus, so the keys reach that window. The
    // results of both commands are ignored.
    RunCommand({"xdotool", "windowfocus", "--sync", std::to_string(window)});
    RunCommand({"xdotool", "key", keys});
}

// With a null name, xcb_connect uses the DISPLAY variable. It returns a connection object even
// when it fails, so the error has to be checked.
X11Session::X11Session() : m_connection(xcb_connect(nullptr, nullptr))
{
    if (xcb_connection_has_error(m_connection.get()))
        throw std::runtime_error("cannot connect to the X display");
    m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection.get())).data->root;
}

// Polls every 50ms until at least atLeast windows match or the deadline passes. A window matches
// if it is viewable, its _NET_WM_PID equals pid, and, when a title is given, its title equals that
// title. At the deadline it returns whatever matched, possibly fewer or none.
std::vector<xcb_window_t> X11Session::WindowsOf(pid_t pid, const std::optional<std::string>& title,
                                                std::size_t atLeast, std::chrono::milliseconds timeout)
{
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        std::vector<xcb_window_t> windows;
        for (xcb_window_t window : TopLevelWindows()) {
            if (Viewable(window) && ProcessOf(window) == pid && (!title || Title(window) == *title))
                windows.push_back(window);
        }
        if (windows.size() >= atLeast || Clock::now() >= deadline)
            return windows;
        std::this_thread::sleep_for(50ms);
    }
}

std::vector<xcb_window_t> X11Session::TopLevelWindows()
{
    // The windows that stand on the screen by themselves, not the native
    // windows inside them: the children of the root, and the windows that a
    // window manager has framed and marked as its clients.
    std::vector<xcb_window_t> found;
    std::vector<xcb_window_t> frames;
    for (xcb_window_t window : Children(m_root)) {
        found.push_back(window);
        // A root child without WM_STATE may be a manager's frame, so its subtree is searched for
        // clients; the root child itself stays in the list either way.
        if (!HasProperty(window, "WM_STATE"))
            frames.push_back(window);
    }
    // frames works as a stack for a depth-first walk. The walk goes down through windows without
    // WM_STATE and stops at each client.
    while (!frames.empty()) {
        const xcb_window_t frame = frames.back();
        frames.pop_back();
        for (xcb_window_t child : Children(frame)) {
            // A window that a window manager frames while the tree is read
            // may be met both beside its frame and inside it.
            if (!HasProperty(child, "WM_STATE"))
                frames.push_back(child);
            else if (std::find(found.begin(), found.end(), child) == found.end())
                found.push_back(child);
        }
    }
    return found;
}

pid_t X11Session::ProcessOf(xcb_window_t window)
{
    ReplyPtr<xcb_get_property_reply_t> value(xcb_get_property_reply(
        m_connection.get(),
        xcb_get_property(m_connection.get(), 0, window, Atom("_NET_WM_PID"), XCB_ATOM_CARDINAL, 0, 1), nullptr));
    // 0 when the property is missing or is not one 32-bit value, which matches no real child's
    // pid.
    if (!value || xcb_get_property_value_length(value.get()) != sizeof(std::uint32_t))
        return 0;
    return static_cast<pid_t>(*static_cast<const std::uint32_t*>(xcb_get_property_value(value.get())));
}

std::string X11Session::Title(xcb_window_t window)
{
    std::string title = TextProperty(window, "_NET_WM_NAME");
    // _NET_WM_NAME is preferred, and WM_NAME is used when it is missing or empty; the bytes are
    // returned as they are.
    return title.empty() ? TextProperty(window, "WM_NAME") : title;
}

// The X server lists the children from the bottom of the stack to its top. An error, for example a
// window that has gone, gives an empty list.
std::vector<xcb_window_t> X11Session::Children(xcb_window_t window)
{
    ReplyPtr<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(m_connection.get(), xcb_query_tree(m_connection.get(), window), nullptr));
    if (!tree)
        return {};
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    return {children, children + xcb_query_tree_children_length(tree.get())};
}

ScreenRect X11Session::Geometry(xcb_window_t window)
{
    ReplyPtr<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(m_connection.get(), xcb_get_geometry(m_connection.get(), window), nullptr));
    // get_geometry's x and y are relative to the parent, so the position comes from translating
    // the window's origin into root coordinates.
    ReplyPtr<xcb_translate_coordinates_reply_t> place(xcb_translate_coordinates_reply(
        m_connection.get(), xcb_translate_coordinates(m_connection.get(), window, m_root, 0, 0), nullptr));
    if (!geometry || !place)
        throw std::runtime_error("no such window");
    return {place->dst_x, place->dst_y, geometry->width, geometry->height};
}

// Climbs parents up to the window that sits directly under the root, the one that takes part in
// the root's stacking. A window already under the root, or one whose query fails, is returned as
// it is.
xcb_window_t X11Session::Frame(xcb_window_t window)
{
    for (;;) {
        ReplyPtr<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(m_connection.get(), xcb_query_tree(m_connection.get(), window), nullptr));
        if (!tree || tree->parent == m_root || tree->parent == XCB_WINDOW_NONE)
            return window;
        window = tree->parent;
    }
}

ScreenRect X11Session::ContentArea(xcb_window_t window)
{
    const ScreenRect frame = Geometry(window);
    for (xcb_window_t child : Children(window)) {
        const ScreenRect area = Geometry(child);
        // The first child whose top is below the frame's top and whose bottom meets the frame's
        // bottom. For a frame at y 100 of height 400, a child at y 125 of height 375 qualifies:
        // 125 > 100 and 500 == 500.
        if (area.y > frame.y && area.y + area.height == frame.y + frame.height)
            return area;
    }
    throw std::runtime_error("the window has no content area below a menu bar");
}

// Sends WM_DELETE_WINDOW, as a manager does for a close button; the client decides whether to
// close. The call flushes but does not wait for a reply.
void X11Session::RequestClose(xcb_window_t window)
{
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = Atom("WM_PROTOCOLS");
    message.data.data32[0] = Atom("WM_DELETE_WINDOW");
    message.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(m_connection.get(), 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
    xcb_flush(m_connection.get());
}

xcb_window_t X11Session::ActiveWindow()
{
    ReplyPtr<xcb_get_property_reply_t> value(xcb_get_property_reply(
        m_connection.get(),
        xcb_get_property(m_connection.get(), 0, m_root, Atom("_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW, 0, 1), nullptr));
    // NONE when no manager has set _NET_ACTIVE_WINDOW or the value has the wrong size.
    if (!value || xcb_get_property_value_length(value.get()) != sizeof(xcb_window_t))
        return XCB_WINDOW_NONE;
    return *static_cast<const xcb_window_t*>(xcb_get_property_value(value.get()));
}

xcb_window_t X11Session::InputFocus()
{
    ReplyPtr<xcb_get_input_focus_reply_t> focus(
        xcb_get_input_focus_reply(m_connection.get(), xcb_get_input_focus(m_connection.get()), nullptr));
    return focus ? focus->focus : xcb_window_t{XCB_WINDOW_NONE};
}

bool X11Session::StackedAbove(xcb_window_t window, xcb_window_t other)
{
    // The root's children, from the bottom of the stack to its top.
    const std::vector<xcb_window_t> stack = Children(m_root);
    const auto above = std::find(stack.begin(), stack.end(), Frame(window));
    const auto below = std::find(stack.begin(), stack.end(), Frame(other));
    // Iterators compare by position; later in the list means higher in the stack. If either frame
    // is not a root child, the answer is false.
    return above != stack.end() && below != stack.end() && above > below;
}

xcb_window_t X11Session::OpenWindow(const ScreenRect& place, const std::string& title)
{
    const xcb_window_t window = xcb_generate_id(m_connection.get());
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection.get())).data;
    const std::uint32_t background = screen->white_pixel;
    xcb_create_window(m_connection.get(), XCB_COPY_FROM_PARENT, window, m_root, static_cast<std::int16_t>(place.x),
                      static_cast<std::int16_t>(place.y), static_cast<std::uint16_t>(place.width),
                      static_cast<std::uint16_t>(place.height), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      screen->root_visual, XCB_CW_BACK_PIXEL, &background);
    xcb_change_property(m_connection.get(), XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                        static_cast<std::uint32_t>(title.size()), title.data());
    // Placed where the test says, as a user's choice that managers keep,
    // and of a fixed size, which a tiling manager floats above its tiles.
    std::uint32_t hints[18] = {};
    // WM_SIZE_HINTS holds 18 32-bit fields. Fields 1 to 4 are x, y, width and height, 5 and 6 are
    // the minimum size, and 7 and 8 are the maximum; equal minimum and maximum fix the size.
    hints[0] = 1 | 2 | 16 | 32; // USPosition | USSize | PMinSize | PMaxSize
    hints[1] = static_cast<std::uint32_t>(place.x);
    hints[2] = static_cast<std::uint32_t>(place.y);
    hints[3] = hints[5] = hints[7] = static_cast<std::uint32_t>(place.width);
    hints[4] = hints[6] = hints[8] = static_cast<std::uint32_t>(place.height);
    xcb_change_property(m_connection.get(), XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NORMAL_HINTS,
                        XCB_ATOM_WM_SIZE_HINTS, 32, 18, hints);
    xcb_map_window(m_connection.get(), window);
    // A get_input_focus reply comes back only after the server has handled every earlier request,
    // so the window exists and its map has been requested before this returns.
    free(xcb_get_input_focus_reply(m_connection.get(), xcb_get_input_focus(m_connection.get()), nullptr));
    return window;
}

bool X11Session::Viewable(xcb_window_t window)
{
    ReplyPtr<xcb_get_window_attributes_reply_t> attributes(xcb_get_window_attributes_reply(
        m_connection.get(), xcb_get_window_attributes(m_connection.get(), window), nullptr));
    // Viewable requires the window and all of its ancestors to be mapped; a window that has gone
    // gives false.
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

// Detects a grab held by another client by trying to grab the pointer: AlreadyGrabbed means
// someone holds it. A successful grab means no one did, so it is released and the check retried
// every 20ms. Other statuses are also retried, until the deadline.
bool X11Session::WaitForPointerGrab(std::chrono::milliseconds timeout)
{
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        ReplyPtr<xcb_grab_pointer_reply_t> grab(xcb_grab_pointer_reply(
            m_connection.get(),
            xcb_grab_pointer(m_connection.get(), 0, m_root, XCB_EVENT_MASK_NO_EVENT, XCB_GRAB_MODE_ASYNC,
                             XCB_GRAB_MODE_ASYNC, XCB_WINDOW_NONE, XCB_CURSOR_NONE, XCB_CURRENT_TIME),
            nullptr));
        if (grab && grab->status == XCB_GRAB_STATUS_ALREADY_GRABBED)
            return true;
        if (grab && grab->status == XCB_GRAB_STATUS_SUCCESS) {
            xcb_ungrab_pointer(m_connection.get(), XCB_CURRENT_TIME);
            // The ungrab must reach the server before anyone else may grab.
            free(xcb_get_input_focus_reply(m_connection.get(), xcb_get_input_focus(m_connection.get()), nullptr));
        }
        if (Clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(20ms);
    }
}

void X11Session::PaintRoot(std::uint32_t rgb)
{
    const std::uint32_t background = rgb;
    xcb_change_window_attributes(m_connection.get(), m_root, XCB_CW_BACK_PIXEL, &background);
    // A zero width and height clear to the root's edges, so the whole root repaints with the new
    // background. rgb is used directly as the pixel value.
    xcb_clear_area(m_connection.get(), 0, m_root, 0, 0, 0, 0);
    free(xcb_get_input_focus_reply(m_connection.get(), xcb_get_input_focus(m_connection.get()), nullptr));
}

std::uint32_t X11Session::ColourAt(int x, int y)
{
    ReplyPtr<xcb_get_image_reply_t> image(xcb_get_image_reply(
        m_connection.get(),
        xcb_get_image(m_connection.get(), XCB_IMAGE_FORMAT_Z_PIXMAP, m_root, static_cast<std::int16_t>(x),
                      static_cast<std::int16_t>(y), 1, 1, ~0u),
        nullptr));
    // Reads one pixel of the root with all planes and takes its first three bytes as blue, green
    // and red, packed into 0xRRGGBB.
    if (!image || xcb_get_image_data_length(image.get()) < 3)
        throw std::runtime_error("cannot read the screen");
    const std::uint8_t* pixel = xcb_get_image_data(image.get());
    return std::uint32_t{pixel[2]} << 16 | std::uint32_t{pixel[1]} << 8 | pixel[0];
}

std::vector<xcb_atom_t> X11Session::RootProperties()
{
    ReplyPtr<xcb_list_properties_reply_t> list(xcb_list_properties_reply(
        m_connection.get(), xcb_list_properties(m_connection.get(), m_root), nullptr));
    if (!list)
        return {};
    const xcb_atom_t* atoms = xcb_list_properties_atoms(list.get());
    return {atoms, atoms + xcb_list_properties_atoms_length(list.get())};
}

void X11Session::DeleteRootProperty(xcb_atom_t property)
{
    xcb_delete_property(m_connection.get(), m_root, property);
    // The same round trip, so the deletion has taken effect before this returns.
    free(xcb_get_input_focus_reply(m_connection.get(), xcb_get_input_focus(m_connection.get()), nullptr));
}

xcb_window_t X11Session::WindowManagerCheck()
{
    ReplyPtr<xcb_get_property_reply_t> value(xcb_get_property_reply(
        m_connection.get(),
        xcb_get_property(m_connection.get(), 0, m_root, Atom("_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW, 0, 1),
        nullptr));
    if (!value || xcb_get_property_value_length(value.get()) != sizeof(xcb_window_t))
        return XCB_WINDOW_NONE;
    // The window that _NET_SUPPORTING_WM_CHECK names is checked to exist; asking for its
    // attributes gives no reply once it has been destroyed.
    const xcb_window_t check = *static_cast<const xcb_window_t*>(xcb_get_property_value(value.get()));
    // A manager that has gone may leave its mark behind.
    ReplyPtr<xcb_get_window_attributes_reply_t> alive(xcb_get_window_attributes_reply(
        m_connection.get(), xcb_get_window_attributes(m_connection.get(), check), nullptr));
    return alive ? check : xcb_window_t{XCB_WINDOW_NONE};
}

bool X11Session::HasProperty(xcb_window_t window, const char* property)
{
    ReplyPtr<xcb_get_property_reply_t> value(xcb_get_property_reply(
        m_connection.get(),
        xcb_get_property(m_connection.get(), 0, window, Atom(property), XCB_GET_PROPERTY_TYPE_ANY, 0, 0), nullptr));
    return value && value->type != XCB_ATOM_NONE;
}

xcb_window_t X11Session::SelectionOwner(const char* selection)
{
    ReplyPtr<xcb_get_selection_owner_reply_t> owner(xcb_get_selection_owner_reply(
        m_connection.get(), xcb_get_selection_owner(m_connection.get(), Atom(selection)), nullptr));
    // NONE when no client owns the selection.
    return owner ? owner->owner : xcb_window_t{XCB_WINDOW_NONE};
}

xcb_atom_t X11Session::Atom(const char* name)
{
    ReplyPtr<xcb_intern_atom_reply_t> atom(xcb_intern_atom_reply(
        m_connection.get(),
        xcb_intern_atom(m_connection.get(), 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
    if (!atom)
        throw std::runtime_error(std::string("no atom ") + name);
    return atom->atom;
}

std::string X11Session::TextProperty(xcb_window_t window, const char* property)
{
    ReplyPtr<xcb_get_property_reply_t> value(xcb_get_property_reply(
        m_connection.get(),
        xcb_get_property(m_connection.get(), 0, window, Atom(property), XCB_GET_PROPERTY_TYPE_ANY, 0, 1024), nullptr));
    if (!value)
        return {};
    return {static_cast<const char*>(xcb_get_property_value(value.get())),
            static_cast<std::size_t>(xcb_get_property_value_length(value.get()))};
}

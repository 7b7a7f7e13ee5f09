// Times what a user waits for, from outside the program, on the X display
// that DISPLAY names:
//
//   stopwatch run COMMAND...          the command from its start to its end
//   stopwatch shown PROGRAM...        the program from its start until its
//                                     first window is on the screen, painted;
//                                     the program is then ended by its pid
//   stopwatch filed FILE COMMAND...   from the release of the mouse button
//                                     that the command (a click) sends until
//                                     FILE lies complete in its folder
//
// It prints the milliseconds on stdout, or the cause on stderr and exits 1.
#include <xcb/damage.h>
#include <xcb/xcb.h>
#include <xcb/xinput.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Nothing that is timed here may take longer than this.
constexpr auto GiveUpAfter = 60s;

struct XcbFree {
    void operator()(void* block) const { std::free(block); }
};
struct XcbDisconnect {
    void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};
using XcbConnection = std::unique_ptr<xcb_connection_t, XcbDisconnect>;
using XcbEvent = std::unique_ptr<xcb_generic_event_t, XcbFree>;

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) { }
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return m_fd; }

private:
    int m_fd;
};

double MsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Starts a command with its output kept out of the times printed.
pid_t Spawn(char** argv)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0)
        throw std::runtime_error(std::string(argv[0]) + ": " + std::strerror(failed));
    return pid;
}

void WaitForSuccess(pid_t pid, const char* name)
{
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(std::string(name) + " failed");
}

// Waits until the file descriptor can be read, within the overall bound.
void WaitReadable(int fd, Clock::time_point giveUp, const char* what)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(giveUp - Clock::now());
    pollfd ready{fd, POLLIN, 0};
    if (left <= 0ms || poll(&ready, 1, static_cast<int>(left.count())) <= 0)
        throw std::runtime_error(std::string("gave up waiting for ") + what);
}

double Run(char** command)
{
    const auto start = Clock::now();
    WaitForSuccess(Spawn(command), command[0]);
    return MsSince(start);
}

// What happens on the screen, as the X server reports it to a connection
// of our own: new top-level windows mapped, every rectangle drawn anywhere
// on the screen, and mouse button releases, whoever receives them.
class ScreenWatch {
public:
    ScreenWatch() : m_connection(xcb_connect(nullptr, nullptr))
    {
        if (xcb_connection_has_error(m_connection.get()))
            throw std::runtime_error("cannot open the display");
        xcb_connection_t* c = m_connection.get();
        m_root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;

        const xcb_query_extension_reply_t* damage = xcb_get_extension_data(c, &xcb_damage_id);
        if (!damage || !damage->present)
            throw std::runtime_error("the display has no DAMAGE extension");
        m_damageNotify = damage->first_event + XCB_DAMAGE_NOTIFY;
        std::free(xcb_damage_query_version_reply(c, xcb_damage_query_version(c, 1, 1), nullptr));
        xcb_damage_create(c, xcb_generate_id(c), m_root, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);

        const xcb_query_extension_reply_t* input = xcb_get_extension_data(c, &xcb_input_id);
        if (!input || !input->present)
            throw std::runtime_error("the display has no XInputExtension");
        m_inputOpcode = input->major_opcode;
        // From version 2.1 on, raw events reach the root also while another
        // client holds the pointer, as the one clicked on does until the release.
        std::free(xcb_input_xi_query_version_reply(c, xcb_input_xi_query_version(c, 2, 2), nullptr));
        struct {
            xcb_input_event_mask_t head;
            std::uint32_t mask;
        } rawReleases{{XCB_INPUT_DEVICE_ALL_MASTER, 1}, XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_RELEASE};
        xcb_input_xi_select_events(c, m_root, 1, &rawReleases.head);

        const std::uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(c, m_root, XCB_CW_EVENT_MASK, &events);
        std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    }

    // Waits for a window to be mapped on the root and then for the first
    // drawing inside it: the moment it shows on the screen, painted.
    void WaitForFirstWindowShown(Clock::time_point giveUp)
    {
        std::optional<xcb_window_t> mapped;
        xcb_rectangle_t place{};
        for (;;) {
            const XcbEvent event = Next(giveUp, "a window to show");
            const std::uint8_t type = event->response_type & 0x7f;
            if (type == XCB_MAP_NOTIFY && !mapped) {
                const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event.get());
                if (map->event == m_root && !map->override_redirect) {
                    mapped = map->window;
                    place = Geometry(map->window);
                }
            } else if (type == m_damageNotify && mapped) {
                const auto* damage = reinterpret_cast<xcb_damage_notify_event_t*>(event.get());
                if (Overlap(damage->area, place))
                    return;
            }
        }
    }

    void WaitForButtonRelease(Clock::time_point giveUp)
    {
        for (;;) {
            const XcbEvent event = Next(giveUp, "the click");
            const auto* generic = reinterpret_cast<xcb_ge_generic_event_t*>(event.get());
            if ((event->response_type & 0x7f) == XCB_GE_GENERIC && generic->extension == m_inputOpcode
                && generic->event_type == XCB_INPUT_RAW_BUTTON_RELEASE)
                return;
        }
    }

private:
    XcbEvent Next(Clock::time_point giveUp, const char* what)
    {
        for (;;) {
            if (XcbEvent event{xcb_poll_for_event(m_connection.get())})
                return event;
            if (xcb_connection_has_error(m_connection.get()))
                throw std::runtime_error("lost the display");
            WaitReadable(xcb_get_file_descriptor(m_connection.get()), giveUp, what);
        }
    }

    xcb_rectangle_t Geometry(xcb_window_t window)
    {
        std::unique_ptr<xcb_get_geometry_reply_t, XcbFree> geometry(
            xcb_get_geometry_reply(m_connection.get(), xcb_get_geometry(m_connection.get(), window), nullptr));
        if (!geometry)
            return {};
        return {geometry->x, geometry->y, geometry->width, geometry->height};
    }

    static bool Overlap(const xcb_rectangle_t& a, const xcb_rectangle_t& b)
    {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    }

    XcbConnection m_connection;
    xcb_window_t m_root = XCB_WINDOW_NONE;
    std::uint8_t m_damageNotify = 0;
    std::uint8_t m_inputOpcode = 0;
};

double Shown(char** program)
{
    ScreenWatch screen;
    const auto start = Clock::now();
    const pid_t pid = Spawn(program);
    try {
        screen.WaitForFirstWindowShown(start + GiveUpAfter);
    } catch (...) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        throw;
    }
    const double ms = MsSince(start);
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    return ms;
}

// Whether the file holds a whole JPEG: it ends with the end-of-image marker.
bool WholeJpeg(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in || in.tellg() < 4)
        return false;
    in.seekg(-2, std::ios::end);
    std::array<char, 2> tail{};
    in.read(tail.data(), 2);
    return static_cast<unsigned char>(tail[0]) == 0xff && static_cast<unsigned char>(tail[1]) == 0xd9;
}

double Filed(const std::filesystem::path& file, char** click)
{
    const FileDescriptor watch(inotify_init1(IN_CLOEXEC | IN_NONBLOCK));
    if (watch.Get() < 0
        || inotify_add_watch(watch.Get(), file.parent_path().c_str(), IN_MOVED_TO | IN_CREATE | IN_CLOSE_WRITE) < 0)
        throw std::runtime_error("cannot watch " + file.parent_path().string());
    if (std::filesystem::exists(file))
        throw std::runtime_error(file.string() + " is there before the click");
    ScreenWatch screen;
    const pid_t clicker = Spawn(click);
    // The command may linger after its click; the road starts at the release.
    screen.WaitForButtonRelease(Clock::now() + GiveUpAfter);
    const auto clicked = Clock::now();
    const auto giveUp = clicked + GiveUpAfter;
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        // A file that arrives by a copy is complete only once it is closed.
        if (WholeJpeg(file))
            break;
        WaitReadable(watch.Get(), giveUp, file.string().c_str());
        while (read(watch.Get(), buffer, sizeof buffer) > 0) {
        }
    }
    const double ms = MsSince(clicked);
    WaitForSuccess(clicker, click[0]);
    return ms;
}

}

int main(int argc, char** argv)
{
    try {
        const std::string mode = argc > 2 ? argv[1] : "";
        double ms = 0;
        if (mode == "run")
            ms = Run(argv + 2);
        else if (mode == "shown")
            ms = Shown(argv + 2);
        else if (mode == "filed" && argc > 3)
            ms = Filed(argv[2], argv + 3);
        else
            throw std::runtime_error("usage: stopwatch run|shown COMMAND... or stopwatch filed FILE COMMAND...");
        std::printf("%.1f\n", ms);
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "stopwatch: %s\n", error.what());
        return 1;
    }
}

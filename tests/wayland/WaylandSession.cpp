/*
 * Starts a headless Wayland session for a test and lets the test act in it. The constructor takes
 * the machine-wide portal lock when a portal is wanted, makes a temporary folder and calls Launch.
 * Launch writes the configuration, hands the folder to the session's user, then starts the bus,
 * sway and optionally pipewire, the wlr backend and the portal, in that order, waiting in
 * WaitUntil for each to show it is ready. Every program passes through AsUser, so Start, Run and
 * Keep all share m_environment once Launch has filled it. Only the first failure is kept in
 * m_problem, and the destructor signals the kept processes newest first, then removes the folder.
 */
#include "tests/wayland/WaylandSession.h"

#include "tests/commands/PrivateSessionBus.h"
#include "tests/support/TempFolder.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// Bounds each wait during start-up in WaitUntil, and the wait for the X11 display's answer.
constexpr auto StartPatience = 15s;
// How long a process may take to end after SIGTERM before the next one is signalled.
constexpr auto StopPatience = 3s;
constexpr const char* SessionUser = "nobody";
constexpr const char* PortalBackendName = "org.freedesktop.impl.portal.desktop.wlr";
constexpr const char* PortalName = "org.freedesktop.portal.Desktop";
constexpr const char* Output = "HEADLESS-1";
constexpr const char* PortalProgram = "/usr/libexec/xdg-desktop-portal";
// Beside the one file that the portal's wlr backend writes every screenshot to.
constexpr const char* PortalTurnFile = "/tmp/ph-wayland-portal.lock";

// Gives "#" and six lowercase hex digits, so 0x336699 becomes "#336699"; the buffer holds exactly
// those seven characters and the terminator.
std::string Hex(std::uint32_t colour)
{
    char text[8];
    std::snprintf(text, sizeof text, "#%06x", colour);
    return text;
}

// The sanitizers' settings of the test, with the leak suppressions copied
// to where the session's user can read them.
std::map<std::string, std::string> SanitizerSettings(const fs::path& folder)
{
    std::map<std::string, std::string> settings;
    for (const char* name : { "ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS" }) {
        if (const char* value = std::getenv(name))
            settings[name] = value;
    }
    // This creates an empty LSAN_OPTIONS when the test has none, so the returned map always has
    // that key.
    std::string& leaks = settings["LSAN_OPTIONS"];
    const std::string key = "suppressions=";
    if (const auto at = leaks.find(key); at != std::string::npos) {
        const auto end = leaks.find(':', at);
        // The path runs from after "suppressions=" to the next colon or the end, so
        // "a=1:suppressions=/x/l.supp:b=2" yields "/x/l.supp".
        const fs::path file = leaks.substr(at + key.size(), end == std::string::npos ? std::string::npos : end - at - key.size());
        const fs::path copy = folder / "lsan.supp";
        std::error_code error;
        // A failed copy is ignored through error, and the setting below still names the copy.
        fs::copy_file(file, copy, fs::copy_options::overwrite_existing, error);
        // Only the old path's characters are replaced, so the options around it stay as they were.
        leaks.replace(at + key.size(), file.string().size(), copy.string());
    }
    return settings;
}

} // namespace

WaylandSession::WaylandSession(Portal portal, X11 x11)
{
    if (portal != Portal::None) {
        // O_CLOEXEC keeps the lock's descriptor out of the session's children; LOCK_EX blocks
        // until no other session holds the lock, which flock releases when this descriptor closes.
        m_portalTurn = UniqueFd(open(PortalTurnFile, O_RDWR | O_CREAT | O_CLOEXEC, 0666));
        if (!m_portalTurn || flock(m_portalTurn.Get(), LOCK_EX) != 0) {
            Fail(std::string("cannot take the portal's turn at ") + PortalTurnFile);
            return;
        }
    }
    std::string pattern = (fs::temp_directory_path() / "ph-wayland-XXXXXX").string();
    // mkdtemp rewrites the trailing XXXXXX in place, so pattern then names the new folder.
    if (!mkdtemp(pattern.data())) {
        Fail("cannot make the session's folder");
        return;
    }
    m_folder = pattern;
    // Only under root does the session run as SessionUser; any other user runs it as itself.
    m_asNobody = geteuid() == 0;
    Launch(portal, x11);
}

WaylandSession::~WaylandSession()
{
    // The portal first and the bus last, so that none of them sees another
    // go before it is told to end.
    for (auto kept = m_processes.rbegin(); kept != m_processes.rend(); ++kept) {
        if (kept->process->Running()) {
            kill(kept->process->Pid(), SIGTERM);
            kept->process->Wait(StopPatience);
        }
    }
    // The ChildProcess objects are destroyed only after every one has been signalled and waited
    // for.
    m_processes.clear();
    if (!m_folder.empty()) {
        std::error_code error;
        fs::remove_all(m_folder, error);
    }
}

bool WaylandSession::Fail(const std::string& problem)
{
    // Later steps often fail because of an earlier one, so only the first cause is kept; returning
    // false lets callers return this directly.
    if (m_problem.empty())
        m_problem = problem;
    return false;
}

void WaylandSession::Launch(Portal portal, X11 x11)
{
    const fs::path run = m_folder / "run";
    fs::create_directories(Home());
    fs::create_directories(run);
    // The runtime folder is owner-only, as XDG_RUNTIME_DIR requires.
    fs::permissions(run, fs::perms::owner_all);
    // insert adds no name that is already present, so a sanitizer setting of the same name would
    // win.
    m_environment = SanitizerSettings(m_folder);
    m_environment.insert({
        { "HOME", Home().string() },
        { "XDG_CONFIG_HOME", (Home() / ".config").string() },
        { "XDG_RUNTIME_DIR", run.string() },
        { "PATH", "/usr/bin:/bin" },
        { "LANG", "C.UTF-8" },
        { "DBUS_SESSION_BUS_ADDRESS", "unix:path=" + (run / "bus").string() },
        { "XDG_SESSION_TYPE", "wayland" },
        { "XDG_CURRENT_DESKTOP", "sway" },
        { "WLR_BACKENDS", "headless" },
        { "WLR_RENDERER", "pixman" },
        { "WLR_LIBINPUT_NO_DEVICES", "1" },
        { "XDG_DESKTOP_PORTAL_DIR", (m_folder / "portals").string() },
    });
    // The configuration is written before GiveToUser so that the session's user owns these files
    // too.
    WriteConfiguration(portal, x11);
    if (m_asNobody && !getpwnam(SessionUser)) {
        Fail(std::string("there is no user ") + SessionUser + " to run the session as");
        return;
    }
    GiveToUser(m_folder);

    Keep({ "dbus-daemon", "--nofork", "--config-file=" + (m_folder / "bus.conf").string() });
    // The bus is ready once its socket file exists.
    if (!WaitUntil("the session bus", [&] { return fs::exists(run / "bus"); }))
        return;
    Keep({ "sway", "--config", (m_folder / "sway.conf").string() });
    std::string display;
    // sway names its socket "wayland-" and a number; the first such socket found is taken.
    const bool compositorUp = WaitUntil("sway's Wayland socket", [&] {
        for (const auto& entry : fs::directory_iterator(run)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("wayland-", 0) == 0 && entry.is_socket()) {
                display = name;
                return true;
            }
        }
        return false;
    });
    if (!compositorUp)
        return;
    // Set only now, so dbus-daemon and sway were started without it, while Screen and later
    // programs get it.
    m_environment["WAYLAND_DISPLAY"] = display;
    // swaybg paints the background a moment after sway starts.
    if (!WaitUntil("the output's background", [&] {
            const QImage screen = Screen();
            // pixel includes the alpha byte, so the background is compared as fully opaque.
            return !screen.isNull() && screen.pixel(Width / 2, Height / 2) == (0xff000000u | Background);
        }))
        return;

    if (portal == Portal::None)
        return;
    // The wlr backend quits unless pipewire runs, and the portal looks its
    // backends up when it starts.
    Keep({ "pipewire" });
    if (!WaitUntil("pipewire", [&] { return fs::exists(run / "pipewire-0"); }))
        return;
    Keep({ "/usr/libexec/xdg-desktop-portal-wlr" });
    if (!WaitUntil(PortalBackendName, [&] { return OnBus(PortalBackendName); }))
        return;
    Keep({ PortalProgram });
    // The result is not needed here, since WaitUntil has already recorded any failure in
    // m_problem.
    WaitUntil(PortalName, [&] { return OnBus(PortalName); });
}

void WaylandSession::WriteConfiguration(Portal portal, X11 x11) const
{
    // Each temporary ofstream is flushed and closed at the end of its statement, before any
    // program reads the file.
    std::ofstream(m_folder / "bus.conf") << PrivateSessionBusConfiguration(m_folder / "run" / "bus");
    std::ofstream(m_folder / "sway.conf") << "output " << Output << " mode " << Width << "x" << Height << " bg "
                                          << Hex(Background) << " solid_color\n"
                                          << "xwayland " << (x11 == X11::Xwayland ? "force" : "disable") << '\n';

    // The portal of this release offers Screenshot only when some backend
    // also offers Access; the wlr backend is never asked for it.
    const char* interfaces = portal == Portal::WithoutScreenshot
        ? "org.freedesktop.impl.portal.ScreenCast;"
        : "org.freedesktop.impl.portal.Screenshot;org.freedesktop.impl.portal.ScreenCast;org.freedesktop.impl.portal.Access;";
    fs::create_directories(m_folder / "portals");
    // XDG_DESKTOP_PORTAL_DIR points the portal at this folder alone, and UseIn matches
    // XDG_CURRENT_DESKTOP.
    std::ofstream(m_folder / "portals" / "wlr.portal") << "[portal]\n"
                                                          "DBusName="
                                                       << PortalBackendName << "\nInterfaces=" << interfaces << "\nUseIn=sway;\n";
}

fs::path WaylandSession::MakeFolder(const fs::path& path) const
{
    fs::create_directories(path);
    GiveToUser(path);
    return path;
}

void WaylandSession::GiveToUser(const fs::path& path) const
{
    // A session that runs as the test's own user already owns everything.
    if (!m_asNobody)
        return;
    const passwd* user = getpwnam(SessionUser);
    if (!user)
        return;
    // lchown changes a link itself rather than its target.
    lchown(path.c_str(), user->pw_uid, user->pw_gid);
    // symlink_status keeps a link to a folder from being descended into.
    if (fs::is_directory(fs::symlink_status(path))) {
        for (const auto& entry : fs::recursive_directory_iterator(path))
            lchown(entry.path().c_str(), user->pw_uid, user->pw_gid);
    }
}

fs::path WaylandSession::Install(const fs::path& source) const
{
    // Copies keep the source's file name, so a second Install of the same name overwrites the
    // first.
    const fs::path copy = m_folder / "programs" / source.filename();
    fs::create_directories(copy.parent_path());
    fs::copy(source, copy, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    // The whole programs folder is handed over again, covering the new copy and its contents.
    GiveToUser(m_folder / "programs");
    return copy;
}

std::vector<std::string> WaylandSession::AsUser(const std::vector<std::string>& command,
    const std::map<std::string, std::string>& variables) const
{
    // setpriv ends the program with the test, should the test die first.
    std::vector<std::string> argv { "setpriv", "--pdeathsig", "KILL" };
    if (m_asNobody) {
        const passwd* user = getpwnam(SessionUser);
        // Switches both real and effective ids and drops supplementary groups, so the program
        // keeps none of root's.
        argv.insert(argv.end(), { "--reuid=" + std::to_string(user->pw_uid), "--regid=" + std::to_string(user->pw_gid), "--clear-groups" });
    }
    // env -i drops the test's own environment, so the program sees only the variables listed next.
    argv.insert(argv.end(), { "--", "env", "-i" });
    std::map<std::string, std::string> environment = m_environment;
    // The caller's variables replace session values of the same name, such as SWAYSOCK for
    // swaymsg.
    for (const auto& [name, value] : variables)
        environment[name] = value;
    for (const auto& [name, value] : environment)
        argv.push_back(name + "=" + value);
    argv.insert(argv.end(), command.begin(), command.end());
    return argv;
}

std::unique_ptr<ChildProcess> WaylandSession::Start(const std::vector<std::string>& command,
    const std::map<std::string, std::string>& variables) const
{
    const std::vector<std::string> argv = AsUser(command, variables);
    return std::make_unique<ChildProcess>(argv.front(), std::vector<std::string>(argv.begin() + 1, argv.end()));
}

Finished WaylandSession::Run(const std::vector<std::string>& command, const std::map<std::string, std::string>& variables) const
{
    const std::unique_ptr<ChildProcess> process = Start(command, variables);
    // A process with no exit status, such as one ended by a signal, is reported with status -1.
    const std::optional<int> status = process->Wait();
    return { status.value_or(-1), process->Output(), process->Errors() };
}

void WaylandSession::Keep(const std::vector<std::string>& command)
{
    // The command's first word names the process in messages and is what EndPortal matches.
    m_processes.push_back({ command.front(), Start(command) });
}

bool WaylandSession::WaitUntil(const std::string& what, const std::function<bool()>& ready)
{
    const auto deadline = std::chrono::steady_clock::now() + StartPatience;
    while (std::chrono::steady_clock::now() < deadline) {
        if (ready())
            return true;
        // Any kept process that ends aborts the wait, even one unrelated to what is awaited.
        for (const auto& kept : m_processes) {
            if (!kept.process->Running())
                return Fail(kept.name + " ended while waiting for " + what + ": " + kept.process->Errors());
        }
        std::this_thread::sleep_for(20ms);
    }
    // On timeout, every kept process's errors are gathered to explain what held things up.
    std::ostringstream errors;
    for (const auto& kept : m_processes)
        errors << kept.name << ": " << kept.process->Errors();
    return Fail(what + " did not come up: " + errors.str());
}

bool WaylandSession::OnBus(const std::string& name) const
{
    const Finished reply = Run({ "dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
        "org.freedesktop.DBus.NameHasOwner", "string:" + name });
    // Reads dbus-send's printed reply rather than parsing a message.
    return reply.output.find("boolean true") != std::string::npos;
}

QImage WaylandSession::Screen() const
{
    const fs::path file = m_folder / "screen.png";
    std::error_code error;
    // The old shot is removed so the image loaded below is the new one, or a null image.
    fs::remove(file, error);
    if (Run({ "grim", file.string() }).status != 0)
        return {};
    return QImage(QString::fromStdString(file.string()));
}

void WaylandSession::EndPortal()
{
    for (const auto& kept : m_processes) {
        // Matched by program path, so the wlr backend and pipewire keep running.
        if (kept.name == PortalProgram && kept.process->Running()) {
            kill(kept.process->Pid(), SIGTERM);
            kept.process->Wait(StopPatience);
        }
    }
}

Finished WaylandSession::Swaymsg(const std::vector<std::string>& arguments) const
{
    std::string socket;
    // If several IPC sockets exist, the last one listed is used.
    for (const auto& entry : fs::directory_iterator(m_folder / "run")) {
        if (entry.path().filename().string().rfind("sway-ipc.", 0) == 0)
            socket = entry.path().string();
    }
    if (socket.empty())
        return { -1, "", "sway offers no IPC socket" };
    std::vector<std::string> command { "swaymsg" };
    command.insert(command.end(), arguments.begin(), arguments.end());
    return Run(command, { { "SWAYSOCK", socket } });
}

namespace {

// The windows among a node of sway's tree and its descendants, tiled or
// floating. A window is a container with a title; a container that only
// splits the space has none.
void CollectWindows(const QJsonObject& node, std::vector<WaylandSession::ManagedWindow>& windows)
{
    const QString type = node["type"].toString();
    if ((type == "con" || type == "floating_con") && node["name"].isString()) {
        const QJsonObject outer = node["rect"].toObject();
        const QJsonObject inner = node["window_rect"].toObject();
        // rect places the container on the output and window_rect is relative to it, so rect x=10
        // with window_rect x=2, width 300 gives x=12, width 300.
        windows.push_back({ node["name"].toString().toStdString(), node["focused"].toBool(), type == "floating_con",
            QRect(outer["x"].toInt() + inner["x"].toInt(), outer["y"].toInt() + inner["y"].toInt(), inner["width"].toInt(),
                inner["height"].toInt()) });
    }
    // Both tiled and floating children are searched at every level.
    for (const char* children : { "nodes", "floating_nodes" }) {
        for (const QJsonValue child : node[children].toArray())
            CollectWindows(child.toObject(), windows);
    }
}

} // namespace

std::vector<WaylandSession::ManagedWindow> WaylandSession::Windows() const
{
    const std::string tree = Swaymsg({ "-t", "get_tree" }).output;
    std::vector<ManagedWindow> windows;
    // Output that is not a JSON object gives an empty object and so no windows.
    CollectWindows(QJsonDocument::fromJson(QByteArray::fromStdString(tree)).object(), windows);
    return windows;
}

Finished WaylandSession::SwayCommand(const std::string& command) const
{
    return Swaymsg({ command });
}

bool WaylandSession::ShowsPicker() const
{
    const QImage screen = Screen();
    if (screen.isNull())
        return false;
    for (const QPoint corner : { QPoint(0, 0), QPoint(Width - 1, 0), QPoint(0, Height - 1), QPoint(Width - 1, Height - 1) }) {
        // The alpha byte is masked off before comparing with the 0x00RRGGBB background.
        if ((screen.pixel(corner) & 0xffffff) == Background)
            return false;
    }
    return true;
}

std::string WaylandSession::X11Display() const
{
    // Only sway's own children learn the display it gave Xwayland.
    const fs::path answer = m_folder / "x11-display";
    // The command runs as sway's own child, so printenv sees the DISPLAY that sway set.
    if (Swaymsg({ "exec", "printenv DISPLAY > " + answer.string() }).status != 0)
        return {};
    const auto deadline = std::chrono::steady_clock::now() + StartPatience;
    std::string display;
    // Polls until the file has content or the deadline passes.
    while (display.empty() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(20ms);
        display = ReadFile(answer);
    }
    // Keeps only the first line, dropping printenv's newline; empty when nothing arrived.
    return display.substr(0, display.find('\n'));
}

int PixelsNotOfColour(const QImage& picture, std::uint32_t colour)
{
    int count = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            count += (picture.pixel(x, y) & 0xffffff) != colour;
    }
    return count;
}

bool Eventually(const std::function<bool()>& condition)
{
    // A fixed bound of 20 seconds, checked every 50 ms, independent of StartPatience.
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (std::chrono::steady_clock::now() < deadline) {
        if (condition())
            return true;
        std::this_thread::sleep_for(50ms);
    }
    return false;
}

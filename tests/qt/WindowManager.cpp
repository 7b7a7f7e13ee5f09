#include "tests/qt/WindowManager.h"

#include <signal.h>

#include <algorithm>
#include <thread>

namespace {

// i3 with a face that is installed, its socket in the test's own folder and
// its own rules for which windows float.
std::string I3Configuration(const std::filesystem::path& socket)
{
    return "# i3 config file (v4)\n"
           "font pango:DejaVu Sans 10\n"
           "ipc-socket " + socket.string() + "\n";
}

}

WindowManager::WindowManager(X11Session& x11, Kind kind)
    : m_x11(x11), m_rootProperties(x11.RootProperties())
{
    // Its output is of no use to the test, and a full pipe would stop it.
    std::vector<std::string> argv = {"sh", "-c", "exec \"$0\" \"$@\" >/dev/null"};
    for (const std::string& arg : CommandLine(kind))
        argv.push_back(arg);
    m_process = std::make_unique<ChildProcess>(argv);
}

WindowManager::~WindowManager()
{
    kill(m_process->Pid(), SIGTERM);
    m_process->WaitForExit();
    for (xcb_atom_t property : m_x11.RootProperties()) {
        if (std::find(m_rootProperties.begin(), m_rootProperties.end(), property) == m_rootProperties.end())
            m_x11.DeleteRootProperty(property);
    }
}

std::vector<std::string> WindowManager::CommandLine(Kind kind)
{
    switch (kind) {
    case Kind::Openbox:
        return {"openbox", "--sm-disable"};
    case Kind::I3:
        WriteFile(m_folder / "i3.conf", I3Configuration(m_folder / "i3.sock"));
        return {"i3", "-c", (m_folder / "i3.conf").string()};
    case Kind::Icewm:
        // Without the task bar, which would take a row of the screen.
        WriteFile(m_folder / "preferences", "ShowTaskBar=0\n");
        return {"icewm", "-c", (m_folder / "preferences").string()};
    }
    return {};
}

std::string WindowManager::Name(Kind kind)
{
    switch (kind) {
    case Kind::Openbox:
        return "openbox";
    case Kind::I3:
        return "i3";
    case Kind::Icewm:
        return "icewm";
    }
    return {};
}

bool WindowManager::Managing(std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (m_x11.WindowManagerCheck() == XCB_WINDOW_NONE) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

CommandResult WindowManager::I3Command(const std::string& command)
{
    return RunCommand({"i3-msg", "-s", (m_folder / "i3.sock").string(), command});
}

std::string WindowManagerName(const testing::TestParamInfo<WindowManager::Kind>& kind)
{
    return WindowManager::Name(kind.param);
}

void PrintTo(WindowManager::Kind kind, std::ostream* out)
{
    *out << WindowManager::Name(kind);
}

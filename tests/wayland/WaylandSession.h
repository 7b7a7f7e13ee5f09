#pragma once

#include "platform/files/UniqueFd.h"
#include "tests/commands/ChildProcess.h"

#include <QImage>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// A headless Wayland session that a test starts for itself from the
// system's packages: a private session bus, the sway compositor on one
// headless output of a known size and colour with no input devices, and,
// unless asked otherwise, pipewire and the desktop portal with its wlr
// backend. sway refuses to run as root, so under root the session and all
// that runs in it belong to the unprivileged user "nobody". The session
// lives in a temporary folder of its own, which holds its home and runtime
// folders and copies of the programs under test, so that its user can reach
// them wherever the build lies. Each process is ended by its pid when the
// session ends.
//
// The wlr backend writes every screenshot to one fixed file in /tmp, so the
// sessions with a portal take turns, across every test run on the machine:
// each holds a lock on a file beside it for as long as it lives.
class WaylandSession {
public:
    enum class Portal {
        WithScreenshot,
        // A portal whose only backend offers no Screenshot interface.
        WithoutScreenshot,
        None,
    };

    static constexpr int Width = 640;
    static constexpr int Height = 480;
    static constexpr std::uint32_t Background = 0x336699;

    enum class X11 {
        None,
        // Xwayland, for programs of the X11 protocol.
        Xwayland,
    };

    explicit WaylandSession(Portal portal = Portal::WithScreenshot, X11 x11 = X11::None);
    ~WaylandSession();
    WaylandSession(const WaylandSession&) = delete;
    WaylandSession& operator=(const WaylandSession&) = delete;

    // Empty once the session is up; otherwise what failed.
    const std::string& Problem() const { return m_problem; }

    // The home folder of the session's user.
    std::filesystem::path Home() const { return m_folder / "home"; }
    // Makes a folder in the session that its user owns.
    std::filesystem::path MakeFolder(const std::filesystem::path& path) const;
    // Hands a file or a folder, with all in it, to the session's user.
    void GiveToUser(const std::filesystem::path& path) const;
    // Copies a program file or folder into the session; gives the copy.
    std::filesystem::path Install(const std::filesystem::path& source) const;

    // Starts a program in the session as its user, with the session's
    // environment and those variables over it.
    std::unique_ptr<ChildProcess> Start(const std::vector<std::string>& command,
        const std::map<std::string, std::string>& variables = {}) const;
    Finished Run(const std::vector<std::string>& command, const std::map<std::string, std::string>& variables = {}) const;

    // Ends the desktop portal, as when it crashes, leaving its backend.
    void EndPortal();

    // The output as the compositor shows it now.
    QImage Screen() const;

    // The X11 display that Xwayland offers in the session, as the
    // compositor tells its own clients; empty when it offers none.
    std::string X11Display() const;

    // The windows that the compositor manages, shown or not.
    struct ManagedWindow {
        std::string title;
        bool focused = false;
        // Floating above the tiles, rather than tiled.
        bool floating = false;
        // Where the window's own surface stands on the output, within the
        // border and title bar that the compositor draws around it.
        QRect place;
    };
    std::vector<ManagedWindow> Windows() const;

    // Gives sway a command, as its user would with swaymsg (such as
    // "[title=\"^Name$\"] resize set 400 300"); what sway answered.
    Finished SwayCommand(const std::string& command) const;

    // Whether the desktop's picker lies over the whole output, as it does
    // while it waits for the user to drag out a section: none of the
    // output's corners shows the background's own colour.
    bool ShowsPicker() const;

private:
    void Launch(Portal portal, X11 x11);
    bool Fail(const std::string& problem);
    // Starts a process that the session keeps until it ends.
    void Keep(const std::vector<std::string>& command);
    bool WaitUntil(const std::string& what, const std::function<bool()>& ready);
    bool OnBus(const std::string& name) const;
    // Runs swaymsg on the compositor's IPC socket.
    Finished Swaymsg(const std::vector<std::string>& arguments) const;
    std::vector<std::string> AsUser(const std::vector<std::string>& command,
        const std::map<std::string, std::string>& variables) const;
    void WriteConfiguration(Portal portal, X11 x11) const;

    UniqueFd m_portalTurn;
    std::filesystem::path m_folder;
    std::map<std::string, std::string> m_environment;
    bool m_asNobody = false;
    struct Kept {
        std::string name;
        std::unique_ptr<ChildProcess> process;
    };
    std::vector<Kept> m_processes;
    std::string m_problem;
};

// How many pixels of the picture are not of that colour (0x00RRGGBB).
int PixelsNotOfColour(const QImage& picture, std::uint32_t colour);

// Waits, within a generous bound, until the test sees that the condition
// holds.
bool Eventually(const std::function<bool()>& condition);

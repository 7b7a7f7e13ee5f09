#include "tests/system/SystemDisplayTest.h"

#include <signal.h>

// What the program asks of the session bus while it starts, on a bus of the
// test's own that a monitor watches: its menu bars stay in its windows, so
// it asks after no global menu, which would hold up the start.

namespace {

// A session bus of the test's own, ended by its pid.
class PrivateSessionBus {
public:
    explicit PrivateSessionBus(const std::filesystem::path& socket)
        : m_address("unix:path=" + socket.string()),
          m_daemon(std::vector<std::string>{"dbus-daemon", "--session", "--nofork", "--address=" + m_address})
    {
        for (int tries = 0; tries < 500 && !std::filesystem::exists(socket); ++tries)
            std::this_thread::sleep_for(20ms);
    }

    ~PrivateSessionBus()
    {
        kill(m_daemon.Pid(), SIGTERM);
        m_daemon.WaitForExit();
    }

    const std::string& Address() const { return m_address; }

private:
    std::string m_address;
    ChildProcess m_daemon;
};

}

class StartupBusDisplayTest : public SystemDisplayTest {
protected:
    void TearDown() override
    {
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
        SystemDisplayTest::TearDown();
    }
};

TEST_F(StartupBusDisplayTest, TheStartAsksTheSessionBusAfterNoGlobalMenu)
{
    const PrivateSessionBus bus(Home() / "bus");
    ChildProcess monitor({"dbus-monitor", "--address", bus.Address()});
    // The monitor tells first of the name that the bus gave it.
    ASSERT_TRUE(monitor.ReadLine(20s).has_value()) << "the monitor watches the bus";
    setenv("DBUS_SESSION_BUS_ADDRESS", bus.Address().c_str(), 1);
    StoreSettings("screen", Desktop().string() + "/", "JPG", "");
    Start(PH_PROGRAM);
    Keys("ctrl+q");
    ASSERT_EQ(process->WaitForExit(), 0);

    kill(monitor.Pid(), SIGTERM);
    std::string messages;
    while (const auto line = monitor.ReadLine(5s))
        messages += *line + "\n";
    EXPECT_NE(messages.find("member=Hello"), std::string::npos) << "the program talked to the bus:\n" << messages;
    EXPECT_EQ(messages.find("com.canonical.AppMenu.Registrar"), std::string::npos)
        << "the program asked after a global menu:\n" << messages;
}

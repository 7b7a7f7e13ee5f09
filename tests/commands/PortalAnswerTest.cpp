#include "platform/commands/screencapture/PngEncoder.h"
#include "tests/commands/ChildProcess.h"
#include "tests/commands/Commands.h"
#include "tests/commands/PrivateSessionBus.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The capture tool in a Wayland session whose desktop portal, a stand-in on
// a private session bus, answers with a file that is no plain file. Nothing
// that the portal hands over may keep the tool waiting: a tool that still
// runs when the patience is over is ended and the case fails.

namespace {

constexpr auto StartPatience = 15s;
constexpr auto ToolPatience = 30s;

class ScreencaptureWithAStandInPortal : public testing::Test {
protected:
    void SetUp() override
    {
        m_bus = std::make_unique<PrivateSessionBus>(m_folder.Path());
        ASSERT_EQ(m_bus->Problem(), "");
        m_portal = std::make_unique<ChildProcess>(PH_STAND_IN_PORTAL, std::vector<std::string> { AnswerFile().string() }, Session());
        const auto deadline = std::chrono::steady_clock::now() + StartPatience;
        while (m_portal->Output() != "ready\n") {
            ASSERT_TRUE(m_portal->Running()) << "the stand-in portal ended: " << m_portal->Errors();
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the stand-in portal did not come up";
            std::this_thread::sleep_for(20ms);
        }
        m_desktop = m_folder / "Desktop";
        fs::create_directories(m_desktop);
    }

    const TempFolder& Folder() const { return m_folder; }
    fs::path Output() const { return m_desktop / "screen1.png"; }

    // Asks the stand-in portal for the entire screen, which it answers with
    // a file: URI of that path; gives how the tool ended (nothing when it
    // had to be ended) and what it said.
    std::pair<std::optional<int>, std::string> CaptureAnsweredWith(const fs::path& path) const
    {
        WriteFile(AnswerFile(), "file://" + path.string());
        ChildProcess tool(CommandPath("screencapture"), { "-S", Output().string() }, Session());
        const std::optional<int> status = tool.Wait(ToolPatience);
        return { status, tool.Errors() };
    }

private:
    fs::path AnswerFile() const { return m_folder / "answer"; }
    ChildProcess::Environment Session() const
    {
        return { .set = { { "DBUS_SESSION_BUS_ADDRESS", m_bus->Address() }, { "XDG_SESSION_TYPE", "wayland" } },
            .unset = { "WAYLAND_DISPLAY" } };
    }

    TempFolder m_folder;
    std::unique_ptr<PrivateSessionBus> m_bus;
    std::unique_ptr<ChildProcess> m_portal;
    fs::path m_desktop;
};

std::string SmallPng()
{
    const std::vector<std::uint32_t> pixels(5 * 3, 0x996633);
    const std::vector<std::uint8_t> png = PngEncoder().Encode({ pixels.data(), 5, 3, 5 });
    return std::string(png.begin(), png.end());
}

} // namespace

TEST_F(ScreencaptureWithAStandInPortal, WhatIsNoPlainFileIsRefusedAtOnceAndNothingWritten)
{
    const fs::path fifo = Folder() / "fifo.png";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const fs::path folder = Folder() / "folder.png";
    fs::create_directory(folder);
    const fs::path linkToFifo = Folder() / "link-to-fifo.png";
    fs::create_symlink(fifo, linkToFifo);

    for (const fs::path& answer : { fifo, fs::path("/dev/null"), folder, linkToFifo }) {
        SCOPED_TRACE(answer.string());
        const auto [status, errors] = CaptureAnsweredWith(answer);
        EXPECT_EQ(status, 1) << "the tool had to be ended: it waited on the portal's file";
        EXPECT_EQ(errors, "screencapture: cannot read the desktop portal's picture " + answer.string() + ": it is not a plain file\n");
        EXPECT_FALSE(fs::exists(Output()));
    }
}

TEST_F(ScreencaptureWithAStandInPortal, ALinkToAPlainFileIsFollowed)
{
    const fs::path picture = Folder() / "picture.png";
    WriteFile(picture, SmallPng());
    const fs::path link = Folder() / "link.png";
    fs::create_symlink(picture, link);

    const auto [status, errors] = CaptureAnsweredWith(link);
    EXPECT_EQ(status, 0) << errors;
    EXPECT_EQ(errors, "");
    EXPECT_EQ(ReadFile(Output()), SmallPng());
}

#pragma once

#include "tests/support/PrefsFile.h"
#include "tests/support/RecordingShellRunner.h"
#include "tests/support/SystemTest.h"
#include "tests/support/TempFolder.h"

#include "capture/Window1.h"
#include "platform/headless/UserActions.h"

#include <QImage>

#include <filesystem>
#include <memory>

// A test of the capture pipeline: the program started with its start values,
// the shell's commands recorded and run by a stand-in capture tool that
// writes the fixture picture (or what the test gives it) to the Desktop.
class CaptureTest : public SystemTest {
protected:
    void SetUp() override
    {
        SystemTest::SetUp();
        unsetenv("PH_TEST_CAPTURE");
        WritePrefs("screen\n" + Home().string() + "/Desktop/\nJPG\ntrue\nfalse\n\ntrue\n");
        m_shell = std::make_unique<InstalledRecordingShell>();
        StartApplication();
        window = Window1();
        m_shell->BeforeRun([this](const std::string&) { visibleWhileCommandRan.push_back(window->Visible()); });
    }

    void TearDown() override
    {
        m_shell.reset();
        unsetenv("PH_TEST_CAPTURE");
        SystemTest::TearDown();
    }

    static std::filesystem::path Home() { return std::getenv("HOME"); }
    static std::filesystem::path Desktop() { return Home() / "Desktop"; }

    // Makes a destination folder and sets it.
    std::filesystem::path UseDestination(const std::string& name = "filed")
    {
        const auto folder = Home() / name;
        std::filesystem::create_directories(folder);
        App()->destFolder = folder.string() + "/";
        return folder;
    }

    // The next capture writes this picture; nothing when the path is "none".
    static void CaptureWillWrite(const std::string& path) { setenv("PH_TEST_CAPTURE", path.c_str(), 1); }

    void Click(std::initializer_list<const char*> controls)
    {
        for (const char* control : controls)
            user::Click(window, control);
    }

    const std::vector<std::string>& Commands() const { return m_shell->CommandLines(); }

    // What a file holds, told by its first bytes.
    static std::string FormatOfFile(const std::filesystem::path& path)
    {
        const std::string bytes = ReadFile(path);
        if (bytes.rfind("\x89PNG", 0) == 0)
            return "PNG";
        if (bytes.rfind("\xFF\xD8\xFF", 0) == 0)
            return "JPEG";
        // A picture file: a 512-byte header, the size and frame, then the
        // version 2 opcode.
        if (bytes.size() > 526 && bytes.compare(522, 4, std::string("\x00\x11\x02\xFF", 4)) == 0)
            return "PICT";
        return bytes.empty() ? "missing" : "other";
    }

    // A picture too wide for the PICT and JPEG writers.
    static std::string TooWidePicture()
    {
        const auto path = (Home() / "too-wide.png").string();
        QImage image(70000, 1, QImage::Format_RGB32);
        image.fill(Qt::red);
        image.save(QString::fromStdString(path), "PNG");
        return path;
    }

    Ref<class Window1> window;
    std::vector<bool> visibleWhileCommandRan;

private:
    std::unique_ptr<InstalledRecordingShell> m_shell;
};

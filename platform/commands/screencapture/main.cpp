#include "platform/commands/screencapture/Display.h"
#include "platform/commands/screencapture/Options.h"
#include "platform/commands/screencapture/OutputFile.h"
#include "platform/commands/screencapture/Pickers.h"
#include "platform/commands/screencapture/PngEncoder.h"
#include "platform/commands/screencapture/ScreenGrabber.h"

#include <exception>
#include <iostream>
#include <string>
#include <vector>

// The capture tool: takes the entire screen, a section or a window of the
// X11 display and writes it to a new PNG file.

namespace {

constexpr int ExitFailure = 1;
constexpr int ExitUsage = 2;

int Fail(const std::string& message, int status = ExitFailure)
{
    std::cerr << "screencapture: " << message << '\n';
    return status;
}

Outcome<Rect> ChooseArea(const Display& display, Options::Mode mode)
{
    switch (mode) {
    case Options::Mode::Section:
        return PickSection(display);
    case Options::Mode::Window:
        return PickWindow(display);
    case Options::Mode::EntireScreen:
        break;
    }
    return display.Bounds();
}

int Run(const Options& options)
{
    auto output = OutputFile::Create(options.path);
    if (!output.Ok())
        return Fail(output.Error());
    auto display = Display::Open();
    if (!display.Ok())
        return Fail(display.Error());
    auto area = ChooseArea(display.Value(), options.mode);
    if (!area.Ok())
        return Fail(area.Error());

    ScreenGrabber grabber(display.Value());
    auto pixels = grabber.Grab(area.Value());
    if (!pixels.Ok())
        return Fail(pixels.Error());
    const std::vector<std::uint8_t> png = PngEncoder().Encode(pixels.Value());

    if (auto written = output.Value().Write(png); !written.Ok())
        return Fail(written.Error());
    if (auto committed = output.Value().Commit(); !committed.Ok())
        return Fail(committed.Error());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    auto options = ParseOptions(arguments);
    if (!options.Ok())
        return Fail(options.Error() + " (see screencapture --help)", ExitUsage);
    if (options.Value().showHelp) {
        std::cout << UsageText();
        return 0;
    }
    try {
        return Run(options.Value());
    } catch (const std::bad_alloc&) {
        return Fail("cannot capture " + options.Value().path + ": out of memory");
    } catch (const std::exception& error) {
        return Fail("cannot capture " + options.Value().path + ": " + error.what());
    }
}

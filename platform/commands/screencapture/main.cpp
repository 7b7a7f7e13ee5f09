/*
 * Runs the command. It parses the arguments and prints the usage text for help, then creates the
 * output file, has the session's capturer take a PNG, writes and commits the file, and tells the
 * capturer it was filed. Each failure prints one prefixed line to standard error; usage errors
 * exit with 2 and other failures with 1.
 */
#include "platform/commands/screencapture/Capturer.h"
#include "platform/commands/screencapture/Options.h"
#include "platform/commands/screencapture/OutputFile.h"

#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

// The capture tool: takes the entire screen, a section or a window, from the
// X11 display or through a Wayland session's desktop portal, and writes it
// to a new PNG file.

namespace {

constexpr int ExitFailure = 1;
constexpr int ExitUsage = 2;

int Fail(const std::string& message, int status = ExitFailure)
{
    std::cerr << "screencapture: " << message << '\n';
    return status;
}

int Run(const Options& options)
{
    // The file is created before capturing, so an unusable path fails before anything is picked or
    // grabbed.
    auto output = OutputFile::Create(options.path);
    if (!output.Ok())
        return Fail(output.Error());
    const std::unique_ptr<Capturer> capturer = CapturerForSession();
    auto png = capturer->Take(options.mode);
    if (!png.Ok())
        return Fail(png.Error());

    if (auto written = output.Value().Write(png.Value()); !written.Ok())
        return Fail(written.Error());
    if (auto committed = output.Value().Commit(); !committed.Ok())
        return Fail(committed.Error());
    // Reached only after the file was committed.
    capturer->Filed();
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

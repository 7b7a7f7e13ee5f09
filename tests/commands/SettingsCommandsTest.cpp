/*
 * Runs the built defaults and killall commands as child processes and checks their exit status,
 * stdout and stderr. defaults keeps one accepted key for one domain in a file under the program's
 * folder in XDG_CONFIG_HOME, or in HOME/.config when that variable is unset; a write stores it and
 * a read prints it. Every other call ends with status 1, prints one error line and creates
 * nothing. killall accepts a single name, does nothing and signals no process. The tests expect
 * each test to start without the store folder: the unset read and the final absence check depend
 * on it.
 */
#include "tests/commands/ChildProcess.h"
#include "tests/commands/Commands.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// The only domain the command keeps; every domain error below names it.
const std::string Domain = "com.apple.screencapture";

// The test's own config folder; the child inherits this variable unless an Environment unsets it.
fs::path ConfigFolder()
{
    return fs::path(std::getenv("XDG_CONFIG_HOME"));
}

// Where defaults keeps its file, judged by where the first test finds screencapture.conf.
fs::path StoreFolder()
{
    return ConfigFolder() / "pixelharvester";
}

// Runs the command to its end, with the given variables changed or unset in the child only.
Finished Defaults(const std::vector<std::string>& arguments, const ChildProcess::Environment& environment = {})
{
    return RunToEnd(CommandPath("defaults"), arguments, environment);
}

} // namespace

TEST(DefaultsCommand, WriteRecordsPngAndReadPrintsIt)
{
    // A read before any write fails and prints only to stderr.
    const Finished unset = Defaults({ "read", Domain, "type" });
    EXPECT_NE(unset.status, 0);
    EXPECT_EQ(unset.output, "");
    EXPECT_EQ(unset.errors, "defaults: no value is recorded for type in com.apple.screencapture\n");

    const Finished written = Defaults({ "write", Domain, "type", "png" });
    EXPECT_EQ(written.status, 0) << written.errors;
    EXPECT_EQ(written.output + written.errors, "");
    EXPECT_TRUE(fs::is_regular_file(StoreFolder() / "screencapture.conf"));
    // Writing the same value a second time still succeeds.
    EXPECT_EQ(Defaults({ "write", Domain, "type", "png" }).status, 0);

    const Finished read = Defaults({ "read", Domain, "type" });
    EXPECT_EQ(read.status, 0) << read.errors;
    EXPECT_EQ(read.output, "png\n");
    // After two writes the folder holds exactly one entry, so no spare or temporary file is left
    // behind.
    EXPECT_EQ(std::vector<fs::path>(fs::directory_iterator(StoreFolder()), {}).size(), 1u);
}

TEST(DefaultsCommand, FallsBackToTheConfigFolderInHome)
{
    // Without XDG_CONFIG_HOME the command must fall back to HOME/.config, and a read with the same
    // environment finds the same file.
    const ChildProcess::Environment withoutXdg { .unset = { "XDG_CONFIG_HOME" } };
    ASSERT_EQ(Defaults({ "write", Domain, "type", "png" }, withoutXdg).status, 0);
    EXPECT_TRUE(fs::exists(fs::path(std::getenv("HOME")) / ".config" / "pixelharvester" / "screencapture.conf"));
    EXPECT_EQ(Defaults({ "read", Domain, "type" }, withoutXdg).output, "png\n");
}

TEST(DefaultsCommand, RefusesEverythingElseAndStoresNothing)
{
    // Each case pairs arguments with the expected error; an empty error means the usage line is
    // expected. Wrong values (including another letter case), unknown domains and unknown keys get
    // their own message, while extra, missing or unknown words get usage.
    const struct {
        std::vector<std::string> arguments;
        std::string error;
    } cases[] = {
        { { "write", Domain, "type", "jpg" }, "defaults: cannot set type to jpg: the capture tool writes png only\n" },
        { { "write", Domain, "type", "PNG" }, "defaults: cannot set type to PNG: the capture tool writes png only\n" },
        { { "write", "com.example.other", "type", "png" }, "defaults: unknown domain com.example.other: only com.apple.screencapture is kept\n" },
        { { "write", Domain, "location", "png" }, "defaults: unknown key location in com.apple.screencapture: only type is kept\n" },
        { { "read", "com.example.other", "type" }, "defaults: unknown domain com.example.other: only com.apple.screencapture is kept\n" },
        { { "read", Domain, "disable-shadow" }, "defaults: unknown key disable-shadow in com.apple.screencapture: only type is kept\n" },
        { { "write", Domain, "type", "-string", "png" }, "" },
        { { "write", Domain, "type" }, "" },
        { { "delete", Domain, "type" }, "" },
        { { "read", Domain }, "" },
        { {}, "" },
    };
    const std::string usage = "defaults: usage: defaults write com.apple.screencapture type png | defaults read com.apple.screencapture type\n";
    for (const auto& c : cases) {
        const Finished run = Defaults(c.arguments);
        // The same status, 1, for every refusal; printing the arguments names the case that
        // failed.
        EXPECT_EQ(run.status, 1) << testing::PrintToString(c.arguments);
        EXPECT_EQ(run.errors, c.error.empty() ? usage : c.error) << testing::PrintToString(c.arguments);
        EXPECT_EQ(run.output, "");
    }
    // None of the refused calls may have created the store folder.
    EXPECT_FALSE(fs::exists(StoreFolder()));
}

TEST(KillallCommand, AcceptsTheSettingsServerAndDoesNothing)
{
    // The one accepted name succeeds silently.
    const Finished run = RunToEnd(CommandPath("killall"), { "SystemUIServer" });
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output + run.errors, "");
}

// A process of the test's own, named as given, must outlive every refused
// call.
TEST(KillallCommand, RefusesAnyOtherNameAndSignalsNothing)
{
    // The sleeper outlives the test's calls, and its name is one of the refused cases, so a
    // killall that signalled by name would end it.
    ChildProcess sleeper("sleep", { "30" });
    ASSERT_TRUE(sleeper.Started());
    const std::vector<std::string> cases[] = {
        { "sleep" },
        { "systemuiserver" },
        { "SystemUIServer", "sleep" },
        { "-9", "SystemUIServer" },
        {},
    };
    for (const auto& arguments : cases) {
        const Finished run = RunToEnd(CommandPath("killall"), arguments);
        EXPECT_EQ(run.status, 1) << testing::PrintToString(arguments);
        // rfind with position 0 only matches at the start, so this checks that the error begins
        // with the command's prefix.
        EXPECT_EQ(run.errors.rfind("killall: ", 0), 0u) << run.errors;
        // Exactly one newline: each refusal is a single line.
        EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << run.errors;
    }
    EXPECT_EQ(RunToEnd(CommandPath("killall"), { "sleep" }).errors,
        "killall: will not signal sleep: only SystemUIServer is accepted, and it needs no restart here\n");
    // The sleeper still runs, so none of the calls above signalled it.
    EXPECT_TRUE(sleeper.Running());
}

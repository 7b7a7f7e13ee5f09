/*
 * Tests prefsModule's settings file: savePrefs writes seven lines from the App's properties, and
 * getPrefs reads them back. The fixture registers file types, makes a new App and removes any
 * settings file, so each test starts with nothing stored. SetSettings gives every stored property
 * a known value. The cases cover the round trip, a missing file, odd line contents and endings,
 * how flags are written, replacing the whole file, line breaks inside a value, and failures to
 * write.
 */
#include "tests/support/PrefsFile.h"
#include "tests/support/SystemTest.h"

#include "app/prefsModule.h"

class prefsModuleTest : public SystemTest {
protected:
    void SetUp() override
    {
        SystemTest::SetUp();
        InitFileTypes();
        NewAppInstance();
        // remove_all rather than remove, since a test may leave a folder in the file's place.
        std::filesystem::remove_all(PrefsPath());
    }

    void SetSettings()
    {
        auto app = App();
        app->fileName = "shot";
        app->destFolder = "/tmp/captures/";
        // Each value is distinct so every line can be recognised; saveAs is text and suffix a
        // bool, and both are written as flags.
        app->fileType = "png";
        app->suffix = true;
        app->saveAs = "false";
        app->currentDelayTime = "7";
        app->dontShowAd = "true";
    }
};

TEST_F(prefsModuleTest, SevenLinesInTheirOrderRoundTrip)
{
    SetSettings();
    prefsModule::savePrefs();
    // Line order: fileName, destFolder, fileType, suffix, saveAs, currentDelayTime, dontShowAd.
    EXPECT_EQ(ReadPrefs(), "shot\n/tmp/captures/\npng\ntrue\nfalse\n7\ntrue\n");

    auto app = App();
    // The chained assignment sets all four strings to "changed", so any line not read back shows
    // up.
    app->fileName = app->destFolder = app->fileType = app->currentDelayTime = "changed";
    app->suffix = false;
    app->saveAs = app->dontShowAd = "changed";
    // Num is not among the seven lines, so getPrefs must leave 42 in place.
    app->Num = 42;
    prefsModule::getPrefs();
    EXPECT_EQ(app->fileName, "shot");
    EXPECT_EQ(app->destFolder, "/tmp/captures/");
    EXPECT_EQ(app->fileType, "png");
    EXPECT_TRUE(app->suffix);
    EXPECT_EQ(app->saveAs, "false");
    EXPECT_EQ(app->currentDelayTime, "7");
    EXPECT_EQ(app->dontShowAd, "true");
    EXPECT_EQ(app->Num, 42) << "Num is not stored";
}

TEST_F(prefsModuleTest, WithoutAFileNothingChanges)
{
    SetSettings();
    prefsModule::getPrefs();
    EXPECT_EQ(App()->fileName, "shot");
    EXPECT_EQ(App()->currentDelayTime, "7");
    // getPrefs does not create the file when it is missing.
    EXPECT_FALSE(std::filesystem::exists(PrefsPath()));
}

TEST_F(prefsModuleTest, EachLineIsReadAsItStands)
{
    // Expected reads: suffix is true only for "true" in any case; saveAs and dontShowAd keep their
    // text; a missing or empty seventh line gives dontShowAd "false"; extra lines are ignored; CR,
    // CRLF and a missing last line end all read alike.
    const struct {
        const char* what;
        const char* file;
        const char* fileName;
        bool suffix;
        const char* saveAs;
        const char* delay;
        const char* dontShowAd;
    } cases[] = {
        {"capitals in true", "a\n/d/\njpg\nTRUE\nTRUE\n5\nFALSE\n", "a", true, "TRUE", "5", "FALSE"},
        {"empty lines", "\n\n\n\n\n\n\n", "", false, "", "", "false"},
        {"neither true nor false", "a\n/d/\njpg\nyes\nmaybe\n5\nsometimes\n", "a", false, "maybe", "5", "sometimes"},
        {"more than seven lines", "a\n/d/\njpg\ntrue\ntrue\n3\ntrue\nextra\nmore\n", "a", true, "true", "3", "true"},
        {"fewer than seven lines", "a\n/d/\n", "a", false, "", "", "false"},
        {"CRLF line ends", "a\r\n/d/\r\njpg\r\ntrue\r\nfalse\r\n9\r\ntrue\r\n", "a", true, "false", "9", "true"},
        {"CR line ends", "a\r/d/\rjpg\rtrue\rfalse\r9\rtrue\r", "a", true, "false", "9", "true"},
        {"no line end at the end", "a\n/d/\njpg\ntrue\nfalse\n9\ntrue", "a", true, "false", "9", "true"},
    };
    for (const auto& c : cases) {
        // SetSettings runs before each case, so a value left by an earlier case cannot pass for
        // one read from this file.
        SetSettings();
        WritePrefs(c.file);
        prefsModule::getPrefs();
        auto app = App();
        EXPECT_EQ(app->fileName, c.fileName) << c.what;
        EXPECT_EQ(app->suffix, c.suffix) << c.what;
        EXPECT_EQ(app->saveAs, c.saveAs) << c.what;
        EXPECT_EQ(app->currentDelayTime, c.delay) << c.what;
        EXPECT_EQ(app->dontShowAd, c.dontShowAd) << c.what;
    }
}

TEST_F(prefsModuleTest, FlagsAreWrittenAsTrueOrFalse)
{
    // Flags are written as lowercase true or false: saveAs "TRUE" writes true, while "", "maybe"
    // and "False" write false; suffix writes its bool.
    const struct {
        const char* saveAs;
        bool suffix;
        const char* lines4and5;
    } cases[] = {
        {"TRUE", true, "true\ntrue\n"},
        {"", false, "false\nfalse\n"},
        {"maybe", false, "false\nfalse\n"},
        {"False", true, "true\nfalse\n"},
    };
    for (const auto& c : cases) {
        SetSettings();
        App()->saveAs = c.saveAs;
        App()->suffix = c.suffix;
        prefsModule::savePrefs();
        EXPECT_EQ(ReadPrefs(), std::string("shot\n/tmp/captures/\npng\n") + c.lines4and5 + "7\ntrue\n") << c.saveAs;
    }
}

TEST_F(prefsModuleTest, AWriteReplacesTheWholeFile)
{
    WritePrefs("a\nb\nc\nd\ne\nf\ng\nh\ni\nj\nk\n");
    SetSettings();
    prefsModule::savePrefs();
    EXPECT_EQ(ReadPrefs(), "shot\n/tmp/captures/\npng\ntrue\nfalse\n7\ntrue\n");
}

TEST_F(prefsModuleTest, LineBreaksInASettingDoNotShiftTheOtherLines)
{
    SetSettings();
    App()->fileName = "two\nlines\r";
    App()->destFolder = "/tmp/a\r\nb/";
    prefsModule::savePrefs();
    // CR and LF are removed from each value, so "two\nlines\r" becomes "twolines" and every
    // setting keeps its own line.
    EXPECT_EQ(ReadPrefs(), "twolines\n/tmp/ab/\npng\ntrue\nfalse\n7\ntrue\n");
}

TEST_F(prefsModuleTest, AFileThatCannotBeWrittenLeavesTheOldOneWhole)
{
    // A folder in the file's place cannot be replaced by a file, even by
    // root.
    std::filesystem::create_directories(PrefsPath() / "inside");
    // The write fails and must leave the folder and its contents as they were.
    SetSettings();
    prefsModule::savePrefs();
    EXPECT_TRUE(std::filesystem::is_directory(PrefsPath() / "inside"));
    prefsModule::getPrefs();
    // getPrefs finds a folder where the file should be and changes nothing.
    EXPECT_EQ(App()->fileName, "shot") << "nothing read, nothing changed";
}

TEST_F(prefsModuleTest, NoPreferencesFolderIsNoFailure)
{
    // A Preferences folder that cannot exist: its place is taken by a file.
    const std::string configHome = std::getenv("XDG_CONFIG_HOME");
    const auto blocked = std::filesystem::path(std::getenv("HOME")) / "blocked";
    std::ofstream(blocked) << "a file";
    // A config home beneath a regular file can never be created, so both saving and reading fail.
    setenv("XDG_CONFIG_HOME", (blocked / "config").c_str(), 1);
    SetSettings();
    prefsModule::savePrefs();
    prefsModule::getPrefs();
    // Neither call throws, and the settings in memory stay as they were set.
    EXPECT_EQ(App()->fileName, "shot");
    // Restoring the variable keeps later tests on the original config home.
    setenv("XDG_CONFIG_HOME", configHome.c_str(), 1);
}

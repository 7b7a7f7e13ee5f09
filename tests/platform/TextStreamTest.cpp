/*
 * Checks text streams on folder items. CreateTextFile writes lines ending in a line feed and
 * replaces the file only on Close, and OpenAsTextFile splits lines at LF, CR or CRLF. Either one
 * gives nil where no file can be opened. ItemIn makes a FolderItem for a name inside a temporary
 * folder. A file-size limit makes a write fail partway, so the test can see that the old content
 * survives.
 */
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempFolder.h"

#include "platform/files/FolderItem.h"
#include "platform/files/TextStreams.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {
Ref<FolderItem> ItemIn(const TempFolder& temp, const std::string& name)
{
    return GetFolderItem((temp / name).string());
}

}

TEST(TextStreams, LinesWrittenEndWithLineFeedsAndReadBack)
{
    TempFolder temp;
    const auto file = ItemIn(temp, "prefs");
    auto out = file->CreateTextFile();
    ASSERT_TRUE(out);
    for (const char* line : {"screen", "/home/me/Desktop/", "", "Grüße"})
        EXPECT_TRUE(out->WriteLine(line));
    EXPECT_TRUE(out->Close());
    // The blank line is written as its own line feed, and the UTF-8 text is stored byte for byte.
    EXPECT_EQ(ReadFile(temp / "prefs"), "screen\n/home/me/Desktop/\n\nGrüße\n");

    auto in = file->OpenAsTextFile();
    ASSERT_TRUE(in);
    EXPECT_EQ(in->ReadLine(), "screen");
    EXPECT_EQ(in->ReadLine(), "/home/me/Desktop/");
    EXPECT_EQ(in->ReadLine(), "");
    EXPECT_EQ(in->ReadLine(), "Grüße");
    EXPECT_TRUE(in->EndOfFile());
    // Past the end, ReadLine gives empty text, the same as an empty line; EndOfFile is what tells
    // the two apart.
    EXPECT_EQ(in->ReadLine(), "");
    in->Close();
}

TEST(TextStreams, ReadLineAcceptsEveryLineEndAndGivesEmptyTextAfterTheEnd)
{
    // A lone CR, a CRLF and an LF each end one line. A final line without an end is still read,
    // and a trailing end adds no extra empty line: "\n\n" gives two empty lines, not three.
    const struct {
        const char* content;
        std::vector<std::string> lines;
    } cases[] = {
        {"a\nb\n", {"a", "b"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"a\rb\nc\r\nd", {"a", "b", "c", "d"}},
        {"\n\n", {"", ""}},
        {"", {}},
    };
    TempFolder temp;
    for (const auto& c : cases) {
        WriteFile(temp / "lines", c.content);
        auto in = ItemIn(temp, "lines")->OpenAsTextFile();
        ASSERT_TRUE(in);
        for (const auto& line : c.lines) {
            EXPECT_FALSE(in->EndOfFile()) << c.content;
            EXPECT_EQ(in->ReadLine(), line) << c.content;
        }
        EXPECT_TRUE(in->EndOfFile()) << c.content;
        // Reading past the end several times must keep giving empty text and not fail.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(in->ReadLine(), "") << c.content;
    }
}

TEST(TextStreams, CreateTextFileReplacesTheContentOnlyWhenClosed)
{
    TempFolder temp;
    WriteFile(temp / "prefs", "1\n2\n3\n4\n5\n6\n7\n8\n9\n");
    auto out = ItemIn(temp, "prefs")->CreateTextFile();
    ASSERT_TRUE(out);
    out->WriteLine("only");
    // Until Close, the new line is kept apart from the file, which still holds its nine lines.
    EXPECT_EQ(ReadFile(temp / "prefs"), "1\n2\n3\n4\n5\n6\n7\n8\n9\n");
    EXPECT_TRUE(out->Close());
    EXPECT_EQ(ReadFile(temp / "prefs"), "only\n");
    // Only prefs remains, so nothing staged beside it was left behind.
    EXPECT_EQ(FileNames(temp.Path()), std::vector<std::string>{"prefs"});
    // Closing again gives the same outcome; nothing more can be written.
    EXPECT_TRUE(out->Close());
    // A closed stream refuses writes and reports false.
    EXPECT_FALSE(out->WriteLine("late"));
    EXPECT_EQ(ReadFile(temp / "prefs"), "only\n");
}

TEST(TextStreams, AStreamDroppedWithoutCloseIsClosed)
{
    TempFolder temp;
    // The stream is a temporary that is dropped at the end of the statement, so its destruction
    // must close it and commit the line.
    ItemIn(temp, "prefs")->CreateTextFile()->WriteLine("kept");
    EXPECT_EQ(ReadFile(temp / "prefs"), "kept\n");
}

TEST(TextStreams, AFailedWriteLeavesTheOldFileWhole)
{
    TempFolder temp;
    // 200 bytes of old content against a 100-byte limit. Twenty lines of 26 bytes each, 520 in
    // all, overrun the limit, so the new content cannot be written in full.
    const std::string old(200, 'o');
    WriteFile(temp / "prefs", old);
    auto out = ItemIn(temp, "prefs")->CreateTextFile();
    ASSERT_TRUE(out);
    Result closed = Result::Success();
    {
        // The limit lasts only for this block: it covers the writes and Close, but not the checks
        // after them.
        FileSizeLimit disk(100);
        for (int i = 0; i < 20; ++i)
            out->WriteLine("a line of the new content");
        closed = out->Close();
    }
    EXPECT_FALSE(closed);
    // A failed Close carries a cause text that says why it failed.
    EXPECT_FALSE(closed.cause().empty());
    EXPECT_EQ(ReadFile(temp / "prefs"), old);
    EXPECT_EQ(FileNames(temp.Path()), std::vector<std::string>{"prefs"});
}

TEST(TextStreams, StreamsAreNilWhereNoFileCanBeReadOrWritten)
{
    TempFolder temp;
    fs::create_directory(temp / "folder");
    EXPECT_FALSE(ItemIn(temp, "missing")->OpenAsTextFile());
    EXPECT_FALSE(ItemIn(temp, "folder")->OpenAsTextFile());
    EXPECT_FALSE(ItemIn(temp, "folder")->CreateTextFile());
    fs::remove_all(temp / "folder");
    // The item outlives its folder: there is nowhere to write now.
    const auto orphan = std::make_shared<FolderItem>(temp / "folder" / "prefs");
    EXPECT_FALSE(orphan->CreateTextFile());
}

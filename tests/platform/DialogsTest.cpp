/*
 * Tests file filters and the save and folder dialogs on the headless backend. Dialogs() answers
 * each request with the next prepared reply, in the order the replies were given, and records
 * every request. std::nullopt stands for a cancelled dialog.
 */
#include "tests/support/HeadlessTest.h"
#include "tests/support/TempFolder.h"

#include "platform/dialogs/Dialogs.h"
#include "platform/files/FileType.h"
#include "platform/files/FolderItem.h"

using DialogsTest = HeadlessTest;

TEST_F(DialogsTest, FilterNamesStandForTheirExtensions)
{
    using Extensions = std::vector<std::string>;
    EXPECT_EQ(FileFilterFor("image/pict").extensions, (Extensions{"pct", "pict"}));
    EXPECT_EQ(FileFilterFor("image/png").extensions, (Extensions{"png"}));
    EXPECT_EQ(FileFilterFor("image/jpeg").extensions, (Extensions{"jpg", "jpeg", "jpe", "jfif"}));
    EXPECT_EQ(FileFilterFor("image/pict").name, "image/pict");
    EXPECT_TRUE(FileFilterFor("text").extensions.empty());

    // A registered file type lends its own extensions.
    FileType jpeg;
    jpeg.Name = "image/jpeg";
    jpeg.Extensions = ".jfif;.jpe;.jpeg;.jpg";
    // Registering the type makes its own list replace the built-in one, with the leading dots
    // dropped and in its own order, so jfif now comes first.
    jpeg.Operator_Convert();
    EXPECT_EQ(FileFilterFor("image/jpeg").extensions, (Extensions{"jfif", "jpe", "jpeg", "jpg"}));
}

TEST_F(DialogsTest, GetSaveFolderItemAsksTheDialogAndGivesTheChosenItem)
{
    TempFolder temp;
    Dialogs().AnswerSaveDialog((temp / "chosen.pct").string());
    Dialogs().AnswerSaveDialog(std::nullopt);
    Dialogs().AnswerSaveDialog((temp / "missing" / "chosen.png").string());

    // Takes the first prepared answer. The next two calls get the cancel and a path inside a
    // folder that does not exist, and both give nil.
    const auto chosen = GetSaveFolderItem("image/pict", "screen1.pct");
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->AbsolutePath(), (temp / "chosen.pct").string());
    EXPECT_FALSE(GetSaveFolderItem("image/jpeg", "screen2.jpg"));
    EXPECT_FALSE(GetSaveFolderItem("image/png", "screen3.png"));

    const auto& requests = Dialogs().SaveRequests();
    // Every call is recorded, cancelled or not, with the filter built from its type name and the
    // proposed name as given.
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].filter.name, "image/pict");
    EXPECT_EQ(requests[0].filter.extensions, (std::vector<std::string>{"pct", "pict"}));
    EXPECT_EQ(requests[0].proposedName, "screen1.pct");
    EXPECT_EQ(requests[1].proposedName, "screen2.jpg");
}

TEST_F(DialogsTest, SelectFolderGivesTheChosenFolder)
{
    TempFolder temp;
    Dialogs().AnswerFolderChooser(temp.Path().string());
    Dialogs().AnswerFolderChooser(std::nullopt);
    const auto folder = SelectFolder();
    ASSERT_TRUE(folder);
    EXPECT_EQ(folder->AbsolutePath(), temp.Path().string() + "/");
    EXPECT_FALSE(SelectFolder());
    // Both calls count, the cancelled one included.
    EXPECT_EQ(Dialogs().FolderRequests(), 2);
}

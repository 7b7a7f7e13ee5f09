/*
 * Checks the caption editor window inside a running application. It covers the window's designed
 * size, controls and class-table entry, the Save button's caption as chosen from the app's saveAs
 * setting, the white line Canvas1 paints below the picture, and how Cancel, the close box and a
 * picture-less Save close the window. SetUp starts the application before each test, and each test
 * gets an editor by calling captionWindow(). The closing tests call captionWindow() again after a
 * close to show that the next editor starts from the design. EditorOpen looks up the implicit
 * instance by its registered class name, so it turns false once the editor has closed.
 */
#include "tests/support/Pixels.h"
#include "tests/support/SystemTest.h"

#include "caption/captionWindow.h"
#include "capture/setUpCaptionWindow.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/Picture.h"
#include "platform/headless/UserActions.h"
#include "platform/runtime/ClassTable.h"

class captionWindowTest : public SystemTest {
protected:
    void SetUp() override
    {
        SystemTest::SetUp();
        // The application is started only after the base fixture's setup has run, so every test
        // begins with a running application.
        StartApplication();
    }

    // Reports whether an instance of the editor's registered class exists; the tests read it after
    // Cancel, the close box or Save to see that the window has gone.
    static bool EditorOpen() { return GetImplicitWindow(captionWindow::RegisteredClassName) != nullptr; }
};

TEST_F(captionWindowTest, TheWindowIsBuiltAsDesigned)
{
    auto editor = captionWindow();
    EXPECT_EQ(editor->Title(), "Add A Caption");
    EXPECT_EQ(editor->Width(), 635);
    EXPECT_EQ(editor->Height(), 530);
    EXPECT_EQ(editor->MinWidth(), 64);
    EXPECT_EQ(editor->MaxHeight(), 32000);
    EXPECT_TRUE(editor->Resizeable());
    EXPECT_TRUE(editor->CloseButton());
    EXPECT_TRUE(editor->MinimizeButton());
    EXPECT_TRUE(editor->MaximizeButton());
    EXPECT_FALSE(editor->HasBackColor());
    EXPECT_TRUE(editor->Visible());

    // Each row holds the expected name, class and bounds for one control, in the order Controls()
    // returns them. The loop pairs row i with control i, so reordering the design fails here.
    const struct {
        const char* name;
        const char* className;
        int left, top, width, height;
    } rows[] = {
        {"captionField", "EditField", 17, 442, 607, 28},
        {"saveBtn", "PushButton", 541, 490, 82, 20},
        {"CancelBtn", "PushButton", 442, 490, 82, 20},
        {"Canvas1", "Canvas", 17, 14, 606, 415},
    };
    const auto& controls = editor->Controls();
    // Checking the count first keeps rows[i] in range inside the loop.
    ASSERT_EQ(controls.size(), std::size(rows));
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const auto& row = rows[i];
        // Each control is expected to cast to RectControl; ASSERT stops the test before a null
        // pointer would be read.
        auto rect = std::dynamic_pointer_cast<RectControl>(controls[i]);
        ASSERT_TRUE(rect) << row.name;
        EXPECT_EQ(rect->Name(), row.name);
        EXPECT_STREQ(rect->ClassName(), row.className);
        EXPECT_EQ(rect->Left(), row.left) << row.name;
        EXPECT_EQ(rect->Top(), row.top) << row.name;
        EXPECT_EQ(rect->Width(), row.width) << row.name;
        EXPECT_EQ(rect->Height(), row.height) << row.name;
        EXPECT_TRUE(rect->Enabled() && rect->Visible() && rect->TabStop()) << row.name;
        EXPECT_FALSE(rect->LockLeft() || rect->LockTop() || rect->LockRight() || rect->LockBottom()) << row.name;
        // Only controls that cast to TextControl get the font checks; any other control skips
        // them.
        if (auto text = std::dynamic_pointer_cast<TextControl>(rect)) {
            EXPECT_EQ(text->TextFont(), "System") << row.name;
            EXPECT_EQ(text->TextSize(), 12) << row.name;
            EXPECT_FALSE(text->Bold() || text->Italic() || text->Underline()) << row.name;
        }
    }

    auto field = editor->captionField();
    EXPECT_EQ(field->Text(), "");
    EXPECT_FALSE(field->Multiline());
    EXPECT_EQ(field->Alignment(), 2) << "centred";
    EXPECT_TRUE(field->Border());
    EXPECT_FALSE(field->Password());
    EXPECT_FALSE(field->ReadOnly());
    EXPECT_EQ(field->LimitText(), 0);
    EXPECT_FALSE(field->AcceptTabs());
    EXPECT_TRUE(field->UseFocusRing());
    EXPECT_EQ(field->TextColor(), RGB(0, 0, 0));
    EXPECT_EQ(field->BackColor(), RGB(255, 255, 255));
    EXPECT_EQ(editor->CancelBtn()->Caption(), "Cancel");
    for (auto button : {editor->saveBtn(), editor->CancelBtn()})
        EXPECT_FALSE(button->Default() || button->Cancel()) << button->Name();
    EXPECT_FALSE(editor->Canvas1()->Backdrop());
}

TEST_F(captionWindowTest, TheClassTableAndTheHandlersFollowTheDesign)
{
    const ClassInfo* info = ClassTable::Lookup("captionWindow.captionWindow");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->base, "Window");
    // The method names must match exactly and in this order, so adding or moving a method fails
    // the test.
    EXPECT_EQ(info->methods, (std::vector<std::string>{"Layout", "CreateControls", "CreateControls0", "saveBtn_Action",
                                                        "CancelBtn_Action", "Canvas1_Paint", "Event_Open"}));
    ASSERT_EQ(info->events.size(), 3u) << "Layout, CreateControls and Open; no Close";
    EXPECT_EQ(info->events[2].event, "Open");
    EXPECT_EQ(info->events[2].handler, "Event_Open");
    EXPECT_TRUE(info->properties.empty());

    auto editor = captionWindow();
    EXPECT_TRUE(editor->saveBtn()->HasEventHandler("Action"));
    EXPECT_TRUE(editor->CancelBtn()->HasEventHandler("Action"));
    EXPECT_TRUE(editor->Canvas1()->HasEventHandler("Paint"));
    // Only the three handlers above are expected; the field has none for SelChange.
    EXPECT_FALSE(editor->captionField()->HasEventHandler("SelChange"));
}

TEST_F(captionWindowTest, TheSaveButtonSaysSaveAsOnlyWhenSaveAsIsTrue)
{
    // Only "true", in any letter case, gives "Save As..."; "false", the empty string and any other
    // word give "Save".
    const struct {
        const char* saveAs;
        const char* caption;
    } cases[] = {
        {"true", "Save As..."}, {"TRUE", "Save As..."}, {"True", "Save As..."},
        {"false", "Save"},      {"", "Save"},           {"maybe", "Save"},
    };
    for (const auto& c : cases) {
        // saveAs is set before the editor is built, because the caption is chosen when the window
        // opens.
        App()->saveAs = c.saveAs;
        auto editor = captionWindow();
        EXPECT_EQ(editor->saveBtn()->Caption(), c.caption) << c.saveAs;
        // Closing each editor makes the next captionWindow() build a new one whose Open runs with
        // the new setting. An editor left open would be reused and would keep its first caption.
        editor->Close();
    }
}

TEST_F(captionWindowTest, PaintDrawsAWhiteLineAlongTheFirstRowBelowThePicture)
{
    auto editor = captionWindow();
    auto canvas = editor->Canvas1();
    // Paints the canvas, checks the surface height, then returns the one row whose pixel at x = 0
    // is not transparent, or -1 if no such row exists. Every one of the 606 pixels in that row
    // must be opaque white.
    auto lineRow = [&](int height) {
        canvas->Paint();
        auto surface = canvas->Surface();
        EXPECT_EQ(surface->Height(), height);
        int row = -1;
        for (int y = 0; y < surface->Height(); ++y) {
            if (AlphaAt(*surface, 0, y) == 0)
                continue;
            // A second non-transparent row fails here, since row has already been set.
            EXPECT_EQ(row, -1) << "one line only";
            row = y;
            for (int x = 0; x < 606; ++x) {
                EXPECT_EQ(PixelAt(*surface, x, y), RGB(255, 255, 255)) << x;
                EXPECT_EQ(AlphaAt(*surface, x, y), 255) << x;
            }
        }
        return row;
    };
    // In both cases the line lies 25 rows above the canvas's bottom: 415 - 25 = 390 here and 325 -
    // 25 = 300 below.
    EXPECT_EQ(lineRow(415), 390) << "the designed canvas";

    auto capture = NewPicture(500, 300, 32);
    // Handing the editor a 500 x 300 picture, described as a filed PNG, makes the canvas 325 rows
    // high and puts the line at row 300, right under the picture.
    setUpCaptionWindow(capture, {BoundCapture::Filed, "screen1.png", "png", "/tmp/"});
    EXPECT_EQ(lineRow(325), 300) << "under a picture 300 high";
}

TEST_F(captionWindowTest, CancelAndTheCloseBoxCloseTheEditor)
{
    // Cancel closes a freshly built editor.
    user::Click(captionWindow(), "CancelBtn");
    EXPECT_FALSE(EditorOpen());

    auto editor = captionWindow();
    // The typed text is dropped with the window: the editor built after the close box shows an
    // empty field.
    user::Type(editor, "captionField", "gone with the window");
    user::CloseBox(editor);
    EXPECT_FALSE(EditorOpen());
    EXPECT_EQ(captionWindow()->captionField()->Text(), "") << "the next editor is built from the design";
    // Neither way of closing shows a message.
    EXPECT_TRUE(Messages().empty());
}

TEST_F(captionWindowTest, SaveWithNoPictureSaysSoAndCloses)
{
    // With no capture bound, Save shows the failure text, closes the editor and asks for no save
    // dialog.
    user::Click(captionWindow(), "saveBtn");
    EXPECT_EQ(Messages(), std::vector<std::string>{"Something went horribly wrong and I couldn't save it. Sorry."});
    EXPECT_FALSE(EditorOpen());
    EXPECT_TRUE(Dialogs().SaveRequests().empty());
}

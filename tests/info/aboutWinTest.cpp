/*
 * Tests the about window in the started program: its designed size, controls and texts, the logo
 * taken from the bundle, one window per accessor use while it is open, a fresh window after either
 * way of closing it, a title locked to the bottom edge, and an empty logo area when the bundle
 * lacks readable logos. Each test starts the application only after the base fixture has chosen
 * the built bundle, because the logo is read from it.
 */
#include "tests/info/InfoWindowTest.h"

#include "info/aboutWin.h"
#include "platform/graphics/Picture.h"
#include "platform/headless/UserActions.h"

namespace {

class aboutWinTest : public InfoWindowTest {
protected:
    // The bundle must be set before the start so the logo is read from it.
    void SetUp() override
    {
        InfoWindowTest::SetUp();
        StartApplication();
    }
};

}

TEST_F(aboutWinTest, TheWindowIsBuiltAsDesigned)
{
    auto about = aboutWin();
    EXPECT_EQ(about->Title(), "About Pixelharvester");
    EXPECT_EQ(about->Width(), 320);
    EXPECT_EQ(about->Height(), 453);
    EXPECT_EQ(about->MinWidth(), 64);
    EXPECT_EQ(about->MinHeight(), 64);
    EXPECT_TRUE(about->Resizeable());
    EXPECT_TRUE(about->CloseButton());
    EXPECT_TRUE(about->MinimizeButton());
    EXPECT_TRUE(about->MaximizeButton());
    EXPECT_FALSE(about->HasBackColor());
    EXPECT_TRUE(about->Visible());
    EXPECT_TRUE(about->MenuBarVisible());

    // In creation order, which is the tab order.
    EXPECT_EQ(Places(*about), (std::vector<std::string>{"StaticText1 16,14 279x22", "StaticText2 16,183 289x232",
                                                        "Canvas1 93,40 134x131", "BevelButton1 236,413 60x22"}));
    // Class names in the same order as the places above.
    const char* classes[] = {"StaticText", "StaticText", "Canvas", "BevelButton"};
    for (std::size_t i = 0; i < std::size(classes); ++i)
        EXPECT_STREQ(about->Controls()[i]->ClassName(), classes[i]);

    auto title = about->StaticText1();
    EXPECT_EQ(title->Text(), "Pixelharvester\r\r");
    EXPECT_EQ(title->TextSize(), 18);
    EXPECT_EQ(title->TextAlign(), 1);
    EXPECT_TRUE(title->Multiline());
    EXPECT_EQ(title->TextColor(), RGB(0, 0, 0));
    EXPECT_TRUE(title->LockBottom());
    EXPECT_FALSE(title->LockTop() || title->LockLeft() || title->LockRight());

    auto text = about->StaticText2();
    EXPECT_EQ(text->TextSize(), 11);
    EXPECT_EQ(text->TextAlign(), 0);
    EXPECT_TRUE(text->Multiline());
    EXPECT_EQ(text->TextColor(), RGB(0, 0, 0));
    // Every control is enabled, and the title is the only one locked to an edge; it is locked to
    // the bottom alone.
    for (const auto& control : about->Controls()) {
        auto rect = std::dynamic_pointer_cast<RectControl>(control);
        EXPECT_TRUE(rect->Enabled()) << control->Name();
        if (rect != title) {
            EXPECT_FALSE(rect->LockLeft() || rect->LockTop() || rect->LockRight() || rect->LockBottom())
                << control->Name();
        }
    }

    auto logo = about->Canvas1()->Backdrop();
    ASSERT_TRUE(logo) << "the logo from the bundle";
    // The very picture the shared phv() accessor holds, not a second decoding.
    EXPECT_EQ(logo, phv());
    // The logo's size equals the canvas's, so it fills the area without scaling.
    EXPECT_EQ(logo->Width(), 134);
    EXPECT_EQ(logo->Height(), 131);

    auto close = about->BevelButton1();
    EXPECT_EQ(close->Caption(), "Close");
    EXPECT_EQ(close->TextSize(), 0);
    EXPECT_EQ(close->TextFont(), "System");
    EXPECT_TRUE(close->HasEventHandler("Action"));
}

TEST_F(aboutWinTest, TheAboutTextIsNineLinesEndedByACarriageReturn)
{
    const std::string text = aboutWin()->StaticText2()->Text();
    // The text ends with a carriage return, which Lines drops, so a tenth empty line does not
    // appear.
    ASSERT_EQ(text.back(), '\r');
    const auto lines = Lines(text);
    ASSERT_EQ(lines.size(), 9u) << text;
    EXPECT_EQ(lines[0], "Version 1.5   ");
    EXPECT_NE(lines[1].find("2006-2011"), std::string::npos);
    EXPECT_NE(lines[1].find("brindlecrest"), std::string::npos);
    EXPECT_EQ(lines[2], "maker@example.com");
    for (const char* format : {"JPEG", "PNG", "PICT"})
        EXPECT_NE(lines[4].find(format), std::string::npos) << format;
    EXPECT_EQ(lines[6].back(), ' ') << "the thanks for donations end with a blank";
    EXPECT_EQ(lines[8].rfind("https://www.example.com/", 0), 0u);
    // The fourth, sixth and eighth lines are empty and separate the groups.
    for (std::size_t empty : {3, 5, 7})
        EXPECT_EQ(lines[empty], "") << "line " << empty + 1;
}

// While the window is open, the accessor hands back the same object, so only one window of its
// class exists.
TEST_F(aboutWinTest, TwoUsesOfTheAccessorGiveOneWindow)
{
    auto first = aboutWin();
    first->Show();
    auto second = aboutWin();
    second->Show();
    EXPECT_EQ(first, second);
    EXPECT_EQ(OpenWindowsOf(aboutWin::RegisteredClassName), 1);
}

TEST_F(aboutWinTest, AfterCloseTheNextWindowIsFreshAtItsDesignedSize)
{
    const struct {
        const char* how;
        // Both ways of closing must behave alike, so one table drives them.
        void (*close)(const Ref<class aboutWin>&);
    } ways[] = {
        {"the Close button", [](const Ref<class aboutWin>& w) { user::Click(w, "BevelButton1"); }},
        {"the close box", [](const Ref<class aboutWin>& w) { user::CloseBox(w); }},
    };
    for (const auto& way : ways) {
        auto resized = aboutWin();
        user::Resize(resized, 500, 700);
        way.close(resized);
        EXPECT_TRUE(resized->Closed()) << way.how;
        EXPECT_EQ(OpenWindowsOf(aboutWin::RegisteredClassName), 0) << way.how;
        // Closing this window must not end the program.
        EXPECT_FALSE(Backend().QuitRequested()) << "the capture window stays, and so does the program";

        auto fresh = aboutWin();
        // After a close, the accessor builds a new object, so the 500x700 size and the moved title
        // are not carried over.
        EXPECT_NE(fresh, resized) << way.how;
        EXPECT_EQ(fresh->Width(), 320) << way.how;
        EXPECT_EQ(fresh->Height(), 453) << way.how;
        EXPECT_EQ(fresh->StaticText1()->Top(), 14) << way.how;
        fresh->Close();
    }
}

// The title keeps its 417 px distance from the bottom: 453 − (14 + 22) = 417. At height 600 its
// top is 600 − 417 − 22 = 161. The width has no effect because it is not locked left or right.
TEST_F(aboutWinTest, TheTitleFollowsTheBottomEdgeWhileTheRestStays)
{
    auto about = aboutWin();
    user::Resize(about, 400, 600);
    EXPECT_EQ(Places(*about), (std::vector<std::string>{"StaticText1 16,161 279x22", "StaticText2 16,183 289x232",
                                                        "Canvas1 93,40 134x131", "BevelButton1 236,413 60x22"}));

    // No smaller than 64 x 64; the title keeps its distance from the bottom
    // edge even when that takes it out of sight.
    user::Resize(about, 10, 10);
    // The window is clamped to its 64x64 minimum.
    EXPECT_EQ(about->Width(), 64);
    EXPECT_EQ(about->Height(), 64);
    // 64 − 417 − 22 = −375: the title leaves the window rather than keep a place on screen.
    EXPECT_EQ(Place(*about->StaticText1()), "16,-375 279x22");
    EXPECT_EQ(Place(*about->Canvas1()), "93,40 134x131");

    // Back at the designed size, the title returns to 14.
    user::Resize(about, 320, 453);
    EXPECT_EQ(Place(*about->StaticText1()), "16,14 279x22");
}

TEST_F(aboutWinTest, AMissingOrUnreadableLogoLeavesItsAreaEmptyAndNothingElseChanges)
{
    // Reads the designed layout and text from the real bundle first, for comparison.
    auto designed = aboutWin();
    const auto places = Places(*designed);
    const std::string text = designed->StaticText2()->Text();
    designed->Close();

    // Tests two cases: a logo that is missing and one that exists but cannot be decoded.
    for (bool unreadable : {false, true}) {
        UseBundleWithoutLogos(unreadable);
        auto about = aboutWin();
        EXPECT_FALSE(about->Canvas1()->Backdrop()) << (unreadable ? "unreadable" : "missing");
        EXPECT_EQ(Places(*about), places);
        EXPECT_EQ(about->StaticText2()->Text(), text);
        EXPECT_EQ(about->Width(), 320);
        // A failed logo is silent; no message is shown.
        EXPECT_TRUE(Messages().empty()) << "nothing is reported";
        about->Close();
    }
}

/*
 * Tests the promotion window. At start it opens by itself unless dontShowAd says "true"; the check
 * box is hidden when that setting is "true" in any letter case, and this is decided once, when the
 * window is built. Ticking the box sets the setting and shows one message, and unticking restores
 * "false". The setting reaches the prefs file only when the program quits, and after a restart
 * through finalize and initialize no window opens. The try button hands a page to Dialogs and
 * closes the window. The adWindow() accessor builds a window when none is open, while OpenAdWindow
 * only finds one that is already open.
 */
#include "tests/info/InfoWindowTest.h"
#include "tests/support/PrefsFile.h"

#include "info/adWindow.h"
#include "platform/graphics/Picture.h"
#include "platform/headless/UserActions.h"

#include <algorithm>
#include <cctype>

namespace {

using adWindowTest = InfoWindowTest;

// The designed places in creation order, shared by the layout test and the missing-logo test.
const std::vector<std::string> DesignedPlaces = {
    "StaticText1 165,36 223x122", "BevelButton1 20,375 368x33", "CheckBox1 20,438 226x20",
    "BevelButton2 303,436 83x22", "Canvas1 20,28 127x130",      "StaticText2 20,177 366x128",
    "StaticText3 19,315 367x48",
};

// The single message that a tick must produce.
const char* const Message = "You won't see this ad again, but this window will be available under the File menu.";

// The open window of this class, or null when none is open, as the later tests rely on; unlike
// adWindow(), it never builds one.
Ref<class adWindow> OpenAdWindow()
{
    return std::dynamic_pointer_cast<class adWindow>(GetImplicitWindow(adWindow::RegisteredClassName));
}

}

TEST_F(adWindowTest, TheWindowOpensAtTheFirstStartAsDesigned)
{
    StartApplication();
    auto ad = OpenAdWindow();
    // With no settings file, the setting reads "false", so the first start must open the window.
    ASSERT_TRUE(ad) << "no settings file: dontShowAd is \"false\"";
    EXPECT_EQ(ad->Title(), "Shameless Plug for Tidemarkwriter");
    EXPECT_EQ(ad->Width(), 408);
    EXPECT_EQ(ad->Height(), 482);
    EXPECT_FALSE(ad->Resizeable());
    EXPECT_TRUE(ad->CloseButton());
    EXPECT_TRUE(ad->MinimizeButton());
    EXPECT_FALSE(ad->MaximizeButton());
    EXPECT_TRUE(ad->Visible());

    // In creation order, which is the tab order.
    EXPECT_EQ(Places(*ad), DesignedPlaces);
    // Expected class and text size by name. The canvas's −1 is never compared, because the canvas
    // is not a TextControl.
    const struct {
        const char* name;
        const char* className;
        int textSize;
    } rows[] = {
        {"StaticText1", "StaticText", 0}, {"BevelButton1", "BevelButton", 14}, {"CheckBox1", "CheckBox", 0},
        {"BevelButton2", "BevelButton", 0}, {"Canvas1", "Canvas", -1},        {"StaticText2", "StaticText", 11},
        {"StaticText3", "StaticText", 14},
    };
    for (const auto& row : rows) {
        auto control = ad->ControlNamed<RectControl>(row.name);
        EXPECT_STREQ(control->ClassName(), row.className);
        EXPECT_TRUE(control->Enabled()) << row.name;
        EXPECT_FALSE(control->LockLeft() || control->LockTop() || control->LockRight() || control->LockBottom())
            << row.name;
        // Only text controls are checked for size and font, and only labels for wrapping and
        // alignment.
        if (auto text = std::dynamic_pointer_cast<TextControl>(control)) {
            EXPECT_EQ(text->TextSize(), row.textSize) << row.name;
            EXPECT_EQ(text->TextFont(), "System") << row.name;
        }
        if (auto label = std::dynamic_pointer_cast<StaticText>(control)) {
            EXPECT_TRUE(label->Multiline()) << row.name;
            EXPECT_EQ(label->TextAlign(), 0) << row.name;
        }
    }
    EXPECT_EQ(ad->StaticText1()->TextColor(), RGB(84, 92, 184));
    EXPECT_EQ(ad->StaticText2()->TextColor(), RGB(0, 0, 0));
    EXPECT_EQ(ad->StaticText3()->TextColor(), RGB(228, 36, 30));

    EXPECT_EQ(ad->BevelButton1()->Caption(), "Yes, let me try Tidemarkwriter today!");
    EXPECT_EQ(ad->CheckBox1()->Caption(), "Don't show this message again");
    EXPECT_FALSE(ad->CheckBox1()->Value());
    EXPECT_EQ(ad->BevelButton2()->Caption(), "Close");
    for (auto button : {ad->BevelButton1(), ad->BevelButton2()})
        EXPECT_EQ(button->Bevel(), 3);

    auto logo = ad->Canvas1()->Backdrop();
    ASSERT_TRUE(logo) << "the logo from the bundle";
    // The same picture object that twlogo() holds.
    EXPECT_EQ(logo, twlogo());
    EXPECT_EQ(logo->Width(), 127);
    EXPECT_EQ(logo->Height(), 130);
}

TEST_F(adWindowTest, TheTextsHaveTheirLinesAndBlanks)
{
    StartApplication();
    auto ad = OpenAdWindow();
    ASSERT_TRUE(ad);

    const std::string thanks = ad->StaticText1()->Text();
    // No closing carriage return, so the three lines include an empty middle one.
    EXPECT_NE(thanks.back(), '\r');
    const auto thanksLines = Lines(thanks);
    ASSERT_EQ(thanksLines.size(), 3u) << thanks;
    EXPECT_EQ(thanksLines[0], "Thanks for using Pixelharvester. ");
    EXPECT_EQ(thanksLines[1], "");
    EXPECT_NE(thanksLines[2].find("14-day"), std::string::npos);

    const std::string features = ad->StaticText2()->Text();
    EXPECT_EQ(features.back(), '\r');
    const auto featureLines = Lines(features);
    ASSERT_EQ(featureLines.size(), 4u) << features;
    EXPECT_EQ(featureLines[1], "");
    EXPECT_EQ(featureLines[2], "Creates captions in many formats, including:");

    // One line whose last words are in capitals.
    const std::string slogan = ad->StaticText3()->Text();
    EXPECT_EQ(slogan.find('\r'), std::string::npos);
    // If the slogan had no space, find_last_of would return npos, npos + 1 would wrap to 0, and
    // the whole slogan would be checked.
    const std::string lastWord = slogan.substr(slogan.find_last_of(' ') + 1);
    EXPECT_TRUE(std::none_of(lastWord.begin(), lastWord.end(), [](unsigned char c) { return std::islower(c); }))
        << slogan;
}

TEST_F(adWindowTest, OnlyTrueInAnyCaseHidesTheCheckBox)
{
    StartApplication();
    const struct {
        const char* dontShowAd;
        bool shown;
    } cases[] = {{"true", false}, {"TRUE", false}, {"True", false}, {"false", true},
                 {"FALSE", true}, {"never", true},  {"", true}};
    for (const auto& c : cases) {
        // Closes any window left open so adWindow() builds a new one whose Open event sees the new
        // setting.
        if (auto open = OpenAdWindow())
            open->Close();
        App()->dontShowAd = c.dontShowAd;
        // As the File menu's command opens it.
        auto ad = adWindow();
        ad->Show();
        EXPECT_EQ(ad->CheckBox1()->Visible(), c.shown) << '"' << c.dontShowAd << '"';
        EXPECT_FALSE(ad->CheckBox1()->Value()) << '"' << c.dontShowAd << '"';
        // Building and showing the window reads the setting and never writes it.
        EXPECT_EQ(App()->dontShowAd, c.dontShowAd) << "opening changes no setting";
    }
}

TEST_F(adWindowTest, AFurtherOpeningShowsTheSameWindowWithoutOpeningItAgain)
{
    StartApplication();
    auto ad = OpenAdWindow();
    ASSERT_TRUE(ad);
    App()->dontShowAd = "true";
    // The setting changes only after the window was built, so a box still visible proves Show did
    // not run Open again.
    adWindow()->Show();
    EXPECT_EQ(adWindow(), ad);
    EXPECT_EQ(OpenWindowsOf(adWindow::RegisteredClassName), 1);
    EXPECT_TRUE(ad->CheckBox1()->Visible()) << "the Open event ran once, when the window was built";
}

TEST_F(adWindowTest, TickingThenUntickingLeavesFalseAndTellsOnce)
{
    StartApplication();
    auto ad = OpenAdWindow();
    ASSERT_TRUE(ad);

    // A tick sets "true" and shows the message, but leaves the window open.
    user::Click(ad, "CheckBox1");
    EXPECT_EQ(App()->dontShowAd, "true");
    EXPECT_EQ(Messages(), std::vector<std::string>{Message});
    EXPECT_FALSE(ad->Closed()) << "the window stays open";

    // Unticking restores "false" and adds no second message.
    user::Click(ad, "CheckBox1");
    EXPECT_FALSE(ad->CheckBox1()->Value());
    EXPECT_EQ(App()->dontShowAd, "false");
    EXPECT_EQ(Messages().size(), 1u) << "no message on unticking";
}

TEST_F(adWindowTest, ATickKeepsTheWindowClosedFromTheNextStartOn)
{
    StartApplication();
    auto ad = OpenAdWindow();
    ASSERT_TRUE(ad);
    user::Click(ad, "CheckBox1");
    // A tick changes the setting in memory only; nothing is written yet.
    EXPECT_FALSE(std::filesystem::exists(PrefsPath())) << "the file gets the setting at its next write";
    user::Click(ad, "BevelButton2");
    EXPECT_TRUE(ad->Closed());

    // Opened again, as from the File menu: no check box to undo the tick.
    auto again = adWindow();
    EXPECT_NE(again, ad);
    EXPECT_FALSE(again->CheckBox1()->Visible());
    again->Close();

    // Quitting writes the prefs file.
    EXPECT_TRUE(user::TypeShortcut("Cmd+Q"));
    std::istringstream stored(ReadPrefs());
    std::string seventh;
    // The setting is stored on the seventh line of the file.
    for (int line = 1; line <= 7; ++line)
        std::getline(stored, seventh);
    EXPECT_EQ(seventh, "true") << ReadPrefs();

    // Tears the program down and sets it up again, so the next StartApplication acts as a new
    // start that reads the written file.
    finalize();
    initialize();
    StartApplication();
    EXPECT_FALSE(OpenAdWindow()) << "the next start opens no promotion window";
    EXPECT_EQ(App()->dontShowAd, "true");
}

TEST_F(adWindowTest, TheTryButtonOpensThePageAndClosesLeavingTheSetting)
{
    StartApplication();
    for (const char* dontShowAd : {"false", "true"}) {
        // Clears the recorded pages so each round sees only its own.
        Dialogs().Clear();
        App()->dontShowAd = dontShowAd;
        auto ad = adWindow();
        user::Click(ad, "BevelButton1");
        EXPECT_EQ(Dialogs().URLs(), std::vector<std::string>{"https://www.example.com/tidemarkwriter/"});
        EXPECT_TRUE(ad->Closed()) << dontShowAd;
        EXPECT_FALSE(OpenAdWindow()) << dontShowAd;
        // The try button closes the window but leaves the setting as it was, in both rounds.
        EXPECT_EQ(App()->dontShowAd, dontShowAd);
        EXPECT_TRUE(Messages().empty());
    }
}

TEST_F(adWindowTest, AMissingOrUnreadableLogoLeavesItsAreaEmptyAndNothingElseChanges)
{
    for (bool unreadable : {false, true}) {
        // Each round restarts, because the window opens by itself only at start, and the program
        // must read the bundle that lacks logos.
        finalize();
        initialize();
        UseBundleWithoutLogos(unreadable);
        StartApplication();
        auto ad = OpenAdWindow();
        ASSERT_TRUE(ad) << "the window opens all the same";
        EXPECT_FALSE(ad->Canvas1()->Backdrop()) << (unreadable ? "unreadable" : "missing");
        EXPECT_EQ(Places(*ad), DesignedPlaces);
        EXPECT_TRUE(Messages().empty()) << "nothing is reported";
    }
}

/*
 * Tests the preferences window from the user's side. A test writes a settings file with Store,
 * opens the window by clicking the capture window's BevelButton1, then types, pastes, clicks and
 * closes through the user:: actions. The checks read the application object's settings fields, the
 * settings file through ReadPrefs, the shell commands recorded by Commands and the message boxes
 * recorded by Messages. The helpers retype a whole field, name the one selected format button, and
 * list the enabled state of the seven filing controls.
 */
#include "tests/support/CaptureTest.h"
#include "tests/support/DesignedControls.h"

#include "app/prefsModule.h"
#include "info/adWindow.h"
#include "platform/controls/StaticText.h"
#include "platform/core/Text.h"
#include "platform/runtime/ClassTable.h"
#include "preferences/prefsWin.h"

#include <filesystem>
#include <limits>

// The preferences window on the program as it runs: started with stored
// settings, the window opened from the capture window's "Change
// Preferences", the shell's commands recorded and run by the stand-ins.
class prefsWinTest : public CaptureTest {
protected:
    // The seven lines of a preferences file.
    struct Stored {
        // The defaults form one complete set of lines, so each test names only the lines it
        // changes.
        std::string fileName = "shot";
        std::string destFolder = "/somewhere/";
        std::string fileType = "png";
        std::string suffix = "true";
        std::string saveAs = "false";
        std::string delay = "7";
        std::string dontShowAd = "true";

        std::string Lines() const
        {
            // Every value ends with a newline, the last one too. The ReadPrefs comparisons below
            // expect exactly this shape.
            return fileName + "\n" + destFolder + "\n" + fileType + "\n" + suffix + "\n" + saveAs + "\n" + delay
                   + "\n" + dontShowAd + "\n";
        }
    };

    // Store only writes the file. The application takes the values when the preferences window
    // opens, as the tests below show.
    static void Store(const Stored& stored) { WritePrefs(stored.Lines()); }

    // Opens the preferences window as the user does.
    Ref<class prefsWin> Open()
    {
        // prefsWin() then returns the implicit instance, which is the same object if the window
        // was already open.
        user::Click(window, "BevelButton1");
        return prefsWin();
    }

    // The window counts as open while the implicit-instance table holds it. Save Settings, Cancel
    // and the close box all remove it.
    static bool IsOpen() { return GetImplicitWindow(prefsWin::RegisteredClassName) != nullptr; }

    // Replaces a field's whole text as the user does by selecting it all and
    // typing over it.
    static void Retype(const Ref<class prefsWin>& prefs, const char* field, const std::string& text)
    {
        auto edit = prefs->ControlNamed<EditField>(field);
        // The length is counted in characters, not bytes, so the selection covers the whole text
        // even when it has non-ASCII letters.
        user::Select(prefs, field, 0, Len(edit->Text()));
        // An empty text replaces the selection in a single UserEdit. Any other text is typed one
        // character at a time, raising an edit per character.
        if (text.empty())
            edit->UserEdit("", 0, 0);
        else
            user::Type(prefs, field, text);
    }

    // Which format button is selected, and how many are.
    static std::string SelectedFormat(const class prefsWin& prefs)
    {
        // Each Value() adds 0 or 1, so the sum is the number of selected buttons. Any count other
        // than one is reported as a count, for example "0 selected".
        const int selected = prefs.jpgBtn()->Value() + prefs.pngBtn()->Value() + prefs.pictBtn()->Value();
        if (selected != 1)
            return std::to_string(selected) + " selected";
        return prefs.jpgBtn()->Value() ? "jpgBtn" : prefs.pngBtn()->Value() ? "pngBtn" : "pictBtn";
    }

    static std::vector<bool> FilingControlsEnabled(const class prefsWin& prefs)
    {
        // The order is fixed: name, suffix, folder, the three format buttons, then Browse.
        // AllEnabled and AllDisabled each have seven entries to match it.
        return {prefs.nameField()->Enabled(), prefs.suffixBox()->Enabled(), prefs.destField()->Enabled(),
                prefs.jpgBtn()->Enabled(),    prefs.pngBtn()->Enabled(),    prefs.pictBtn()->Enabled(),
                prefs.PushButton1()->Enabled()};
    }

    static const inline std::vector<bool> AllEnabled = std::vector<bool>(7, true);
    static const inline std::vector<bool> AllDisabled = std::vector<bool>(7, false);
    // These are the two shell commands that a save with PNG selected records, in this order.
    static const inline std::vector<std::string> PngCommands = {"defaults write com.apple.screencapture type png",
                                                                "killall SystemUIServer"};
};

TEST_F(prefsWinTest, TheWindowIsBuiltAsDesigned)
{
    auto prefs = Open();
    EXPECT_EQ(prefs->Title(), "Pixelharvester Preferences");
    EXPECT_EQ(prefs->Width(), 505);
    EXPECT_EQ(prefs->Height(), 233);
    EXPECT_TRUE(prefs->Resizeable());
    EXPECT_TRUE(prefs->CloseButton());
    EXPECT_TRUE(prefs->MinimizeButton());
    EXPECT_TRUE(prefs->MaximizeButton());
    EXPECT_EQ(prefs->MinWidth(), 64);
    EXPECT_EQ(prefs->MaxHeight(), 32000);
    EXPECT_FALSE(prefs->HasBackColor());
    EXPECT_TRUE(prefs->Visible());

    // In creation order, which is the tab order. The fields show no text
    // of their design: Event_Open fills them.
    ExpectControlsAsDesigned(*prefs, {
        {"jpgBtn", "RadioButton", 16, 110, 99, 20, "Save as JPG", 12},
        {"pngBtn", "RadioButton", 135, 110, 103, 20, "Save as PNG", 12},
        {"nameField", "EditField", 84, 14, 173, 22, nullptr, 12},
        {"StaticText1", "StaticText", 20, 16, 68, 20, "File name:", 12},
        {"suffixBox", "CheckBox", 274, 14, 173, 25, "Include suffix with name", 12},
        {"destField", "EditField", 128, 53, 278, 22, nullptr, 12},
        {"PushButton1", "PushButton", 418, 54, 69, 20, "Browse...", 12},
        {"StaticText2", "StaticText", 16, 54, 119, 20, "Destination folder:", 12},
        {"pictBtn", "RadioButton", 260, 110, 104, 20, "Save as PICT", 12},
        {"PushButton2", "PushButton", 380, 192, 97, 20, "Save Settings", 12},
        {"PushButton3", "PushButton", 283, 193, 78, 20, "Cancel", 12},
        {"Separator1", "Separator", 16, 88, 471, 9, nullptr, 0},
        {"saveAsBox", "CheckBox", 16, 192, 241, 21, "Save-as after capture", 12},
        {"delayField", "EditField", 58, 150, 31, 22, nullptr, 0},
        {"StaticText3", "StaticText", 16, 151, 347, 20, "Delay               seconds before full screen timed capture", 0},
    });
    // Every control is a RectControl. Each one takes Tab unless it is a label, and none has a
    // locked edge, so resizing the window moves no control.
    for (const auto& control : prefs->Controls()) {
        const std::string name = control->Name();
        auto rect = std::dynamic_pointer_cast<RectControl>(control);
        EXPECT_TRUE(rect->TabStop() || std::dynamic_pointer_cast<StaticText>(rect)) << name;
        EXPECT_FALSE(rect->LockLeft() || rect->LockTop() || rect->LockRight() || rect->LockBottom()) << name;
        if (auto text = std::dynamic_pointer_cast<TextControl>(rect)) {
            EXPECT_FALSE(text->Bold() || text->Italic() || text->Underline()) << name;
        }
        if (auto label = std::dynamic_pointer_cast<StaticText>(rect)) {
            EXPECT_EQ(label->TextAlign(), 0) << name;
            EXPECT_EQ(label->TextColor(), RGB(0, 0, 0)) << name;
            EXPECT_FALSE(label->Multiline()) << name;
        }
        if (auto field = std::dynamic_pointer_cast<EditField>(rect)) {
            EXPECT_EQ(field->Alignment(), name == "delayField" ? 2 : 0) << name;
            EXPECT_TRUE(field->Border()) << name;
            EXPECT_FALSE(field->Multiline()) << name;
            EXPECT_FALSE(field->ReadOnly() || field->Password()) << name;
            EXPECT_FALSE(field->AcceptTabs()) << name << ": Tab moves on to the next control";
            EXPECT_TRUE(field->UseFocusRing()) << name;
            EXPECT_EQ(field->LimitText(), 0) << name;
            EXPECT_EQ(field->TextColor(), RGB(0, 0, 0)) << name;
            EXPECT_EQ(field->BackColor(), RGB(255, 255, 255)) << name;
        }
        if (auto button = std::dynamic_pointer_cast<PushButton>(rect)) {
            EXPECT_FALSE(button->Default()) << name << ": the window has no default button";
        }
    }
    // Characters 5 to 15 of the label are blanks. This is the gap where delayField, placed over
    // the label, sits between "Delay" and "seconds".
    EXPECT_EQ(prefs->ControlNamed<StaticText>("StaticText3")->Text().substr(5, 11), std::string(11, ' '));
}

TEST_F(prefsWinTest, TheClassTableListsTheMethodsInOrderAndTheControls)
{
    // The class table lists the handlers in declaration order and one property per control. The
    // loop below pairs each property with the control at the same index by name and class name.
    const ClassInfo* info = ClassTable::Lookup(prefsWin::RegisteredClassName);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->base, "Window");
    EXPECT_EQ(info->methods,
              (std::vector<std::string>{"Layout", "CreateControls", "CreateControls0", "jpgBtn_Action", "pngBtn_Action",
                                        "PushButton1_Action", "pictBtn_Action", "PushButton2_Action",
                                        "PushButton3_Action", "saveAsBox_Action", "delayField_SelChange",
                                        "Event_Open"}));
    std::vector<std::string> events;
    for (const EventInfo& event : info->events)
        events.push_back(event.event + ":" + event.handler);
    EXPECT_EQ(events, (std::vector<std::string>{"Layout:Layout", "CreateControls:CreateControls", "Open:Event_Open"}))
        << "no Close handler";

    auto prefs = Open();
    ASSERT_EQ(info->properties.size(), prefs->Controls().size());
    for (std::size_t i = 0; i < info->properties.size(); ++i) {
        EXPECT_EQ(info->properties[i].name, prefs->Controls()[i]->Name());
        EXPECT_EQ(info->properties[i].type, prefs->Controls()[i]->ClassName());
    }
}

TEST_F(prefsWinTest, OpeningLoadsTheStoredSettingsAndShowsThem)
{
    const auto dest = UseDestination();
    Store({.fileName = "grab", .destFolder = dest.string() + "/", .fileType = "pct", .suffix = "false",
           .saveAs = "false", .delay = "12", .dontShowAd = "true"});
    App()->fileName = "not yet stored";
    App()->Num = 4;
    auto prefs = Open();
    EXPECT_EQ(App()->fileName, "grab");
    EXPECT_EQ(App()->Num, 4) << "the capture number is not a stored setting";
    EXPECT_EQ(prefs->nameField()->Text(), "grab");
    EXPECT_EQ(prefs->destField()->Text(), dest.string() + "/");
    EXPECT_EQ(SelectedFormat(*prefs), "pictBtn");
    EXPECT_FALSE(prefs->suffixBox()->Value());
    EXPECT_FALSE(prefs->saveAsBox()->Value());
    EXPECT_EQ(FilingControlsEnabled(*prefs), AllEnabled);
    EXPECT_EQ(prefs->delayField()->Text(), "12");
    EXPECT_TRUE(Messages().empty());
}

TEST_F(prefsWinTest, EachStoredFormatTokenSelectsItsButtonAndSaveStoresTheLowerCaseToken)
{
    // Format tokens match without regard to case for jpg, png and pct. Any other token, empty
    // included, selects jpgBtn. Save then stores the lower-case token of the selected button, so
    // "gif" is saved as "jpg".
    const struct {
        const char* stored;
        const char* button;
        const char* saved;
    } cases[] = {
        {"JPG", "jpgBtn", "jpg"}, {"jpg", "jpgBtn", "jpg"}, {"jPg", "jpgBtn", "jpg"}, {"PNG", "pngBtn", "png"},
        {"png", "pngBtn", "png"}, {"pct", "pictBtn", "pct"}, {"PCT", "pictBtn", "pct"},
        {"gif", "jpgBtn", "jpg"}, {"", "jpgBtn", "jpg"},    {"jpeg", "jpgBtn", "jpg"},
    };
    for (const auto& c : cases) {
        Store({.fileType = c.stored});
        auto prefs = Open();
        EXPECT_EQ(SelectedFormat(*prefs), c.button) << c.stored;
        EXPECT_EQ(App()->fileType, c.stored) << c.stored << ": opening changes no format";
        user::Click(prefs, "PushButton2");
        EXPECT_EQ(App()->fileType, c.saved) << c.stored;
    }
}

TEST_F(prefsWinTest, TheFormatButtonsAreOneGroupAndStoreTheirTokenAtOnce)
{
    Store({.fileType = "jpg"});
    auto prefs = Open();
    // A click on a format button writes its token into memory at once, in the case shown here:
    // "PNG" and "JPG" in capitals, "pct" in lower case. Save Settings, by contrast, stores lower
    // case.
    const struct {
        const char* click;
        const char* selected;
        const char* fileType;
    } steps[] = {
        {"pngBtn", "pngBtn", "PNG"}, {"pictBtn", "pictBtn", "pct"}, {"jpgBtn", "jpgBtn", "JPG"},
        {"jpgBtn", "jpgBtn", "JPG"}, {"pngBtn", "pngBtn", "PNG"},
    };
    for (const auto& step : steps) {
        // Overwriting fileType before each click shows that every click writes the token again,
        // even on the jpgBtn that is already selected.
        App()->fileType = "changed elsewhere";
        user::Click(prefs, step.click);
        EXPECT_EQ(SelectedFormat(*prefs), step.selected) << step.click;
        EXPECT_EQ(App()->fileType, step.fileType) << step.click;
    }
    EXPECT_TRUE(Commands().empty()) << "only Save Settings runs commands";
}

TEST_F(prefsWinTest, PngClickedThenCancelledStaysInMemoryUntilTheNextReading)
{
    const auto dest = UseDestination();
    Store({.fileName = "screen", .destFolder = dest.string() + "/", .fileType = "JPG", .delay = "5"});
    // The file's text before the window opens, kept to show that Cancel leaves it unchanged.
    const std::string stored = ReadPrefs();
    auto prefs = Open();
    user::Click(prefs, "pngBtn");
    user::Click(prefs, "PushButton3");
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(App()->fileType, "PNG");
    EXPECT_EQ(ReadPrefs(), stored) << "Cancel writes nothing";

    // The next capture is a PNG capture.
    Click({"screenBtn", "captureBtn"});
    // The "PNG" held in memory goes into the capture command and the file name, in the case the
    // button wrote.
    EXPECT_EQ(Commands(), std::vector<std::string>{"screencapture -S ~/Desktop/'screen1.PNG'"});
    EXPECT_EQ(FormatOfFile(dest / "screen1.PNG"), "PNG");

    // Opening the window again reads the stored format back.
    prefs = Open();
    // Opening again reads the file, so the unsaved PNG gives way to the stored JPG.
    EXPECT_EQ(App()->fileType, "JPG");
    EXPECT_EQ(SelectedFormat(*prefs), "jpgBtn");

    // Otherwise the file receives the choice at its next write.
    user::Click(prefs, "pngBtn");
    user::Click(prefs, "PushButton3");
    // The application's Close event writes the settings held in memory, so the PNG chosen before
    // Cancel reaches the file. The other lines come from the defaults in Stored.
    App()->Event_Close();
    EXPECT_EQ(ReadPrefs(), "screen\n" + dest.string() + "/\nPNG\ntrue\nfalse\n5\ntrue\n");
}

TEST_F(prefsWinTest, AnEmptyDelayIsFilledWithFiveAlsoWhenCancelled)
{
    // An empty stored delay shows as "5" in the field and in memory. The file keeps its empty line
    // until something writes it.
    Store({.delay = ""});
    const std::string stored = ReadPrefs();
    auto prefs = Open();
    EXPECT_EQ(prefs->delayField()->Text(), "5");
    EXPECT_EQ(App()->currentDelayTime, "5");
    user::Click(prefs, "PushButton3");
    EXPECT_EQ(App()->currentDelayTime, "5");
    EXPECT_EQ(ReadPrefs(), stored);

    // Without a file the setting as it stands is shown, filled in alike.
    std::filesystem::remove(PrefsPath());
    App()->currentDelayTime = "";
    prefs = Open();
    EXPECT_EQ(prefs->delayField()->Text(), "5");
    EXPECT_EQ(App()->currentDelayTime, "5");
    EXPECT_TRUE(Messages().empty());
}

TEST_F(prefsWinTest, SaveAsOnDisablesTheFilingControlsWhoseValuesAreStillSaved)
{
    const auto dest = UseDestination();
    Store({.fileName = "grab", .destFolder = dest.string() + "/", .fileType = "pct", .suffix = "false",
           .saveAs = "TRUE", .delay = "9"});
    auto prefs = Open();
    EXPECT_TRUE(prefs->saveAsBox()->Value());
    EXPECT_EQ(FilingControlsEnabled(*prefs), AllDisabled);
    // Only the delay field, the save-as box and the two bottom buttons stay usable.
    for (const char* control : {"delayField", "saveAsBox", "PushButton2", "PushButton3"})
        EXPECT_TRUE(prefs->ControlNamed<RectControl>(control)->Enabled()) << control;

    // A disabled button takes no click.
    user::Click(prefs, "pngBtn");
    EXPECT_EQ(SelectedFormat(*prefs), "pictBtn");

    user::Click(prefs, "PushButton2");
    EXPECT_EQ(App()->fileName, "grab");
    EXPECT_EQ(App()->destFolder, dest.string() + "/");
    EXPECT_EQ(App()->fileType, "pct");
    EXPECT_FALSE(App()->suffix);
    EXPECT_EQ(App()->saveAs, "TRUE") << "Save Settings leaves the save-as setting";
    // Memory keeps "TRUE", but the fifth line is written in lower case as "true".
    EXPECT_EQ(ReadPrefs(), "grab\n" + dest.string() + "/\npct\nfalse\ntrue\n9\ntrue\n");
}

TEST_F(prefsWinTest, TheSaveAsBoxStoresAtOnceAndSwitchesTheFilingControls)
{
    Store({.saveAs = "false"});
    auto prefs = Open();
    // Each click writes "true" or "false" into memory at once and disables or enables all seven
    // filing controls together.
    user::Click(prefs, "saveAsBox");
    EXPECT_EQ(App()->saveAs, "true");
    EXPECT_EQ(FilingControlsEnabled(*prefs), AllDisabled);
    user::Click(prefs, "saveAsBox");
    EXPECT_EQ(App()->saveAs, "false");
    EXPECT_EQ(FilingControlsEnabled(*prefs), AllEnabled);

    // Ticked and cancelled, the choice stays in memory.
    user::Click(prefs, "saveAsBox");
    user::CloseBox(prefs);
    EXPECT_EQ(App()->saveAs, "true");
}

TEST_F(prefsWinTest, SaveSettingsCopiesEveryFieldShowsTheDelayClosesAndWrites)
{
    Store({.fileName = "shot", .destFolder = "/somewhere/", .fileType = "png", .suffix = "true", .delay = "7",
           .dontShowAd = "true"});
    App()->Num = 6;
    auto prefs = Open();
    Retype(prefs, "nameField", "holiday");
    Retype(prefs, "destField", "/nowhere/at all/");
    user::Click(prefs, "suffixBox");
    user::Click(prefs, "pictBtn");
    Retype(prefs, "delayField", "30");
    user::Click(prefs, "PushButton2");

    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(App()->fileName, "holiday");
    EXPECT_EQ(App()->destFolder, "/nowhere/at all/") << "a folder that does not exist is kept";
    EXPECT_EQ(App()->fileType, "pct");
    EXPECT_FALSE(App()->suffix);
    EXPECT_EQ(App()->currentDelayTime, "30");
    EXPECT_EQ(App()->Num, 6);
    // Save Settings also updates the capture window's delay label to the number followed by "
    // sec.".
    EXPECT_EQ(window->delayNum()->Text(), "30 sec.");
    EXPECT_EQ(ReadPrefs(), "holiday\n/nowhere/at all/\npct\nfalse\nfalse\n30\ntrue\n");
    // The chosen format is pct, so saving records no command.
    EXPECT_TRUE(Commands().empty());
    EXPECT_TRUE(Messages().empty());
}

// A name and a folder pasted over several lines are one line each, as the
// fields show them: memory, the settings file and the capture's name agree.
TEST_F(prefsWinTest, PastedLineBreaksAreTheBlanksTheFieldsShowEverywhere)
{
    const auto dest = UseDestination();
    // The pasted "\r\n" becomes two blanks, so the saved path must name this folder, which exists
    // with two blanks in its name.
    const std::filesystem::path folder = dest / "my  shots";
    std::filesystem::create_directories(folder);
    Store({.fileName = "shot", .destFolder = dest.string() + "/", .fileType = "jpg", .delay = "7"});
    auto prefs = Open();
    Retype(prefs, "nameField", "");
    user::Paste(prefs, "nameField", "ab\ncd\r\nef");
    Retype(prefs, "destField", "");
    user::Paste(prefs, "destField", dest.string() + "/my\r\nshots/");
    EXPECT_EQ(prefs->nameField()->Text(), "ab cd  ef");
    user::Click(prefs, "PushButton2");

    EXPECT_EQ(App()->fileName, "ab cd  ef");
    EXPECT_EQ(App()->destFolder, folder.string() + "/");
    EXPECT_EQ(ReadPrefs(), "ab cd  ef\n" + folder.string() + "/\njpg\ntrue\nfalse\n7\ntrue\n");
    Click({"screenBtn", "captureBtn"});
    // The capture command uses the name with its blanks, quoted so that it stays one argument.
    EXPECT_EQ(Commands(), std::vector<std::string>{"screencapture -S ~/Desktop/'ab cd  ef1.jpg'"});
    // The capture lands in the chosen folder, and FormatOfFile reports a .jpg file as "JPEG".
    EXPECT_EQ(FormatOfFile(folder / "ab cd  ef1.jpg"), "JPEG");
    EXPECT_TRUE(Messages().empty());
}

TEST_F(prefsWinTest, AnEmptyDelayAndNameAreSavedAsTheyStand)
{
    Store({.fileName = "shot", .delay = "7"});
    auto prefs = Open();
    Retype(prefs, "delayField", "");
    Retype(prefs, "nameField", "");
    EXPECT_TRUE(Messages().empty()) << "an empty delay holds no character that is not a digit";
    user::Click(prefs, "PushButton2");
    EXPECT_EQ(App()->currentDelayTime, "");
    EXPECT_EQ(App()->fileName, "");
    // With an empty delay the label reads only " sec.".
    EXPECT_EQ(window->delayNum()->Text(), " sec.");
    EXPECT_EQ(ReadPrefs(), "\n/somewhere/\npng\ntrue\nfalse\n\ntrue\n");

    prefs = Open();
    // Reopening fills the empty stored delay with 5 once more.
    EXPECT_EQ(prefs->delayField()->Text(), "5");
    EXPECT_EQ(App()->currentDelayTime, "5");
}

TEST_F(prefsWinTest, TheDelayFieldTakesDigitsOnlyAndPutsTheSettingBack)
{
    // Select(0, 1) covers the stored "5", and the first typed character replaces it. A character
    // that is not a digit brings the message and puts back the setting "5" with the point at its
    // end. For example, "1.5" gives "1", then "5" restored, then "5" typed, which is "55".
    // Likewise " 3" gives "53".
    const struct {
        const char* typed;
        const char* shown;
        std::size_t messages;
    } cases[] = {
        {"12", "12", 0},
        {"12a", "5", 1},
        // After the message the insertion point is at the end of the
        // restored setting, where the next digit goes.
        {"1.5", "55", 1},
        {" 3", "53", 1},
        {"\xD9\xA3", "5", 1}, // ARABIC-INDIC DIGIT THREE is no digit here
    };
    for (const auto& c : cases) {
        Store({.delay = "5"});
        Dialogs().Clear();
        auto prefs = Open();
        user::Select(prefs, "delayField", 0, 1);
        user::Type(prefs, "delayField", c.typed);
        EXPECT_EQ(prefs->delayField()->Text(), c.shown) << c.typed;
        EXPECT_EQ(Messages(), std::vector<std::string>(c.messages, "Please only type numbers here.")) << c.typed;
        EXPECT_EQ(App()->currentDelayTime, "5") << c.typed << ": only Save Settings copies the delay";
        user::Click(prefs, "PushButton3");
    }

    // A paste is one edit: one message.
    Dialogs().Clear();
    auto prefs = Open();
    // The whole text "4x4" enters as one edit, so the check runs once over it.
    prefs->delayField()->UserEdit("4x4", 3, 0);
    EXPECT_EQ(Messages().size(), 1u);
    EXPECT_EQ(prefs->delayField()->Text(), "5");
}

TEST_F(prefsWinTest, AHandEditedDelayWithALetterShowsOnceAndBringsOneMessagePerEdit)
{
    Store({.delay = "5s"});
    auto prefs = Open();
    EXPECT_EQ(prefs->delayField()->Text(), "5s");
    EXPECT_TRUE(Messages().empty()) << "text set from code raises no SelChange";

    // Only moving the selection already raises SelChange, which finds the letter and shows the
    // message. The field goes back to the setting "5s", which still holds the letter, so each
    // later edit brings exactly one more message.
    user::Select(prefs, "delayField", 0, 0);
    EXPECT_EQ(Messages().size(), 1u);
    EXPECT_EQ(prefs->delayField()->Text(), "5s");
    user::Type(prefs, "delayField", "1");
    EXPECT_EQ(Messages().size(), 2u) << "one message for each action of the user, never a loop";
    EXPECT_EQ(prefs->delayField()->Text(), "5s");
}

TEST_F(prefsWinTest, BrowseFillsTheFieldOnlyAndSaveSettingsKeepsTheFolder)
{
    const auto picked = UseDestination("picked");
    Store({.destFolder = "/somewhere/"});
    auto prefs = Open();

    // The chooser is given one answer. The second Browse gets none and acts as a cancelled
    // chooser.
    Dialogs().AnswerFolderChooser(picked.string());
    user::Click(prefs, "PushButton1");
    EXPECT_EQ(Dialogs().FolderRequests(), 1);
    // The chosen folder is shown with a trailing slash. Only Save Settings copies it into memory.
    EXPECT_EQ(prefs->destField()->Text(), picked.string() + "/");
    EXPECT_EQ(App()->destFolder, "/somewhere/");

    // A cancelled chooser changes nothing.
    user::Click(prefs, "PushButton1");
    EXPECT_EQ(Dialogs().FolderRequests(), 2);
    EXPECT_EQ(prefs->destField()->Text(), picked.string() + "/");

    user::Click(prefs, "PushButton3");
    EXPECT_EQ(App()->destFolder, "/somewhere/");

    prefs = Open();
    Dialogs().AnswerFolderChooser(picked.string());
    user::Click(prefs, "PushButton1");
    user::Click(prefs, "PushButton2");
    EXPECT_EQ(App()->destFolder, picked.string() + "/");
}

TEST_F(prefsWinTest, SavingWithPngRunsBothCommandsEachTimeAndOtherFormatsNone)
{
    Store({.fileType = "png"});
    std::vector<std::string> expected;
    // Each save with PNG selected records both commands again, so the expected list grows by two
    // per save.
    for (int save = 0; save < 2; ++save) {
        user::Click(Open(), "PushButton2");
        expected.insert(expected.end(), PngCommands.begin(), PngCommands.end());
        EXPECT_EQ(Commands(), expected) << "save " << save;
    }
    // Saves with JPG or PICT record nothing. pictBtn is saved last, which leaves fileType as
    // "pct".
    for (const char* format : {"jpgBtn", "pictBtn"}) {
        auto prefs = Open();
        user::Click(prefs, format);
        user::Click(prefs, "PushButton2");
        EXPECT_EQ(Commands(), expected) << format;
    }
    EXPECT_EQ(App()->fileType, "pct");
}

TEST_F(prefsWinTest, ShowingTheOpenWindowAgainKeepsItsUnsavedEdits)
{
    Store({.fileName = "shot", .fileType = "jpg"});
    // The File menu's "Preferences" only shows the window, as here.
    auto prefs = prefsWin();
    prefs->Show();
    EXPECT_TRUE(prefs->Visible());
    EXPECT_EQ(prefs->nameField()->Text(), "shot") << "the window's Open event ran";

    Retype(prefs, "nameField", "unsaved");
    user::Click(prefs, "pngBtn");
    // The file changes on disk while the window is hidden, and the window shown again keeps its
    // unsaved state.
    Store({.fileName = "changed on disk", .fileType = "pct"});
    prefs->Hide();

    EXPECT_EQ(Open(), prefs);
    EXPECT_TRUE(prefs->Visible());
    EXPECT_EQ(prefs->nameField()->Text(), "unsaved");
    EXPECT_EQ(SelectedFormat(*prefs), "pngBtn");
    EXPECT_EQ(App()->fileType, "PNG") << "nothing was read again";
    EXPECT_EQ(App()->fileName, "shot");
}

TEST_F(prefsWinTest, TheCloseBoxActsLikeCancelAndTheNextOpeningStartsAfresh)
{
    Store({.fileName = "shot", .fileType = "jpg"});
    const std::string stored = ReadPrefs();
    auto prefs = Open();
    Retype(prefs, "nameField", "unsaved");
    user::Click(prefs, "pictBtn");
    // The close box acts like Cancel. The typed name is dropped, but the format click has already
    // written "pct" into memory, and the file is unchanged.
    user::CloseBox(prefs);
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(App()->fileName, "shot");
    EXPECT_EQ(App()->fileType, "pct");
    EXPECT_EQ(ReadPrefs(), stored);

    auto again = Open();
    // The next opening builds a new instance, which reads the file again.
    EXPECT_NE(again, prefs);
    EXPECT_EQ(again->nameField()->Text(), "shot");
    EXPECT_EQ(SelectedFormat(*again), "jpgBtn");
}

TEST_F(prefsWinTest, OpeningPutsTheStoredPromotionChoiceBackWhenAFileExists)
{
    Store({.dontShowAd = "false"});
    App()->dontShowAd = "true"; // as the promotion window's tick sets it
    // With a file, opening reads the stored promotion choice back over the one in memory. Without
    // a file, memory stays as it is.
    user::Click(Open(), "PushButton3");
    EXPECT_EQ(App()->dontShowAd, "false");

    std::filesystem::remove(PrefsPath());
    App()->dontShowAd = "true";
    user::Click(Open(), "PushButton3");
    EXPECT_EQ(App()->dontShowAd, "true");
}

// Saving while the capture window is closed builds it again, and its Open
// event reads the stored settings; what the preferences window showed must
// still be what is kept.
TEST_F(prefsWinTest, SaveSettingsWithTheCaptureWindowClosedKeepsWhatTheWindowShowed)
{
    const auto dest = UseDestination();
    // Each round runs once with the settings in a file and once with them only in memory. In both,
    // the rebuilt capture window must not override what the preferences window showed.
    for (const bool fileExists : {true, false}) {
        const Stored old{.fileName = "old", .destFolder = dest.string() + "/", .fileType = "jpg", .suffix = "true",
                         .saveAs = "false", .delay = "7", .dontShowAd = "true"};
        Store(old);
        if (!fileExists) {
            // The same settings, in memory only.
            prefsModule::getPrefs();
            std::filesystem::remove(PrefsPath());
        }
        // Auto-quit is off so that closing the capture window cannot request a quit.
        App()->SetAutoQuit(false);
        auto prefs = Open();
        user::CloseBox(::Window1());
        ASSERT_FALSE(GetImplicitWindow(Window1::RegisteredClassName));

        user::Click(prefs, "pngBtn");
        user::Click(prefs, "suffixBox");
        Retype(prefs, "nameField", "new");
        Retype(prefs, "delayField", "3");
        user::Click(prefs, "saveAsBox");
        const std::string shownFolder = prefs->destField()->Text();
        user::Click(prefs, "PushButton2");

        auto capture = std::dynamic_pointer_cast<class Window1>(GetImplicitWindow(Window1::RegisteredClassName));
        ASSERT_TRUE(capture) << fileExists;
        EXPECT_TRUE(capture->Visible()) << fileExists;
        EXPECT_EQ(capture->delayNum()->Text(), "3 sec.") << fileExists;
        EXPECT_EQ(App()->Num, 1) << fileExists << ": the capture window was built afresh";
        EXPECT_EQ(App()->fileName, "new") << fileExists;
        EXPECT_EQ(App()->destFolder, shownFolder) << fileExists;
        EXPECT_EQ(App()->fileType, "png") << fileExists;
        EXPECT_FALSE(App()->suffix) << fileExists;
        EXPECT_EQ(App()->saveAs, "true") << fileExists;
        EXPECT_EQ(App()->currentDelayTime, "3") << fileExists;
        // The last line is whatever dontShowAd holds in memory after the rebuild.
        EXPECT_EQ(ReadPrefs(), "new\n" + shownFolder + "\npng\nfalse\ntrue\n3\n" + App()->dontShowAd + "\n")
            << fileExists;
        EXPECT_FALSE(IsOpen());
        // The rebuilt capture window becomes the fixture's window for the next round and for the
        // fixture's own use.
        window = capture;
    }
}

// A choice made in memory after the preferences window read the file, here
// the promotion window's tick, survives the capture window's rebuild: it is
// written, and the rebuilt window opens a promotion window only as a fresh
// capture window would by that choice.
TEST_F(prefsWinTest, SaveSettingsWithTheCaptureWindowClosedKeepsThePromotionChoice)
{
    // ticked says whether the promotion window's CheckBox1 is clicked, and promotionStaysOpen
    // whether that window stays open through the save. promotionShownAfter says whether a
    // promotion window is open afterwards. Ticked and left open, the window stays and shows the
    // tick. Ticked and closed, none returns. Unticked, the rebuilt capture window opens one, as
    // the kept "false" asks.
    const struct {
        bool ticked;
        bool promotionStaysOpen;
        bool promotionShownAfter;
    } cases[] = {
        {true, true, true},
        {true, false, false},
        {false, false, true},
    };
    for (const auto& c : cases) {
        const std::string kept = c.ticked ? "true" : "false";
        Store({.dontShowAd = "false"});
        App()->SetAutoQuit(false);
        auto prefs = Open();
        user::CloseBox(::Window1());
        // The promotion window's accessor opens it while the capture window is closed.
        auto promotion = adWindow();
        if (c.ticked)
            user::Click(promotion, "CheckBox1");
        if (!c.promotionStaysOpen)
            user::CloseBox(promotion);

        user::Click(prefs, "PushButton2");
        EXPECT_EQ(App()->dontShowAd, kept) << c.ticked;
        EXPECT_TRUE(ReadPrefs().ends_with("\n" + kept + "\n")) << c.ticked << ": the last line holds the choice";
        const auto shown = std::dynamic_pointer_cast<class adWindow>(GetImplicitWindow(adWindow::RegisteredClassName));
        EXPECT_EQ(shown != nullptr, c.promotionShownAfter) << c.ticked << c.promotionStaysOpen;
        if (shown) {
            EXPECT_TRUE(shown->Visible());
            EXPECT_EQ(shown->CheckBox1()->Value(), c.ticked) << "the box shows the choice that is kept";
            user::CloseBox(shown);
        }
        // The rebuilt capture window becomes the fixture's window for the next case.
        window = std::dynamic_pointer_cast<class Window1>(GetImplicitWindow(Window1::RegisteredClassName));
        ASSERT_TRUE(window);
    }
}

// A delay beyond what a 32-bit period of milliseconds holds arms the timed
// capture with the longest period, never a negative or wrapped one.
TEST_F(prefsWinTest, AHugeDelaySavedHereGivesTheLongestPeriodNotAWrappedOne)
{
    // The field holds seconds and the timer period is in milliseconds. 2147483 s is 2147483000 ms,
    // which is under the 32-bit maximum of 2147483647 and so is kept. Every larger delay here is
    // held at that maximum.
    constexpr std::int32_t Longest = std::numeric_limits<std::int32_t>::max();
    const struct {
        const char* delay;
        std::int32_t period;
    } cases[] = {
        {"2147483", 2147483000},
        {"2147484", Longest},  // 2147484000 wraps to a negative period
        {"4294968", Longest},  // 4294968000 wraps to 704 ms
        {"99999999999999999999", Longest},
    };
    for (const auto& c : cases) {
        auto prefs = Open();
        Retype(prefs, "delayField", c.delay);
        user::Click(prefs, "PushButton2");
        EXPECT_EQ(window->delayNum()->Text(), std::string(c.delay) + " sec.");

        window->Show();
        Click({"screenBtn", "timedCaptureBtn", "captureBtn"});
        EXPECT_EQ(window->Timer1()->Period(), c.period) << c.delay;
        EXPECT_TRUE(window->Timer1()->Running()) << c.delay;
        // One second is far short of any of these delays, so the timer is still waiting.
        Backend().Advance(1000);
        EXPECT_TRUE(window->Timer1()->Running()) << c.delay << ": the capture waits for its delay";
        // No capture command is recorded in any round, as the check after the loop shows.
        Click({"timedCaptureBtn"});
    }
    EXPECT_TRUE(Commands().empty());
}

/*
 * Drives the showcase window's controls through Qt itself, by QTest clicks and keys or by calls on
 * the framework's controls. It checks the Qt widgets that stand for those controls and the
 * window's log of raised events. Going by the expectations, a field's log entry holds its name,
 * its text and its selection as start+length. QTest events go straight to the given widget, so
 * only the tests that call childAt check which widget a point would reach.
 */
#include "tests/qt/QtShowcaseTest.h"

#include "platform/controls/BevelButton.h"
#include "platform/controls/PushButton.h"
#include "platform/graphics/Picture.h"

#include <QCheckBox>
#include <QClipboard>
#include <QFontInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <algorithm>

class QtControlTest : public QtShowcaseTest {
protected:
    // QTest clicks the centre of the named control's widget when it is given no position.
    void Click(const std::string& control) { QTest::mouseClick(WidgetOf(*window, control), Qt::LeftButton); }
};

TEST_F(QtControlTest, CaptionsAndTextsShowAsTheyStand)
{
    // An "&" in a caption is shown, not taken for a mnemonic.
    EXPECT_EQ(WidgetOf<QPushButton>(*window, "okBtn")->text(), "OK && go");
    EXPECT_EQ(WidgetOf<QToolButton>(*window, "bevelBtn")->text(), "Bevel");
    EXPECT_EQ(WidgetOf<QRadioButton>(*window, "oneBtn")->text(), "One");
    EXPECT_EQ(WidgetOf<QCheckBox>(*window, "tickBox")->text(), "Tick");

    auto* label = WidgetOf<QLabel>(*window, "label");
    EXPECT_EQ(label->text(), "Line one\nLine two") << "carriage returns break a Multiline label's lines";
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_TRUE(label->wordWrap());
    EXPECT_EQ(label->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(84, 92, 184));

    // Switched off at run time, Multiline turns the line break into a blank and drops word wrap.
    window->label()->SetProperty({"Multiline", false});
    EXPECT_EQ(label->text(), "Line one Line two");
    EXPECT_FALSE(label->wordWrap());
}

TEST_F(QtControlTest, SystemIsTheDesignedFaceSizesCountPixelsAndZeroIsTwelve)
{
    const QFont ok = WidgetOf(*window, "okBtn")->font();
    // The sizes are pixel sizes, not point sizes.
    EXPECT_EQ(ok.pixelSize(), 14);
    EXPECT_TRUE(QFontInfo(ok).family().startsWith("Nimbus Sans"))
        << "\"System\" is the Helvetica-metric face, not " << QFontInfo(ok).family().toStdString();
    EXPECT_EQ(WidgetOf(*window, "label")->font().pixelSize(), 11);
    EXPECT_EQ(WidgetOf(*window, "field")->font().pixelSize(), 12);

    // A text size set from code replaces the designed one on the widget at once.
    window->field()->SetTextSize(20);
    EXPECT_EQ(WidgetOf(*window, "field")->font().pixelSize(), 20);

    // Message boxes, menus and dialogs take the application's font.
    const QFont standard = QApplication::font();
    EXPECT_TRUE(QFontInfo(standard).family().startsWith("Nimbus Sans"));
    EXPECT_EQ(standard.pixelSize(), 12);
}

TEST_F(QtControlTest, ChangesFromCodeReachTheWidgetsAndRaiseNothing)
{
    auto ok = window->ControlNamed<PushButton>("okBtn");
    ok->SetCaption("Go");
    ok->SetLeft(30);
    ok->SetTop(31);
    ok->SetWidth(60);
    ok->SetHeight(25);
    ok->SetEnabled(false);
    // The checkbox is hidden first and then ticked, so a value set on a hidden control must still
    // reach its widget.
    window->tickBox()->SetVisible(false);
    window->tickBox()->SetValue(true);
    window->twoBtn()->SetValue(true);
    window->field()->SetText("from code");
    window->label()->SetText("Changed");

    auto* button = WidgetOf<QPushButton>(*window, "okBtn");
    EXPECT_EQ(button->text(), "Go");
    EXPECT_EQ(button->geometry(), QRect(30, 31, 60, 25));
    EXPECT_FALSE(button->isEnabled());
    EXPECT_FALSE(WidgetOf(*window, "tickBox")->isVisible());
    EXPECT_TRUE(WidgetOf<QCheckBox>(*window, "tickBox")->isChecked());
    EXPECT_TRUE(WidgetOf<QRadioButton>(*window, "twoBtn")->isChecked());
    EXPECT_EQ(WidgetOf<QLineEdit>(*window, "field")->text(), "from code");
    EXPECT_EQ(WidgetOf<QLabel>(*window, "label")->text(), "Changed");
    // None of these calls from code, the value changes included, may add anything to the log.
    EXPECT_TRUE(window->log.empty());
}

TEST_F(QtControlTest, ClicksRaiseActionAndOnlyOnEnabledControls)
{
    Click("okBtn");
    Click("bevelBtn");
    Click("tickBox");
    EXPECT_TRUE(WidgetOf<QCheckBox>(*window, "tickBox")->isChecked());
    Click("tickBox");
    EXPECT_FALSE(WidgetOf<QCheckBox>(*window, "tickBox")->isChecked());
    // Once disabled, the button ignores the click, so the log ends with the two tickBox entries.
    window->ControlNamed<RectControl>("okBtn")->SetEnabled(false);
    Click("okBtn");
    EXPECT_EQ(window->log, (std::vector<std::string>{"okBtn", "bevelBtn", "tickBox on", "tickBox off"}));
}

TEST_F(QtControlTest, TheRadioGroupIsTheWindowsOwnIncludingNoneSelected)
{
    auto* one = WidgetOf<QRadioButton>(*window, "oneBtn");
    auto* two = WidgetOf<QRadioButton>(*window, "twoBtn");
    EXPECT_FALSE(one->isChecked() || two->isChecked()) << "none is selected as designed";

    Click("oneBtn");
    EXPECT_TRUE(one->isChecked());
    Click("twoBtn");
    EXPECT_FALSE(one->isChecked());
    EXPECT_TRUE(two->isChecked());
    // Qt alone would clear a radio button that is not exclusive; the
    // selected one stays selected and raises Action again.
    Click("twoBtn");
    EXPECT_TRUE(two->isChecked());
    EXPECT_EQ(window->log, (std::vector<std::string>{"oneBtn", "twoBtn", "twoBtn"}));

    // Clearing the selected button from code leaves neither button selected, as at the start.
    window->twoBtn()->SetValue(false);
    EXPECT_FALSE(one->isChecked() || two->isChecked());
}

TEST_F(QtControlTest, TypingAndSelectingRaiseSelChangeButTextFromCodeDoesNot)
{
    auto* edit = WidgetOf<QLineEdit>(*window, "field");
    edit->setFocus();
    QTest::keyClicks(edit, "ab");
    QTest::keyClick(edit, Qt::Key_Home, Qt::ShiftModifier);
    // Typing leaves the insertion point after each letter, giving 1+0 and 2+0. Shift+Home then
    // selects both letters from position 0, giving 0+2.
    EXPECT_EQ(window->log, (std::vector<std::string>{"field a 1+0", "field ab 2+0", "field ab 0+2"}));
    EXPECT_EQ(window->field()->Text(), "ab");

    window->log.clear();
    // Text set from code raises no SelChange, even when it holds a character outside the Basic
    // Multilingual Plane.
    window->field()->SetText("x\U0001F600y");
    EXPECT_EQ(edit->text(), QString::fromUtf8("x\U0001F600y"));
    EXPECT_TRUE(window->log.empty());

    // Positions count characters: the face is one, though Qt counts two.
    QTest::keyClick(edit, Qt::Key_Home);
    QTest::keyClick(edit, Qt::Key_Right);
    QTest::keyClick(edit, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(window->log, (std::vector<std::string>{"field x\U0001F600y 0+0", "field x\U0001F600y 1+0",
                                                     "field x\U0001F600y 1+1"}));
}

TEST_F(QtControlTest, AHandlerThatSetsTheFieldsTextIsShownAtOnce)
{
    auto* edit = WidgetOf<QLineEdit>(*window, "field");
    edit->setFocus();
    auto field = window->field();
    // As a field that takes digits only puts its value back.
    field->InstallInstanceEventHandler("SelChange", Delegate(Delegate::Plain([target = field.get()] {
                                           if (target->Text() != "5")
                                               target->SetText("5");
                                       })));
    QTest::keyClicks(edit, "x");
    EXPECT_EQ(field->Text(), "5");
    EXPECT_EQ(edit->text(), "5");
    EXPECT_EQ(field->SelStart(), 1);
    EXPECT_EQ(edit->cursorPosition(), 1);
}

TEST_F(QtControlTest, ALineBreakPastedIntoAOneLineFieldIsTheBlankItShows)
{
    auto* edit = WidgetOf<QLineEdit>(*window, "field");
    edit->setFocus();
    window->field()->SetText("xy");
    // Left puts the insertion point between x and y, so the paste lands there.
    QTest::keyClick(edit, Qt::Key_Left);
    window->log.clear();
    // Each of the three break characters becomes one blank, so \r\n gives two. That makes "xab cd
    // efy", 11 characters, with the insertion point at 10, just after "ef".
    QGuiApplication::clipboard()->setText("ab\ncd\r\nef");
    QTest::keySequence(edit, QKeySequence::Paste);
    EXPECT_EQ(window->field()->Text(), "xab cd  efy");
    EXPECT_EQ(edit->text(), "xab cd  efy");
    EXPECT_EQ(edit->cursorPosition(), 10) << "the insertion point stays after the pasted text";
    EXPECT_EQ(window->log, std::vector<std::string>{"field xab cd  efy 10+0"});
}

TEST_F(QtControlTest, EditFieldLooksFollowItsProperties)
{
    auto field = window->field();
    auto* edit = WidgetOf<QLineEdit>(*window, "field");
    struct Case {
        std::int32_t alignment;
        Qt::Alignment shown;
    };
    // Alignment 0 and 1 both show left-aligned; 2 centres and 3 aligns right.
    for (const Case& c : {Case{0, Qt::AlignLeft}, Case{1, Qt::AlignLeft}, Case{2, Qt::AlignHCenter},
                          Case{3, Qt::AlignRight}}) {
        field->SetProperty({"Alignment", c.alignment});
        EXPECT_EQ(edit->alignment() & Qt::AlignHorizontal_Mask, c.shown) << c.alignment;
    }
    // Every property is set before any is checked, so one setting that undid an earlier one would
    // show.
    field->SetProperty({"Border", false});
    field->SetProperty({"ReadOnly", true});
    field->SetProperty({"Password", true});
    field->SetProperty({"LimitText", 4});
    field->SetProperty({"TextColor", RGB(200, 0, 0)});
    EXPECT_FALSE(edit->hasFrame());
    EXPECT_TRUE(edit->isReadOnly());
    EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
    EXPECT_EQ(edit->maxLength(), 4);
    EXPECT_EQ(edit->palette().color(QPalette::Text), QColor(200, 0, 0));
}

// Each control below is made after the field, so it lies over it where it
// overlaps it: a label whose text leaves a gap for a field, a canvas that
// reaches down beside a field, a separator across one. Qt gives a click to
// the topmost widget under it, and hands one that this widget ignores to its
// parent, never to the field beside it.
TEST_F(QtControlTest, AClickOnAFieldUnderAControlWithoutAUseForClicksReachesTheField)
{
    const struct {
        const char* control;
        int left, top;
    } overlapping[] = {
        {"label", 0, 100},
        {"Canvas1", 0, 105},
        {"Separator1", 0, 114},
    };
    const QRect field = WidgetOf(*window, "field")->geometry();
    // A point four pixels inside the field's top-left corner, which each overlapping control is
    // moved to cover.
    const QPoint upperLeft = field.topLeft() + QPoint(4, 4);
    for (const auto& c : overlapping) {
        auto control = window->ControlNamed<RectControl>(c.control);
        control->SetLeft(c.left);
        control->SetTop(c.top);
        // This confirms the control really covers the point, so a childAt answer of the field is
        // not down to a miss.
        ASSERT_TRUE(WidgetOf(*window, c.control)->geometry().contains(upperLeft)) << c.control;
        EXPECT_EQ(ContentOf(*window)->childAt(upperLeft), WidgetOf(*window, "field")) << c.control;
        // Puts the control back at left 0, top 200 before the next case, so the cases are checked
        // one at a time.
        control->SetLeft(0);
        control->SetTop(200);
    }
}

TEST_F(QtControlTest, ACanvasThatTakesTheFocusTakesAClickOverAField)
{
    window->Canvas1()->SetLeft(0);
    window->Canvas1()->SetTop(105);
    // A canvas that takes the focus wins the point over the field; once AcceptFocus is off again,
    // the point goes back to the field.
    window->Canvas1()->SetProperty({"AcceptFocus", true});
    const QPoint upperLeft = WidgetOf(*window, "field")->geometry().topLeft() + QPoint(4, 4);
    EXPECT_EQ(ContentOf(*window)->childAt(upperLeft), WidgetOf(*window, "Canvas1"));

    // Focus is given only within the active window, and it may arrive after the call, hence the
    // wait.
    QApplication::setActiveWindow(FrameOf(*window));
    QTest::mouseClick(WidgetOf(*window, "Canvas1"), Qt::LeftButton);
    EXPECT_TRUE(WaitFor([&] { return WidgetOf(*window, "Canvas1")->hasFocus(); })) << "the click gives it the focus";

    window->Canvas1()->SetProperty({"AcceptFocus", false});
    EXPECT_EQ(ContentOf(*window)->childAt(upperLeft), WidgetOf(*window, "field"));
}

TEST_F(QtControlTest, TheTabKeyTypesATabOnlyIntoAFieldThatAcceptsTabs)
{
    auto* edit = WidgetOf<QLineEdit>(*window, "field");
    QApplication::setActiveWindow(FrameOf(*window));
    edit->setFocus();
    ASSERT_TRUE(WaitFor([&] { return edit->hasFocus(); }));
    // Without AcceptTabs, Tab moves the focus on and types nothing, so the text and the log stay
    // unchanged.
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_FALSE(edit->hasFocus()) << "Tab moves on to the next control";
    EXPECT_EQ(window->field()->Text(), "");
    EXPECT_TRUE(window->log.empty());

    window->field()->SetProperty({"AcceptTabs", true});
    edit->setFocus();
    QTest::keyClicks(edit, "a");
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(window->field()->Text(), "a\t");
    EXPECT_EQ(edit->text(), "a\t");
    ASSERT_FALSE(window->log.empty());
    // After "a" and a tab the insertion point stands after both characters: 2+0.
    EXPECT_EQ(window->log.back(), "field a\t 2+0");
}

TEST_F(QtControlTest, AFieldShowsItHasTheFocusOnlyWithItsFocusRing)
{
    auto* edit = WidgetOf<QLineEdit>(*window, "field");
    // The frame, where the focus shows; the text cursor blinks inside it.
    auto frame = [&] {
        const QImage shown = edit->grab().toImage();
        std::vector<QRgb> pixels;
        for (int x = 0; x < shown.width(); ++x)
            pixels.push_back(shown.pixel(x, 0));
        for (int y = 0; y < shown.height(); ++y)
            pixels.push_back(shown.pixel(0, y));
        return pixels;
    };
    const auto unfocused = frame();
    QApplication::setActiveWindow(FrameOf(*window));
    edit->setFocus();
    ASSERT_TRUE(WaitFor([&] { return edit->hasFocus(); }));
    EXPECT_NE(frame(), unfocused) << "the designed focus ring shows";
    window->field()->SetProperty({"UseFocusRing", false});
    // With UseFocusRing off, the focused field's frame must match the unfocused one pixel for
    // pixel.
    EXPECT_EQ(frame(), unfocused);
}

TEST_F(QtControlTest, TabSkipsTheBevelButtonsAndCanvasesThatTakeNoFocus)
{
    // The names of the widgets that Tab gives the focus to, once round the
    // window from the OK button.
    auto tabChain = [&] {
        QWidget* start = WidgetOf(*window, "okBtn");
        start->setFocus();
        EXPECT_TRUE(WaitFor([&] { return start->hasFocus(); }));
        std::vector<std::string> reached;
        // At most 20 presses, so a chain that never returns to the OK button still ends.
        for (int presses = 0; presses < 20; ++presses) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* focused = QApplication::focusWidget();
            // The round ends at a null focus widget or back at the start; the start itself is not
            // recorded.
            if (!focused || focused == start)
                break;
            reached.push_back(focused->objectName().toStdString());
        }
        return reached;
    };
    auto reaches = [](const std::vector<std::string>& chain, const char* name) {
        return std::find(chain.begin(), chain.end(), name) != chain.end();
    };
    QApplication::setActiveWindow(FrameOf(*window));

    // As the showcase leaves them: a bevel button takes the focus, a canvas
    // does not.
    auto chain = tabChain();
    EXPECT_TRUE(reaches(chain, "oneBtn") && reaches(chain, "field")) << "Tab goes round the window";
    EXPECT_TRUE(reaches(chain, "bevelBtn"));
    EXPECT_FALSE(reaches(chain, "Canvas1"));

    // Reversing both settings must swap which of the two Tab reaches.
    window->ControlNamed<BevelButton>("bevelBtn")->SetProperty({"AcceptFocus", false});
    window->Canvas1()->SetProperty({"AcceptFocus", true});
    chain = tabChain();
    EXPECT_TRUE(reaches(chain, "oneBtn") && reaches(chain, "field"));
    EXPECT_FALSE(reaches(chain, "bevelBtn"));
    EXPECT_TRUE(reaches(chain, "Canvas1"));
    EXPECT_TRUE(window->log.empty()) << "moving the focus raises nothing";
}

TEST_F(QtControlTest, ACanvasShowsItsBackdropUnderWhatPaintDraws)
{
    // A 40 by 30 picture filled blue. The test expects red from Paint at (5,5) and the blue
    // backdrop at (20,20).
    auto backdrop = NewPicture(40, 30, 32);
    backdrop->Graphics()->SetForeColor(RGB(0, 0, 255));
    backdrop->Graphics()->FillRect(0, 0, 40, 30);
    window->Canvas1()->SetBackdrop(backdrop);

    const QImage shown = WidgetOf(*window, "Canvas1")->grab().toImage();
    EXPECT_EQ(shown.pixelColor(5, 5), QColor(255, 0, 0)) << "drawn by Paint";
    EXPECT_EQ(shown.pixelColor(20, 20), QColor(0, 0, 255)) << "the backdrop";
    EXPECT_GT(window->paints, 0);

    // What is drawn into the backdrop later shows at the next painting.
    backdrop->Graphics()->SetForeColor(RGB(0, 255, 0));
    backdrop->Graphics()->FillRect(30, 20, 10, 10);
    // The count is taken before Refresh so that only a paint after it ends the wait. The green
    // square at 30,20, 10 on a side, covers (35,25).
    const int paints = window->paints;
    window->Canvas1()->Refresh();
    ASSERT_TRUE(WaitFor([&] { return window->paints > paints; })) << "Refresh paints the canvas again";
    EXPECT_EQ(WidgetOf(*window, "Canvas1")->grab().toImage().pixelColor(35, 25), QColor(0, 255, 0));
}

TEST_F(QtControlTest, SeparatorsAreLinesAlongTheirLongerSide)
{
    // The shape follows the longer side: Separator1 draws a horizontal line and Separator2 a
    // vertical one.
    EXPECT_EQ(WidgetOf<QFrame>(*window, "Separator1")->frameShape(), QFrame::HLine);
    EXPECT_EQ(WidgetOf<QFrame>(*window, "Separator2")->frameShape(), QFrame::VLine);
}

/*
 * Tests how the Qt backend shows the test application's menu tree: each window's QMenuBar, the
 * status icon's menu while no window shows a bar, a keyboard shortcut that two items share,
 * enabled states, renames in place, and edit items acting on a focused QLineEdit. The helpers read
 * the Qt widgets back as strings, and Type sends Ctrl plus a key to the frame or to an open menu.
 * Bar and Menu dereference without checks, so they rely on the bar and the indexed submenu
 * existing.
 */
#include "tests/qt/QtShowcaseTest.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

class QtMenuTest : public QtShowcaseTest {
protected:
    void SetUp() override
    {
        QtShowcaseTest::SetUp();
        // The Ctrl keys the tests type are sent to this frame, so it has to be the active window
        // first.
        ASSERT_TRUE(WaitFor([&] { return QApplication::activeWindow() == FrameOf(*window); }));
    }

    QMenuBar& Bar() const { return *FrameOf(*window)->findChild<QMenuBar*>(); }

    QMenu& Menu(int index) const { return *Bar().actions().at(index)->menu(); }

    QStringList Texts(const QWidget& menu) const
    {
        QStringList texts;
        for (QAction* action : menu.actions())
            texts << (action->isSeparator() ? "-" : action->text());
        return texts;
    }

    QStringList Shortcuts(const QWidget& menu) const
    {
        QStringList shortcuts;
        for (QAction* action : menu.actions())
            shortcuts << action->shortcut().toString(QKeySequence::PortableText);
        return shortcuts;
    }

    void Type(Qt::Key key, QWidget* into = nullptr)
    {
        QTest::keyClick(into ? into : FrameOf(*window), key, Qt::ControlModifier);
    }
};

TEST_F(QtMenuTest, TheBarShowsTheApplicationsTreeWithMnemonicsAndShortcuts)
{
    EXPECT_EQ(Texts(Bar()), (QStringList{"&File", "&Edit", "Window"}));
    EXPECT_EQ(Texts(Menu(0)), (QStringList{"Quit", "First", "No handler"}));
    EXPECT_EQ(Texts(Menu(1)), (QStringList{"&Undo", "-", "Cu&t", "&Copy", "&Paste", "Clear"}));
    EXPECT_EQ(Texts(Menu(2)), (QStringList{"Second"}));
    EXPECT_EQ(Shortcuts(Menu(0)), (QStringList{"Ctrl+Q", "Ctrl+O", "Ctrl+N"}));
    EXPECT_EQ(Shortcuts(Menu(1)), (QStringList{"Ctrl+Z", "", "Ctrl+X", "Ctrl+C", "Ctrl+V", ""}));
    // Window's "Second" carries the same Ctrl+O as File's "First".
    EXPECT_EQ(Shortcuts(Menu(2)), (QStringList{"Ctrl+O"})) << "\"Cmd+o\" is the same key";
    for (QAction* menu : Bar().actions())
        EXPECT_TRUE(menu->shortcut().isEmpty()) << "a menu's title takes no shortcut";
}

TEST_F(QtMenuTest, ChoosingAnItemRunsItsHandlerAndQuitRaisesClose)
{
    Menu(2).actions().at(0)->trigger();
    EXPECT_EQ(app->chosen, std::vector<std::string>{"second"});
    // Quit raises the application's close and starts the runtime quitting.
    Menu(0).actions().at(0)->trigger();
    EXPECT_EQ(app->closes, 1);
    EXPECT_TRUE(RuntimeQuitting());
}

TEST_F(QtMenuTest, OneKeyServesBothItemsThatShareItOnce)
{
    // The menu bars of both windows hold every key.
    auto other = Stretch();
    ASSERT_TRUE(WaitFor([&] { return Shown(*other); }));
    // Ctrl+O belongs to both First and Second, yet one press runs only First.
    Type(Qt::Key_O);
    EXPECT_EQ(app->chosen, std::vector<std::string>{"first"}) << "the first enabled item in display order";

    auto first = app->MenuBar()->Lookup("first");
    first->SetAutoEnable(false);
    // With First disabled and auto-enable off, the same key goes to Second.
    first->SetEnabled(false);
    Type(Qt::Key_O);
    EXPECT_EQ(app->chosen, (std::vector<std::string>{"first", "second"}));

    Type(Qt::Key_Q);
    EXPECT_EQ(app->closes, 1);
}

TEST_F(QtMenuTest, KeysWorkWhileAMenuIsOpen)
{
    // The key of an item in the open menu, of an item in another menu, and
    // the key that items of both menus share.
    for (int open : {0, 2}) {
        QMenu& menu = Menu(open);
        // Shown at the frame's top-left corner; the wait makes sure the menu is the active popup
        // before the key is sent to it.
        menu.popup(FrameOf(*window)->mapToGlobal(QPoint(0, 0)));
        ASSERT_TRUE(WaitFor([&] { return QApplication::activePopupWidget() == &menu; })) << open;
        app->chosen.clear();
        // Whether the open menu is File, which holds First, or Window, which holds Second, Ctrl+O
        // runs First just once.
        Type(Qt::Key_O, &menu);
        EXPECT_EQ(app->chosen, std::vector<std::string>{"first"}) << "menu " << open;
        menu.hide();
    }

    Menu(0).popup(FrameOf(*window)->mapToGlobal(QPoint(0, 0)));
    ASSERT_TRUE(WaitFor([&] { return QApplication::activePopupWidget() == &Menu(0); }));
    Type(Qt::Key_Q, &Menu(0));
    EXPECT_EQ(app->closes, 1);
}

TEST_F(QtMenuTest, EnabledStatesFollowTheApplication)
{
    // File's third item, "No handler".
    QAction* orphan = Menu(0).actions().at(2);
    EXPECT_FALSE(orphan->isEnabled()) << "no handler answers to it";

    auto first = app->MenuBar()->Lookup("first");
    // Auto-enable is switched off so that SetEnabled alone decides the state.
    first->SetAutoEnable(false);
    first->SetEnabled(false);
    EXPECT_FALSE(Menu(0).actions().at(1)->isEnabled());
    first->SetEnabled(true);
    EXPECT_TRUE(Menu(0).actions().at(1)->isEnabled());

    // Opening a menu brings the states up to date first.
    first->SetAutoEnable(true);
    app->AddMenuHandler("orphan", RuntimeCreateDelegate(app.get(), &TestApp::first_Action));
    // Emitting the signal a menu sends before it opens; with a handler now added for "orphan", the
    // item turns enabled.
    emit Menu(0).aboutToShow();
    EXPECT_TRUE(orphan->isEnabled());
}

TEST_F(QtMenuTest, TextChangesReachTheBarInPlace)
{
    QAction* second = Menu(2).actions().at(0);
    app->MenuBar()->Lookup("second")->SetText("Renamed");
    // The same QAction is kept and changed, not replaced.
    EXPECT_EQ(Menu(2).actions().at(0), second);
    EXPECT_EQ(second->text(), "Renamed");

    app->MenuBar()->Lookup("second")->SetKeyboardShortcut("Cmd+2");
    // "Cmd+2" ends up as Ctrl+2 on this backend.
    EXPECT_EQ(second->shortcut(), QKeySequence("Ctrl+2"));
    Type(Qt::Key_2);
    EXPECT_EQ(app->chosen, std::vector<std::string>{"second"});
}

TEST_F(QtMenuTest, EditItemsEditTheFocusedField)
{
    auto* edit = WidgetOf<QLineEdit>(*window, "field");
    edit->setFocus();
    ASSERT_TRUE(WaitFor([&] { return QApplication::focusWidget() == edit; }));
    QTest::keyClicks(edit, "hello");
    // With all five letters selected, Copy and Cut act on the whole "hello"; clearing the log
    // leaves only what the edits raise.
    edit->selectAll();
    window->log.clear();

    struct Step {
        const char* item;
        const char* text;
    };
    // Cut empties the field, Paste brings back the copied text, and Undo reverses the paste.
    for (const Step& step : {Step{"EditCopy", "hello"}, Step{"EditCut", ""}, Step{"EditPaste", "hello"},
                             Step{"EditUndo", ""}}) {
        app->ChooseMenuItem(app->MenuBar()->Lookup(step.item));
        EXPECT_EQ(window->field()->Text(), step.text) << step.item;
        EXPECT_EQ(edit->text(), step.text) << step.item;
    }
    EXPECT_EQ(window->log, (std::vector<std::string>{"field  0+0", "field hello 5+0", "field  0+0"}))
        << "edits raise SelChange as typing does; copying changes nothing";

    window->field()->SetText("abc");
    // Shift+Left selects the last letter, so Clear turns "abc" into "ab".
    QTest::keyClick(edit, Qt::Key_Left, Qt::ShiftModifier);
    app->ChooseMenuItem(app->MenuBar()->Lookup("EditClear"));
    EXPECT_EQ(window->field()->Text(), "ab") << "Clear deletes the selection";
    app->ChooseMenuItem(app->MenuBar()->Lookup("EditClear"));
    EXPECT_EQ(window->field()->Text(), "ab") << "and nothing without one";

    window->field()->SetProperty({"ReadOnly", true});
    edit->selectAll();
    app->ChooseMenuItem(app->MenuBar()->Lookup("EditCut"));
    EXPECT_EQ(edit->text(), "ab") << "a read-only field is not cut";
}

TEST_F(QtMenuTest, WhileNoWindowShowsTheBarTheStatusIconsMenuHoldsTheSameMenus)
{
    auto timer = window->Timer1();
    timer->SetPeriod(30'000);
    timer->SetMode(2);
    window->Hide();
    // Once the only window is hidden, the runtime offers its menus elsewhere.
    ASSERT_TRUE(RuntimeMenusOfferedElsewhere());
    QMenu* status = nullptr;
    // The status icon's menu is found among the top-level widgets by its object name.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == "StatusIconMenu")
            status = qobject_cast<QMenu*>(widget);
    }
    ASSERT_TRUE(status);

    EXPECT_EQ(Texts(*status), Texts(Bar()));
    for (int m = 0; m < 3; ++m) {
        QMenu& menu = *status->actions().at(m)->menu();
        EXPECT_EQ(Texts(menu), Texts(Menu(m)));
        EXPECT_EQ(Shortcuts(menu), Shortcuts(Menu(m)));
        for (int i = 0; i < menu.actions().size(); ++i)
            EXPECT_EQ(menu.actions().at(i)->isEnabled(), Menu(m).actions().at(i)->isEnabled()) << m << "/" << i;
    }
    // Second, the first item of the status menu's third submenu.
    QAction* second = status->actions().at(2)->menu()->actions().at(0);
    app->MenuBar()->Lookup("second")->SetText("Renamed");
    EXPECT_EQ(second->text(), "Renamed") << "changes reach it as they reach a bar";

    second->trigger();
    EXPECT_EQ(app->chosen, std::vector<std::string>{"second"});

    status->popup(QPoint(0, 0));
    ASSERT_TRUE(WaitFor([&] { return QApplication::activePopupWidget() == status; }));
    // Ctrl+O still runs First, the first enabled item, while the status menu is open.
    Type(Qt::Key_O, status);
    EXPECT_EQ(app->chosen, (std::vector<std::string>{"second", "first"})) << "its keys work while it is open";
    status->hide();
    window->Show();
    // Showing a window again takes the menus back, and the status menu is hidden.
    EXPECT_FALSE(RuntimeMenusOfferedElsewhere());
    EXPECT_FALSE(status->isVisible());
}

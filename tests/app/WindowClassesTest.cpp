#include "tests/support/SystemTest.h"
#include "tests/support/WindowClasses.h"

#include "platform/windows/Window.h"

#include <algorithm>

// Every window class that the program registers is reached by its name
// through its accessor, which builds it with all its controls and handlers
// bound; the tests that walk every window rely on it.

using WindowClassesTest = SystemTest;

TEST_F(WindowClassesTest, EveryRegisteredWindowIsBuiltThroughTheAccessorOfItsName)
{
    NewAppInstance();
    const auto names = RegisteredWindowClasses();
    for (const char* expected : {"Window1.Window1", "aboutWin.aboutWin", "prefsWin.prefsWin",
                                 "captionWindow.captionWindow", "adWindow.adWindow"})
        EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;

    for (const std::string& name : names) {
        const WindowAccessor accessor = WindowAccessorFor(name);
        ASSERT_TRUE(accessor) << name << " has no accessor built on ImplicitWindow";
        const Ref<Window> window = accessor();
        ASSERT_TRUE(window) << name;
        EXPECT_EQ(window->RegisteredName(), name);
        EXPECT_EQ(GetImplicitWindow(name), window) << "the accessor gives the class's one instance";
        EXPECT_EQ(accessor(), window);
    }
    EXPECT_FALSE(WindowAccessorFor("App")) << "only window classes have accessors";
}

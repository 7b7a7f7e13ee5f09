#pragma once

#include "tests/support/TestApp.h"
#include "tests/qt/QtTestSupport.h"
#include "tests/qt/QtTestWindows.h"

// A test on the Qt backend with the test application running and the
// showcase window open, its log empty.
class QtShowcaseTest : public QtBackendTest {
protected:
    void SetUp() override
    {
        QtBackendTest::SetUp();
        app = StartTestApp();
        window = Showcase();
        window->log.clear();
    }

    Ref<TestApp> app;
    Ref<ShowcaseWindow> window;
};

#pragma once

#include "tests/support/HeadlessTest.h"

#include "app/App.h"
#include "app/Startup.h"

// A test of the system itself: the class tables are built and the start-up
// steps run as the program runs them, without entering the event loop, which
// the test plays instead.
class SystemTest : public HeadlessTest {
protected:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        initialize();
    }

    void TearDown() override
    {
        finalize();
        HeadlessTest::TearDown();
    }

    // Start-up up to the event loop.
    void StartApplication()
    {
        InitFileTypes();
        NewAppInstance();
        ApplicationAddMenuHandlers();
        MakeDefaultView();
    }
};

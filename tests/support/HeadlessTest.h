#pragma once

#include "tests/support/BackendTest.h"

#include "platform/headless/HeadlessBackend.h"

// A test on the framework without a display.
class HeadlessTest : public BackendTest<HeadlessBackend> {
protected:
    HeadlessDialogs& Dialogs() { return Backend().Dialogs(); }
    const std::vector<std::string>& Messages() { return Backend().Dialogs().Messages(); }
};

#include "tests/qt/QtTestSupport.h"

// gtest owns its environments; the offscreen one serves every test here.
const testing::Environment* const Offscreen =
    testing::AddGlobalTestEnvironment(new QApplicationEnvironment("offscreen"));

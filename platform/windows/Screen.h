#pragma once

#include "platform/runtime/Backend.h"

// The main screen's available area as the backend finds it now: where a
// window, with what its menu bar and the window manager add around its
// content, stays whole on the screen.
ScreenArea AvailableScreenArea();

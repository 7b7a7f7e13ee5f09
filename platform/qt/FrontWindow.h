#pragma once

#include <cstdint>

class QWidget;

// Brings a shown top-level widget to the front and gives it the keyboard
// focus. Under an X11 window manager the request says that it follows the
// user's input of that time (UserInputTime), as the manager's rules against
// focus stealing expect; a manager refuses a request that seems to come out
// of nowhere while the user works in another window.
void BringToFront(QWidget& topLevel, std::uint32_t userInputTime);

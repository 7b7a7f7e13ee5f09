#pragma once

#include "platform/commands/screencapture/Display.h"
#include "platform/commands/screencapture/Outcome.h"
#include "platform/commands/screencapture/Rect.h"

// The user's picks, made with the crosshair while the tool holds the pointer
// and the keyboard. Each gives the part of the screen to capture, or fails
// with the cause: Escape, a lost grab, a lost display.

// A section dragged out with button 1: from the pixel where the button went
// down up to, not including, the one where it came up. A click that moves
// the pointer no more than a few pixels picks the window under the pointer,
// as PickWindow does.
Outcome<Rect> PickSection(const Display& display);

// The top-level window clicked with button 1, with its window manager's frame
// and its border, as far as it lies on the screen. A click on the bare
// desktop picks the entire screen.
Outcome<Rect> PickWindow(const Display& display);

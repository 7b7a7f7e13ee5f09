#pragma once

class QWidget;

// Hides a top-level widget of Qt's Wayland platform and returns only when
// the compositor has taken it off the screen.
void HideFromCompositor(QWidget& topLevel);

// Whether the program runs in a Wayland session, also as an X11 client of
// Xwayland: WAYLAND_DISPLAY is set, or XDG_SESSION_TYPE says "wayland".
bool InWaylandSession();

// Lets the compositor of a Wayland session show the screen as it now is:
// it learns of changes from its clients (Xwayland among them) at once, and
// paints them with its next frames.
void WaitForCompositorFrames();

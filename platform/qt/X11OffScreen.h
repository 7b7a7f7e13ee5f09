#pragma once

class QWidget;

// Hides a top-level widget and, on X11 and on Wayland, returns only when it
// is really off the screen; elsewhere it hides it plainly.
void HideFromScreen(QWidget& topLevel);

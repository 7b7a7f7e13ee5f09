#pragma once

#include <QPoint>

#include <optional>

class QWidget;

// Shows a top-level widget whose place was set before, and on X11 returns
// only when it is on the screen with its inside (the window itself, within
// any frame) at that place. Elsewhere it shows it plainly.
void ShowOnScreen(QWidget& topLevel, const std::optional<QPoint>& place);

// Where the inside of a shown top-level widget stands on the screen, as the
// X server has it: Qt's own geometry follows only as Qt handles the window
// system's notices. Nothing on another platform.
std::optional<QPoint> InsideOnScreen(const QWidget& topLevel);

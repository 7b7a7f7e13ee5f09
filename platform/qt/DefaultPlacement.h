#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

// Where a window of the default placement (Placement 0) opens: the first at
// a margin from the top-left of the screen's available area, each further
// one a step down and right from the last, so that none opens exactly over
// another even without a window manager. A window that would reach past the
// area's right or bottom edge starts the row again at the first place.
// Places are those of the window's inside (its top-left within any frame
// that a window manager adds), and sizes are its own.
QPoint DefaultPlace(const QRect& available, const std::optional<QPoint>& last, const QSize& size);

// Room for a window manager's title bar and border above and left of the
// first window.
constexpr int DefaultPlaceMargin = 48;
// Enough to show the title bar of the window below.
constexpr int DefaultPlaceStep = 28;

/*
 * Picks where a new window goes. Each window cascades one step down and to the right from the
 * last, and placement starts again at the area's top-left margin when the next place would
 * overflow.
 */
#include "platform/qt/DefaultPlacement.h"

QPoint DefaultPlace(const QRect& available, const std::optional<QPoint>& last, const QSize& size)
{
    const QPoint first = available.topLeft() + QPoint(DefaultPlaceMargin, DefaultPlaceMargin);
    if (!last)
        return first;
    const QPoint next = *last + QPoint(DefaultPlaceStep, DefaultPlaceStep);
    const bool fits = next.x() + size.width() <= available.x() + available.width()
                      && next.y() + size.height() <= available.y() + available.height();
    return fits ? next : first;
}

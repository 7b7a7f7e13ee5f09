#include "capture/setUpCaptionWindow.h"

#include "caption/CaptionBand.h"
#include "caption/captionWindow.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/Picture.h"
#include "platform/windows/Screen.h"

#include <algorithm>

namespace {

// The fitted editor is this much wider and higher than the picture it shows:
// the margins beside the picture, and the field and the buttons below it.
constexpr std::int32_t EditorExtraWidth = 30;
constexpr std::int32_t EditorExtraHeight = 125;

// Room that a fitted editor leaves free in the screen's available area. The
// editor stays where it stands, which for a window that has just opened is a
// margin or more in from the area's top-left corner, and its menu bar and the
// window manager's title bar and borders add to its content; the set-up can
// measure none of these before the window manager has framed the editor.
constexpr std::int32_t FreeWidthAroundEditor = 160;
constexpr std::int32_t FreeHeightAroundEditor = 200;

// The part of the picture that the editor shows, from its top-left corner:
// all of it where the fitted editor fits the screen's available area,
// otherwise as much as keeps the editor within that area.
struct ShownPart {
    std::int32_t width;
    std::int32_t height;
};

ShownPart ShownPartOf(const Picture& picture)
{
    const ScreenArea area = AvailableScreenArea();
    const std::int32_t roomWidth = area.width - FreeWidthAroundEditor - EditorExtraWidth;
    const std::int32_t roomHeight = area.height - FreeHeightAroundEditor - EditorExtraHeight;
    return {std::clamp(roomWidth, 0, picture.Width()), std::clamp(roomHeight, 0, picture.Height())};
}

}

void setUpCaptionWindow(const Ref<Picture>& picture, const BoundCapture& capture)
{
    const std::int32_t width = picture->Width();
    const std::int32_t height = picture->Height();
    const ShownPart shown = ShownPartOf(*picture);

    captionWindow()->Show();
    captionWindow()->SetWidth(shown.width + EditorExtraWidth);
    captionWindow()->SetHeight(shown.height + EditorExtraHeight);
    if (captionWindow()->Width() < 200)
        captionWindow()->SetWidth(200);
    captionWindow()->captionField()->SetWidth(shown.width);
    captionWindow()->captionField()->SetTop(shown.height + 16);
    captionWindow()->CancelBtn()->SetLeft(captionWindow()->Width() - 190);
    captionWindow()->saveBtn()->SetLeft(captionWindow()->Width() - 90);
    captionWindow()->CancelBtn()->SetTop(captionWindow()->captionField()->Top() + 35);
    captionWindow()->saveBtn()->SetTop(captionWindow()->captionField()->Top() + 35);
    // A picture shown whole leaves the band's height of the canvas free below
    // it, where the Paint line runs; one cut short fills the canvas, which
    // then ends above the field, so that no part of the picture hides it.
    captionWindow()->Canvas1()->SetHeight(shown.height < height ? shown.height : height + CaptionBandHeight);
    captionWindow()->Canvas1()->SetBackdrop(NewPicture(width, height, 32));
    // A capture larger than a new picture can be gets no copy: the editor's
    // Save then says that it cannot save.
    if (auto copy = captionWindow()->Canvas1()->Backdrop())
        copy->Graphics()->DrawPicture(picture, 0, 0, Graphics::WholeSource, Graphics::WholeSource, 0, 0,
                                      Graphics::WholeSource, Graphics::WholeSource);
    captionWindow()->BindTo(capture);
}

#include "capture/setUpCaptionWindow.h"

#include "caption/CaptionBand.h"
#include "caption/captionWindow.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/Picture.h"

void setUpCaptionWindow(const Ref<Picture>& picture, const BoundCapture& capture)
{
    const std::int32_t width = picture->Width();
    const std::int32_t height = picture->Height();

    captionWindow()->Show();
    captionWindow()->SetWidth(width + 30);
    captionWindow()->SetHeight(height + 125);
    if (captionWindow()->Width() < 200)
        captionWindow()->SetWidth(200);
    captionWindow()->captionField()->SetWidth(width);
    captionWindow()->captionField()->SetTop(height + 16);
    captionWindow()->CancelBtn()->SetLeft(captionWindow()->Width() - 190);
    captionWindow()->saveBtn()->SetLeft(captionWindow()->Width() - 90);
    captionWindow()->CancelBtn()->SetTop(captionWindow()->captionField()->Top() + 35);
    captionWindow()->saveBtn()->SetTop(captionWindow()->captionField()->Top() + 35);
    captionWindow()->Canvas1()->SetHeight(height + CaptionBandHeight);
    captionWindow()->Canvas1()->SetBackdrop(NewPicture(width, height, 32));
    // A capture larger than a new picture can be gets no copy: the editor's
    // Save then says that it cannot save.
    if (auto copy = captionWindow()->Canvas1()->Backdrop())
        copy->Graphics()->DrawPicture(picture, 0, 0, Graphics::WholeSource, Graphics::WholeSource, 0, 0,
                                      Graphics::WholeSource, Graphics::WholeSource);
    captionWindow()->BindTo(capture);
}

/*
 * Draws a white band across the bottom of a picture, edges it with a black line at its top and
 * writes the caption in it, centred by an estimated width.
 */
#include "caption/CaptionBand.h"

#include "platform/core/Text.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/Picture.h"

namespace {
const char* const CaptionFont = "Helvetica";
constexpr std::int32_t CaptionTextSize = 12;
}

std::int32_t CaptionPosition(const std::string& caption, std::int32_t pictureWidth)
{
    // The width is estimated from the character count, not measured in the font. A caption whose
    // estimate exceeds the picture width gives a negative x.
    const std::int32_t estimate = RealToInt32(static_cast<double>(Len(caption)) * EstimatedCharacterWidth);
    return RealToInt32(static_cast<double>(pictureWidth - estimate) / 2.0);
}

void StampCaptionBand(const Ref<Picture>& picture, const std::string& caption)
{
    const std::int32_t width = picture->Width();
    const std::int32_t height = picture->Height();
    auto g = picture->Graphics();
    g->SetForeColor(RGB(255, 255, 255));
    g->FillRect(0, height - CaptionBandHeight, width, CaptionBandHeight);
    g->SetTextFont(CaptionFont);
    g->SetTextSize(CaptionTextSize);
    g->SetForeColor(RGB(0, 0, 0));
    // The edge line is drawn after the fill, so the fill does not cover it.
    g->DrawLine(0, height - CaptionBandHeight, width, height - CaptionBandHeight);
    // The baseline sits CaptionBaselineLift pixels above the bottom edge of the picture.
    g->DrawString(caption, CaptionPosition(caption, width), height - CaptionBaselineLift, 0, false);
}

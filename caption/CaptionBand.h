#pragma once

#include "platform/core/Ref.h"

#include <cstdint>
#include <string>

class Picture;

// The caption band: the bottom rows of a captured picture, filled white,
// ruled black along their top row and carrying a one-line caption in
// "Helvetica" 12. The picture keeps its size: the band covers its own
// bottom rows, all of them in a picture lower than the band.

constexpr std::int32_t CaptionBandHeight = 25;
// The caption's baseline lies this many rows above the picture's bottom
// edge.
constexpr std::int32_t CaptionBaselineLift = 7;
// The caption's width is estimated from its length, not measured.
constexpr double EstimatedCharacterWidth = 5.4;

// Where the caption's left end goes in a picture of that width: centred by
// its estimated width, left of the picture's edge for a caption estimated
// wider than the picture.
std::int32_t CaptionPosition(const std::string& caption, std::int32_t pictureWidth);

// Draws the band, then the rule, then the caption into the picture; the
// caption is never wrapped, and what falls outside the picture is lost.
void StampCaptionBand(const Ref<Picture>& picture, const std::string& caption);

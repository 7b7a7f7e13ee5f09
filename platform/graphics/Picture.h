#pragma once

#include "platform/core/Ref.h"

#include <cstdint>
#include <memory>

class Graphics;
struct PictureImage;

// A picture in memory. Pictures are shared references: whoever holds one sees
// what is drawn into it through its Graphics.
class Picture : public std::enable_shared_from_this<Picture> {
public:
    enum class Fill { White, Transparent };

    // Use NewPicture, or the framework's readers; the image is held inside.
    explicit Picture(std::unique_ptr<PictureImage> image);
    ~Picture();

    std::int32_t Width() const;
    std::int32_t Height() const;
    // The picture's drawing surface: one object for the picture's life, so
    // that its colour, font and size stay set between drawing calls.
    Ref<::Graphics> Graphics();

    PictureImage& Image() { return *m_image; }
    const PictureImage& Image() const { return *m_image; }

private:
    std::unique_ptr<PictureImage> m_image;
    Ref<::Graphics> m_graphics;
};

// A new picture of the given size in pixels. Depth 32 gives opaque white
// pixels; depth 0 gives transparent ones. Nil for a size that is not
// positive or beyond 32000 in either direction, or another depth.
Ref<Picture> NewPicture(std::int32_t width, std::int32_t height, std::int32_t depth);

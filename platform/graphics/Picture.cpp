/*
 * Keeps a picture's image behind a shared Picture and makes its drawing surface on first request.
 * NewPicture checks the size and depth, fills a new image with white or with transparency, and
 * passes it to PictureFromImage. PictureFromImage gives nil for a null image, so a failed
 * allocation also gives nil.
 */
#include "platform/graphics/Picture.h"

#include "platform/graphics/Graphics.h"
#include "platform/graphics/PictureImage.h"

namespace {
constexpr std::int32_t LargestSide = 32000;
}

Picture::Picture(std::unique_ptr<PictureImage> image) : m_image(std::move(image)) { }

Picture::~Picture() = default;

std::int32_t Picture::Width() const
{
    return m_image->image.width();
}

std::int32_t Picture::Height() const
{
    return m_image->image.height();
}

Ref<::Graphics> Picture::Graphics()
{
    // Made once and then kept, so drawing state lasts between calls. The surface gets only a weak
    // reference back, which avoids a reference cycle with the picture that holds it.
    if (!m_graphics)
        m_graphics = std::make_shared<::Graphics>(weak_from_this());
    return m_graphics;
}

Ref<Picture> PictureFromImage(QImage image)
{
    if (image.isNull())
        return nullptr;
    return std::make_shared<Picture>(std::make_unique<PictureImage>(PictureImage{std::move(image)}));
}

Ref<Picture> NewPicture(std::int32_t width, std::int32_t height, std::int32_t depth)
{
    if (width <= 0 || height <= 0 || width > LargestSide || height > LargestSide)
        return nullptr;
    if (depth == 32) {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::white);
        return PictureFromImage(std::move(image));
    }
    if (depth == 0) {
        QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        return PictureFromImage(std::move(image));
    }
    return nullptr;
}

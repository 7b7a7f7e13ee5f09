#pragma once

#include <QImage>

// The image as 32-bit RGB with no transparency: transparent parts become
// white, as on paper. For formats that keep no alpha channel.
QImage OpaqueImage(const QImage& image);

#pragma once

#include "platform/core/Ref.h"

class FolderItem;
class Picture;

namespace PNGu {

// Writes the picture into the file as PNG, replacing its content as one
// step; true on success. A gamma above 0 is recorded as the file's gamma in
// a gAMA chunk; 0 or below records none. The pixels are written as they are.
bool SavePicture(const Ref<FolderItem>& file, const Ref<Picture>& image, float gamma = 0.0f);

}

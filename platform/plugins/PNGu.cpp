/*
 * Saves a picture as PNG by encoding it in memory with PngWriter, then replacing the file's
 * content with those bytes.
 */
#include "platform/plugins/PNGu.h"

#include "platform/files/FolderItem.h"
#include "platform/files/ReplacingFile.h"
#include "platform/graphics/Picture.h"
#include "platform/graphics/codecs/PngWriter.h"

namespace PNGu {

bool SavePicture(const Ref<FolderItem>& file, const Ref<Picture>& image, float gamma)
{
    if (!file || !image)
        return false;
    std::vector<std::uint8_t> bytes;
    // When encoding fails, the file is never touched.
    if (!PngWriter(PngWriter::Options{.gamma = gamma}).Write(*image, bytes))
        return false;
    return ReplaceFileContent(file->Path(), bytes).ok();
}

}

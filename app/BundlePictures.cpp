/*
 * Keeps each bundle picture after its first successful read and serves the two logos through
 * file-scope instances. Forget empties the kept picture.
 */
#include "app/BundlePictures.h"

#include "platform/files/FolderItem.h"
#include "platform/graphics/Picture.h"

Ref<Picture> BundlePicture::Get()
{
    if (m_pic)
        return m_pic;
    const Ref<FolderItem> resources = GetApplicationBundleResources();
    if (!resources)
        return nullptr;
    const Ref<FolderItem> file = resources->Child(m_fileName);
    // When the file is absent, m_pic stays null, so the next Get searches again.
    m_pic = file ? file->OpenAsPicture() : nullptr;
    return m_pic;
}

namespace {
BundlePicture twlogoPicture("twlogo.png");
BundlePicture phvPicture("phv.jpg");
}

Ref<Picture> twlogo()
{
    return twlogoPicture.Get();
}

Ref<Picture> phv()
{
    return phvPicture.Get();
}

void ForgetBundlePictures()
{
    twlogoPicture.Forget();
    phvPicture.Forget();
}

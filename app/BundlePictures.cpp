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
    m_pic = file ? file->OpenAsPicture() : nullptr;
    return m_pic;
}

Ref<Picture> twlogo()
{
    static BundlePicture pic("twlogo.png");
    return pic.Get();
}

Ref<Picture> phv()
{
    static BundlePicture pic("phv.jpg");
    return pic.Get();
}

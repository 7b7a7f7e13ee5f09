#include "capture/Filing.h"

#include "app/App.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/files/FolderItem.h"
#include "platform/plugins/PNGu.h"

#include <filesystem>

namespace {

bool SameFile(const FolderItem& a, const FolderItem& b)
{
    std::error_code error;
    return std::filesystem::equivalent(a.Path(), b.Path(), error);
}

Filing Failed(Filing::Outcome outcome, std::string cause)
{
    return {outcome, std::move(cause)};
}

// Writes the picture into the file as PICT or JPEG; a PNG capture is left as
// the capture tool wrote it.
Result Reencode(const Ref<FolderItem>& file, const Ref<Picture>& picture, CaptureFormat format)
{
    if (format == CaptureFormat::PICT)
        return file->SaveAsPicture(picture, 0);
    if (format == CaptureFormat::JPEG)
        return file->SaveAsJPEG(picture);
    return Result::Success();
}

}

Filing FileIntoFolder(const Ref<FolderItem>& desktopCapture, const Ref<Picture>& picture,
                      const Ref<FolderItem>& destination, CaptureFormat format)
{
    if (format == CaptureFormat::None)
        return {Filing::NoFormat, {}};
    desktopCapture->SetExtensionVisible(App()->suffix);
    if (auto written = Reencode(desktopCapture, picture, format); !written)
        return Failed(Filing::WriteFailed, written.cause());
    if (auto moved = desktopCapture->MoveFileTo(destination); !moved)
        return Failed(Filing::MoveRefused, moved.cause());
    return {Filing::Filed, {}};
}

Filing SaveThroughDialog(const Ref<FolderItem>& desktopCapture, const Ref<Picture>& picture, CaptureFormat format,
                         const std::string& proposedName)
{
    if (format == CaptureFormat::None)
        return {Filing::NoFormat, {}};
    auto chosen = GetSaveFolderItem(FilterName(format), proposedName);
    if (!chosen)
        return {Filing::Cancelled, {}};
    chosen->SetExtensionVisible(App()->suffix);
    if (format == CaptureFormat::PNG) {
        if (!PNGu::SavePicture(chosen, picture, -1.0f))
            return Failed(Filing::WriteFailed, "the PNG writer failed");
    } else if (auto written = Reencode(chosen, picture, format); !written) {
        return Failed(Filing::WriteFailed, written.cause());
    }
    if (!SameFile(*chosen, *desktopCapture))
        desktopCapture->Delete();
    return {Filing::Filed, {}};
}

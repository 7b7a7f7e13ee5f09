/*
 * Writes a capture in its format and files it. It either re-encodes the Desktop capture and moves
 * it into the destination folder, or writes to a place chosen in the save dialog. Each failing
 * step returns its outcome at once with its cause. So the Desktop capture is moved only after a
 * successful re-encode, and deleted only after a successful write.
 */
#include "capture/Filing.h"

#include "app/App.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/files/FolderItem.h"
#include "platform/plugins/PNGu.h"

#include <filesystem>

namespace {

// What the PNG writer is given on the way through the save dialog.
constexpr float DialogPngGamma = -1.0f;

bool SameFile(const FolderItem& a, const FolderItem& b)
{
    std::error_code error;
    // With the error code, equivalent does not throw: a missing or incomparable path gives false,
    // and the Desktop capture is then deleted.
    return std::filesystem::equivalent(a.Path(), b.Path(), error);
}

Filing Failed(Filing::Outcome outcome, std::string cause)
{
    return {outcome, std::move(cause)};
}

}

Result WriteInFormat(const Ref<FolderItem>& file, const Ref<Picture>& picture, CaptureFormat format, float pngGamma)
{
    switch (format) {
    case CaptureFormat::PICT:
        return file->SaveAsPicture(picture, 0);
    case CaptureFormat::JPEG:
        return file->SaveAsJPEG(picture);
    case CaptureFormat::PNG:
        return PNGu::SavePicture(file, picture, pngGamma) ? Result::Success()
                                                          : Result::Failure("the PNG writer failed");
    case CaptureFormat::None:
        break;
    }
    return Result::Success();
}

Filing FileIntoFolder(const Ref<FolderItem>& desktopCapture, const Ref<Picture>& picture,
                      const Ref<FolderItem>& destination, CaptureFormat format)
{
    if (format == CaptureFormat::None)
        return {Filing::NoFormat, {}};
    desktopCapture->SetExtensionVisible(App()->suffix);
    // A PNG capture is filed as the capture tool wrote it.
    if (format != CaptureFormat::PNG) {
        if (auto written = WriteInFormat(desktopCapture, picture, format); !written)
            return Failed(Filing::WriteFailed, written.cause());
    }
    // A refused move leaves the re-encoded file on the Desktop under its name.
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
    // The gamma passed here is -1, while the caption editor's direct save passes 0.
    if (auto written = WriteInFormat(chosen, picture, format, DialogPngGamma); !written)
        return Failed(Filing::WriteFailed, written.cause());
    if (desktopCapture && !SameFile(*chosen, *desktopCapture))
        desktopCapture->Delete();
    return {Filing::Filed, {}};
}

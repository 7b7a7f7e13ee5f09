#pragma once

#include "capture/CaptureFormat.h"
#include "platform/core/Ref.h"
#include "platform/core/Result.h"

#include <string>

class FolderItem;
class Picture;

// Filing a fresh capture, shared by the Capture click and the timed capture.
// The Desktop capture is only ever removed once its picture has been written
// where it belongs.

struct Filing {
    enum Outcome {
        Filed,
        // The format token selects no format: nothing was done.
        NoFormat,
        // Writing the picture failed: the capture stays as the tool wrote it.
        WriteFailed,
        // The move into the destination folder was refused: the capture
        // stays on the Desktop.
        MoveRefused,
        // The save dialog was cancelled: nothing written, nothing deleted.
        Cancelled,
    };
    Outcome outcome;
    std::string cause;
};

// Writes the picture into the file in the format, replacing its content; a
// failed write leaves the old content whole. The PNG writer is given the
// gamma. No format writes nothing and succeeds.
Result WriteInFormat(const Ref<FolderItem>& file, const Ref<Picture>& picture, CaptureFormat format,
                     float pngGamma = 0.0f);

// Re-encodes the Desktop capture in place in the format (a PNG capture stays
// as the tool wrote it) and moves it into the destination folder.
Filing FileIntoFolder(const Ref<FolderItem>& desktopCapture, const Ref<Picture>& picture,
                      const Ref<FolderItem>& destination, CaptureFormat format);

// Asks for a place with the save dialog, proposing the capture file name,
// writes the picture there in the format, and then deletes the Desktop
// capture, unless the place chosen is the Desktop capture itself. A nil
// Desktop capture has nothing to delete.
Filing SaveThroughDialog(const Ref<FolderItem>& desktopCapture, const Ref<Picture>& picture, CaptureFormat format,
                         const std::string& proposedName);

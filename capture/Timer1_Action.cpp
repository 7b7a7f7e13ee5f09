// The timed capture: when the delay armed by a Capture click has passed,
// the entire screen is captured and filed.

#include "capture/Window1.h"

#include "app/App.h"
#include "capture/CaptureFile.h"
#include "capture/CaptureMessages.h"
#include "capture/Filing.h"
#include "platform/core/Text.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/files/FolderItem.h"
#include "platform/graphics/Picture.h"
#include "platform/plugins/Shell.h"

void Window1::Timer1_Action()
{
    auto app = App();
    auto sh = std::make_shared<Shell>();
    const bool refused = CaptureFileNameRefused();
    // The settings may have changed since the timer was armed; the capture
    // takes the first free number from Num - 1 upward for its own name and
    // leaves Num alone, since nothing after it needs that name.
    std::int32_t number = app->Num - 1;
    while (!refused && CaptureFileTaken(captureFileName(Str(number))))
        number += 1;
    const std::string name = captureFileName(Str(number));
    if (!refused)
        sh->Execute(CaptureCommand("-S", name));
    Timer1()->SetEnabled(false);
    ::Window1()->Show();
    sh->Close();
    if (refused) {
        MsgBox(RefusedNameMessage);
        return;
    }
    if (QuitEndedTheCapture(*sh, name))
        return;

    if (SameText(app->saveAs, "false")) {
        auto dest = DestinationFolder();
        if (!dest) {
            MsgBox(CaptureMessages::NoDestination);
            return;
        }
        auto desktopCapture = DesktopCapture(name);
        auto picture = OpenCapture(desktopCapture);
        if (!picture) {
            MsgBox(CaptureMessages::CouldNotSaveFormat);
            return;
        }
        const Filing filing = FileIntoFolder(desktopCapture, picture, dest, FormatOf(app->fileType));
        if (filing.outcome == Filing::WriteFailed)
            MsgBox(CaptureMessages::CouldNotSaveFormat);
        else if (filing.outcome == Filing::MoveRefused)
            MsgBox(CaptureMessages::NotFiled(name, filing.cause));
    }
    if (SameText(app->saveAs, "true")) {
        auto desktopCapture = DesktopCapture(name);
        auto secondItem = desktopCapture ? GetFolderItem(desktopCapture->AbsolutePath(), 0) : nullptr;
        auto picture = OpenCapture(desktopCapture);
        // A timed capture is an entire-screen capture, for which captions
        // are not offered: a tick left in the caption box does not keep the
        // save dialog away.
        if (!picture || !secondItem) {
            MsgBox(CaptureMessages::CouldNotSaveFormat);
            return;
        }
        const CaptureFormat format = FormatOf(app->fileType);
        if (SaveThroughDialog(secondItem, picture, format, name).outcome == Filing::WriteFailed)
            MsgBox(CaptureMessages::TryingToSave(format));
    }
}

// The Capture click: one click, one capture.

#include "capture/Window1.h"

#include "app/App.h"
#include "capture/CaptureFile.h"
#include "capture/CaptureMessages.h"
#include "capture/Filing.h"
#include "capture/setUpCaptionWindow.h"
#include "platform/core/Text.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/files/FolderItem.h"
#include "platform/graphics/Picture.h"
#include "platform/plugins/Shell.h"

// Each path out of this method adds one to app->Num, including the refused-name and quit returns,
// so the next click starts at a new number.
void Window1::captureBtn_Action()
{
    auto app = App();
    if (CaptureFileNameRefused()) {
        MsgBox(RefusedNameMessage);
        app->Num += 1;
        return;
    }

    auto sh = std::make_shared<Shell>();
    // Numbering starts at 1 again whenever this window opens: a capture must
    // not take the name of a file that is already there.
    if (windowBtn()->Value() || sectionBtn()->Value() || screenBtn()->Value()) {
        // The loop skips numbers whose file already exists. For example, with Num at 1 and
        // captures 1 and 2 already taken, it stops at 3. With no mode chosen, the number is left
        // as it is.
        while (CaptureFileTaken(captureFileName(Str(app->Num))))
            app->Num += 1;
    }
    const std::string number = Str(app->Num);
    const std::string name = captureFileName(number);
    // The delay text is read as seconds, so "5" gives a period of 5000. The period is set on every
    // click, whatever the mode.
    Timer1()->SetPeriod(RealToInt32(Val(app->currentDelayTime) * 1000.0));

    if (windowBtn()->Value()) {
        sh->Execute(CaptureCommand("-iW", name));
    } else if (sectionBtn()->Value()) {
        ::Window1()->Hide();
        // The window is hidden before the section command runs and shown again once Execute
        // returns.
        sh->Execute(CaptureCommand("-i", name));
        ::Window1()->Show();
    }
    if (screenBtn()->Value()) {
        if (timedCaptureBtn()->Value()) {
            // A timed screen capture runs no shell command here. The window stays hidden and the
            // capture is left to Timer1_Action. Because timed is true, nothing below files it
            // either.
            Timer1()->SetMode(2);
            ::Window1()->Hide();
            Timer1()->SetEnabled(true);
        } else {
            ::Window1()->Hide();
            sh->Execute(CaptureCommand("-S", name));
            ::Window1()->Show();
        }
    }
    sh->Close();
    // The shell is closed before this check. A capture ended by quitting is not filed.
    if (QuitEndedTheCapture(*sh, name)) {
        app->Num += 1;
        return;
    }

    auto dest = DestinationFolder();
    auto desktopCapture = DesktopCapture(name);
    auto secondItem = desktopCapture ? GetFolderItem(desktopCapture->AbsolutePath(), 0) : nullptr;
    const bool timed = timedCaptureBtn()->Value();
    // An untimed capture is filed directly when saveAs is "false" and through a dialog when it is
    // "true". Any other saveAs value files nothing, and a missing destination only shows a
    // message.
    if (!dest) {
        MsgBox(CaptureMessages::NoDestination);
    } else if (SameText(app->saveAs, "false") && !timed) {
        FileCaptureDirectly(desktopCapture, dest, name);
    } else if (!timed && SameText(app->saveAs, "true")) {
        SaveCaptureThroughDialog(secondItem, name);
    }
    app->Num += 1;
}

void Window1::FileCaptureDirectly(const Ref<FolderItem>& desktopCapture, const Ref<FolderItem>& dest,
                                  const std::string& name)
{
    auto picture = OpenCapture(desktopCapture);
    bool filed = false;
    if (picture) {
        const Filing filing = FileIntoFolder(desktopCapture, picture, dest, FormatOf(App()->fileType));
        // NoFormat still counts as filed, so the caption editor can open. After WriteFailed or
        // MoveRefused it does not, and no further message is shown.
        filed = filing.outcome == Filing::Filed || filing.outcome == Filing::NoFormat;
        if (filing.outcome == Filing::WriteFailed)
            MsgBox(CaptureMessages::CouldNotSaveFormat);
        else if (filing.outcome == Filing::MoveRefused)
            MsgBox(CaptureMessages::NotFiled(name, filing.cause));
    } else {
        MsgBox(CaptureMessages::CouldNotSaveFormat);
    }
    if (captionBtn()->Value()) {
        if (!picture)
            MsgBox(CaptureMessages::NoPictureForCaption);
        else if (filed)
            setUpCaptionWindow(picture, {BoundCapture::Filed, name, App()->fileType, dest->AbsolutePath()});
    }
}

// With the caption box ticked, no dialog is shown here. The editor is bound to the Desktop capture
// instead.
void Window1::SaveCaptureThroughDialog(const Ref<FolderItem>& desktopCapture, const std::string& name)
{
    auto picture = OpenCapture(desktopCapture);
    if (captionBtn()->Value()) {
        // The caption editor's Save asks for the place and removes the
        // Desktop capture.
        if (picture)
            setUpCaptionWindow(picture, {BoundCapture::OnDesktop, name, App()->fileType, {}});
        else
            MsgBox(CaptureMessages::NoPictureForCaption);
        return;
    }
    if (!picture) {
        MsgBox(CaptureMessages::CouldNotSaveFormat);
        return;
    }
    const CaptureFormat format = FormatOf(App()->fileType);
    const Filing filing = SaveThroughDialog(desktopCapture, picture, format, name);
    // A cancelled dialog stays silent only for PNG. For any other format, cancelling shows the
    // same message as a failed write.
    const bool told = filing.outcome == Filing::WriteFailed
                      || (filing.outcome == Filing::Cancelled && format != CaptureFormat::PNG);
    if (told)
        MsgBox(CaptureMessages::TryingToSave(format));
}

// The Save click: the caption is stamped into the picture, which is saved
// where the capture lies, and the editor closes.

#include "caption/captionWindow.h"

#include "app/App.h"
#include "caption/CaptionBand.h"
#include "caption/CaptionMessages.h"
#include "capture/CaptureFile.h"
#include "capture/CaptureFormat.h"
#include "capture/Filing.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/files/FolderItem.h"
#include "platform/graphics/Picture.h"

namespace {

// The direct save writes gamma 0.0 into the PNG, unlike the save through
// the dialog.
constexpr float DirectPngGamma = 0.0f;

// Writes the captioned picture over the filed capture, in its format. False
// when no file could be named there: the editor then stays open, so that
// the user can try again.
bool SaveOverFiledCapture(const Ref<Picture>& picture, const BoundCapture& capture)
{
    auto target = FolderItem::Constructor(capture.folder + capture.name, 0);
    if (!target) {
        MsgBox(CaptionMessages::NoTarget);
        return false;
    }
    const CaptureFormat format = FormatOf(capture.fileType);
    if (format == CaptureFormat::None)
        return true;
    target->SetExtensionVisible(App()->suffix);
    if (!WriteInFormat(target, picture, format, DirectPngGamma))
        MsgBox(CaptionMessages::SaveFailed);
    return true;
}

// Asks for a place, proposing the capture file name, writes the captioned
// picture there and removes the Desktop capture once it is written.
void SaveCaptionedThroughDialog(const Ref<Picture>& picture, const BoundCapture& capture)
{
    auto onDesktop = DesktopCapture(capture.name);
    auto desktopCapture = onDesktop ? GetFolderItem(onDesktop->AbsolutePath(), 0) : nullptr;
    const CaptureFormat format = FormatOf(capture.fileType);
    const Filing filing = SaveThroughDialog(desktopCapture, picture, format, capture.name);
    if (filing.outcome == Filing::Cancelled)
        MsgBox(CaptionMessages::NoFileChosen(format));
    else if (filing.outcome == Filing::WriteFailed)
        MsgBox(CaptionMessages::SaveFailed);
}

}

void captionWindow::saveBtn_Action()
{
    auto picture = Canvas1()->Backdrop();
    if (!picture || !m_capture) {
        MsgBox(CaptionMessages::NothingToSave);
        ::captionWindow()->Close();
        return;
    }
    StampCaptionBand(picture, captionField()->Text());
    const BoundCapture capture = *m_capture;
    if (capture.branch == BoundCapture::Filed) {
        if (!SaveOverFiledCapture(picture, capture))
            return;
    } else {
        SaveCaptionedThroughDialog(picture, capture);
    }
    ::captionWindow()->Close();
}

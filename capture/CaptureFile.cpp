/*
 * Names capture files, checks that a name is usable and free, builds the shell command that
 * captures onto the Desktop, and finds the destination folder and Desktop captures. DesktopCapture
 * and OpenCapture chain: an item is found by name and then opened as a picture, and a nil at
 * either step gives nil.
 */
#include "capture/CaptureFile.h"

#include "app/App.h"
#include "platform/files/FolderItem.h"
#include "platform/graphics/Picture.h"
#include "platform/plugins/Shell.h"

const char* const RefusedNameMessage =
    "A capture file name cannot hold \"/\". Please change the file name in the preferences.";

std::string captureFileName(const std::string& number)
{
    // For example, base "screen", number "3" and token "JPG" give "screen3.JPG".
    return App()->fileName + number + "." + App()->fileType;
}

bool CaptureFileNameRefused()
{
    return App()->fileName.find('/') != std::string::npos || App()->fileType.find('/') != std::string::npos;
}

bool CaptureFileTaken(const std::string& name)
{
    auto onDesktop = DesktopCapture(name);
    if (onDesktop && onDesktop->Exists())
        return true;
    auto dest = DestinationFolder();
    auto filed = dest ? dest->Child(name) : nullptr;
    return filed && filed->Exists();
}

std::string CaptureCommand(const std::string& option, const std::string& name)
{
    std::string quoted = "'";
    // Each single quote closes the quoted run, adds an escaped quote and reopens it: it's becomes
    // 'it'\''s'.
    for (char c : name) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    quoted += "'";
    return "screencapture " + option + " ~/Desktop/" + quoted;
}

Ref<FolderItem> DestinationFolder()
{
    auto dest = GetFolderItem(App()->destFolder, 0);
    // Also nil when the path exists but is a plain file rather than a directory.
    return dest && dest->Exists() && dest->Directory() ? dest : nullptr;
}

Ref<FolderItem> DesktopCapture(const std::string& name)
{
    auto desktop = DesktopFolder();
    return desktop ? desktop->Child(name) : nullptr;
}

Ref<Picture> OpenCapture(const Ref<FolderItem>& desktopCapture)
{
    return desktopCapture ? desktopCapture->OpenAsPicture() : nullptr;
}

bool QuitEndedTheCapture(const Shell& sh, const std::string& name)
{
    return sh.EndedByQuit() && !OpenCapture(DesktopCapture(name));
}

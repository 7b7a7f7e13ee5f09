#pragma once

#include "platform/core/Ref.h"

#include <string>

class FolderItem;
class Picture;
class Shell;

// The capture file name: the base name, the capture number and the format
// token as its extension, joined with nothing else and kept in the letter
// case stored. One name serves the file the capture command writes on the
// Desktop, the file filed into the destination folder, and the name the save
// dialog proposes.
std::string captureFileName(const std::string& number);

// A file name cannot hold "/": a base name or format token holding one is
// refused before any command runs.
bool CaptureFileNameRefused();
extern const char* const RefusedNameMessage;

// Whether a file of that name lies on the Desktop or in the destination
// folder: a capture of that name would destroy it.
bool CaptureFileTaken(const std::string& name);

// The capture command line for one of the capture tool's options: the file
// name goes in quoted, so the shell reads it as it stands, while "~/Desktop/"
// stays unquoted for the shell to expand "~".
std::string CaptureCommand(const std::string& option, const std::string& name);

// The destination folder of filed captures; nil when destFolder names no
// existing folder.
Ref<FolderItem> DestinationFolder();

// The Desktop capture of that name: an item whether or not such a file
// exists; nil when the Desktop folder itself is missing or no file can have
// the name (one holding a NUL byte).
Ref<FolderItem> DesktopCapture(const std::string& name);

// The picture of a Desktop capture; nil without an item, as for a file that
// is missing or holds no picture: then nothing was captured.
Ref<Picture> OpenCapture(const Ref<FolderItem>& desktopCapture);

// Whether the program was asked to quit while the shell ran the capture
// command for that name, before the command wrote its picture. What it had
// written is still filed; a capture that the quit ended is no news to
// anyone, as the program is going.
bool QuitEndedTheCapture(const Shell& sh, const std::string& name);

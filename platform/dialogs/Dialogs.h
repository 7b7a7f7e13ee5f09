#pragma once

#include "platform/core/Ref.h"
#include "platform/runtime/Backend.h"

#include <string>

class FolderItem;

// A modal message box with the text as it stands and one OK button; returns
// when the user has dismissed it.
void MsgBox(const std::string& text);

// Opens a web address in the user's browser and returns at once.
void ShowURL(const std::string& url);

// The filter that a save dialog shows for a file type's name: "image/pict",
// "image/jpeg" and "image/png" stand for their extensions, a registered file
// type for its own; any other name for every file.
FileFilter FileFilterFor(const std::string& filterName);

// The modal save dialog, proposing the name; the chosen file's item, nil
// when the user cancels.
Ref<FolderItem> GetSaveFolderItem(const std::string& filterName, const std::string& proposedName);

// The modal folder chooser; the chosen folder's item, nil when the user
// cancels.
Ref<FolderItem> SelectFolder();

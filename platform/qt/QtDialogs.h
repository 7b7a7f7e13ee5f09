#pragma once

#include "platform/runtime/Backend.h"

#include <QString>

// The real dialogs: application-modal, each returning when the user has
// answered it. A timer that comes due meanwhile waits for the handler that
// opened the dialog to return; the framework's dispatch sees to that.
class QtDialogs : public DialogService {
public:
    void MsgBox(const std::string& text) override;
    std::optional<std::string> GetSaveFolderItem(const FileFilter& filter, const std::string& proposedName) override;
    std::optional<std::string> SelectFolder() override;
    void ShowURL(const std::string& url) override;
};

// A save dialog's name filter for a framework file filter:
// "image/jpeg (*.jpg *.jpeg)", or every file when it lists no extension.
QString NameFilter(const FileFilter& filter);

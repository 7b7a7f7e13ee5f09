/*
 * Passes message boxes and web addresses straight to the runtime backend's dialogs. Before showing
 * the save dialog, it turns a file type's name into a filter. Both file choosers turn the chosen
 * path into a FolderItem, or nil on cancel.
 */
#include "platform/dialogs/Dialogs.h"

#include "platform/files/FileType.h"
#include "platform/files/FolderItem.h"
#include "platform/runtime/Runtime.h"

namespace {

// A registered type's extensions, ".jpg;.jpeg", without their dots.
std::vector<std::string> ExtensionsOf(const FileType& type)
{
    std::vector<std::string> extensions;
    std::size_t start = 0;
    // The <= lets a trailing empty piece be seen and dropped: ".jpg;.jpeg" gives "jpg" and "jpeg",
    // ".jpg;" gives just "jpg", and "" gives nothing.
    while (start <= type.Extensions.size()) {
        std::size_t end = type.Extensions.find(';', start);
        if (end == std::string::npos)
            end = type.Extensions.size();
        std::string extension = type.Extensions.substr(start, end - start);
        if (!extension.empty() && extension.front() == '.')
            extension.erase(0, 1);
        if (!extension.empty())
            extensions.push_back(extension);
        start = end + 1;
    }
    return extensions;
}

Ref<FolderItem> ItemOfChosenPath(const std::optional<std::string>& path)
{
    // A chosen path that GetFolderItem refuses, such as one not starting with "/", also gives nil.
    return path ? GetFolderItem(*path) : nullptr;
}

}

void MsgBox(const std::string& text)
{
    RuntimeBackend().Dialogs().MsgBox(text);
}

void ShowURL(const std::string& url)
{
    RuntimeBackend().Dialogs().ShowURL(url);
}

FileFilter FileFilterFor(const std::string& filterName)
{
    if (const FileType* type = FindRegisteredFileType(filterName)) {
        // A registered type with no usable extensions falls through to the built-in names and then
        // to the empty catch-all list.
        if (auto extensions = ExtensionsOf(*type); !extensions.empty())
            return {filterName, std::move(extensions)};
    }
    if (filterName == "image/pict")
        return {filterName, {"pct", "pict"}};
    if (filterName == "image/jpeg")
        return {filterName, {"jpg", "jpeg", "jpe", "jfif"}};
    if (filterName == "image/png")
        return {filterName, {"png"}};
    return {filterName, {}};
}

Ref<FolderItem> GetSaveFolderItem(const std::string& filterName, const std::string& proposedName)
{
    return ItemOfChosenPath(RuntimeBackend().Dialogs().GetSaveFolderItem(FileFilterFor(filterName), proposedName));
}

Ref<FolderItem> SelectFolder()
{
    return ItemOfChosenPath(RuntimeBackend().Dialogs().SelectFolder());
}

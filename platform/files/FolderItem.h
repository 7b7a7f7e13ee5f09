#pragma once

#include "platform/core/Ref.h"
#include "platform/core/Result.h"

#include <filesystem>
#include <string>

class Picture;
class TextInputStream;
class TextOutputStream;

// A reference to a file or folder by its absolute path, whether or not
// anything exists there yet. Folder items are shared references.
class FolderItem {
public:
    // Use GetFolderItem, FolderItem::Constructor or Child: the path is
    // absolute and normal.
    explicit FolderItem(std::filesystem::path path);

    // The item of an absolute path text ("path mode 0", the only one there
    // is). A trailing "/" names a folder. Nil when the path does not
    // resolve: not absolute, its parent folder missing, or a folder name for
    // a file.
    static Ref<FolderItem> Constructor(const std::string& path, int pathMode = 0);

    // The absolute path; a folder's ends with "/".
    std::string AbsolutePath() const;
    std::string Name() const;
    bool Exists() const;
    bool Directory() const;
    // Nil for the root folder.
    Ref<FolderItem> Parent() const;
    // The item of that name in this folder, whether or not it exists; nil
    // only for a text that is no file name ("", ".", "..", or holding "/").
    Ref<FolderItem> Child(const std::string& name) const;

    // Linux shows every file's extension, and no file carries a flag that
    // hides it: the value is kept on the item and changes nothing on disk.
    bool ExtensionVisible() const { return m_extensionVisible; }
    void SetExtensionVisible(bool visible) { m_extensionVisible = visible; }

    // Moves the file into the folder under its own name; the item then
    // refers to the moved file. A file of that name in the folder is never
    // replaced: the move is refused and nothing changes. Moving a file into
    // the folder that holds it succeeds and changes nothing. Across file
    // systems the file is copied, and the original deleted only after the
    // copy is complete.
    Result MoveFileTo(const Ref<FolderItem>& folder);
    // Deletes the file, or the folder when it is empty.
    Result Delete();

    // A stream that gives the file new text content when it is closed; nil
    // when the file cannot be written.
    Ref<TextOutputStream> CreateTextFile();
    // A stream at the start of the file; nil when it cannot be read.
    Ref<TextInputStream> OpenAsTextFile();

    // The file's picture, read by its content: PICT, JPEG, PNG and what
    // else QtGui reads. Nil for a missing, empty, truncated or foreign file.
    Ref<Picture> OpenAsPicture() const;
    // Replaces the file's content with the picture; format 0 is PICT, the
    // only one. A failed write leaves the old content whole.
    Result SaveAsPicture(const Ref<Picture>& picture, int format);
    // Replaces the file's content with the picture as JPEG, quality 90.
    Result SaveAsJPEG(const Ref<Picture>& picture);

    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
    bool m_extensionVisible = true;
};

// The item of an absolute path text; see FolderItem::Constructor.
Ref<FolderItem> GetFolderItem(const std::string& path, int pathMode = 0);

// The user's Desktop folder, $HOME/Desktop, made when missing; nil when it
// cannot be made.
Ref<FolderItem> DesktopFolder();
// The user's settings folder: $XDG_CONFIG_HOME, else $HOME/.config; made
// when missing; nil when it cannot be made.
Ref<FolderItem> PreferencesFolder();
// The bundle's Resources folder; nil when there is none.
Ref<FolderItem> GetApplicationBundleResources();

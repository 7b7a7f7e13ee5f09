#pragma once

#include "platform/commands/screencapture/Outcome.h"
#include "platform/commands/screencapture/ScratchFolders.h"

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The picture file that a desktop portal answered with, read whole.
class PortalPicture {
public:
    // Reads the file that a file: URI names, a link followed. Fails when the
    // URI names no local file, when what it names is no plain file (a FIFO,
    // a device, a folder), when the file cannot be read, or when it is not a
    // whole PNG file; never waits on what it opens.
    static Outcome<PortalPicture> Read(const std::string& uri);

    const std::string& Path() const { return m_path; }
    // The file's bytes, handed over; the picture keeps none after.
    std::vector<std::uint8_t> TakeBytes() { return std::move(m_bytes); }

    // Removes the file when it lies in one of those folders and is still
    // the file that was read, a plain file of this user's; leaves it alone
    // otherwise. Gives whether it was removed.
    bool RemoveFrom(const ScratchFolders& folders) const;

private:
    PortalPicture(std::string path, std::vector<std::uint8_t> bytes, dev_t device, ino_t inode);

    std::string m_path;
    std::vector<std::uint8_t> m_bytes;
    dev_t m_device = 0;
    ino_t m_inode = 0;
};

// The local path that a file: URI names ("file:///tmp/a%20b.png" is
// "/tmp/a b.png"), or the cause why it names none.
Outcome<std::string> LocalPathOfUri(const std::string& uri);

#pragma once

#include "platform/commands/screencapture/Outcome.h"

#include <cstdint>
#include <span>
#include <string>

// The picture file being written. Until Commit nothing shows at the path: the
// bytes go into a file without a name (or, where the file system cannot make
// one, a hidden file beside the path), which Commit links to the path only if
// nothing is there yet. An existing file is never replaced, and a file that
// was not committed is removed.
class OutputFile {
public:
    enum class Staging {
        NamelessWhenPossible,
        HiddenBeside,
    };

    // Fails at once when the path is taken or its folder cannot be written.
    static Outcome<OutputFile> Create(std::string path, Staging staging = Staging::NamelessWhenPossible);

    OutputFile(OutputFile&& other) noexcept;
    OutputFile& operator=(OutputFile&&) = delete;
    ~OutputFile();

    Status Write(std::span<const std::uint8_t> bytes);
    Status Commit();

private:
    OutputFile(std::string path, int fd, std::string temporaryPath);

    Failure CannotWrite(int error) const;
    void Discard();

    std::string m_path;
    int m_fd = -1;
    // The hidden file beside the path; empty for a file without a name.
    std::string m_temporaryPath;
};

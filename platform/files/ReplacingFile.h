#pragma once

#include "platform/core/Result.h"
#include "platform/files/UniqueFd.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

// Replaces a file's content as one step. The new content is written into a
// file without a name in the target's folder, which gets a hidden name
// beside the target only once all of it is on disk, and is then renamed
// over the target; where the file system cannot make a file without a name,
// the new content goes under that hidden name from the start. Until the
// rename, and after any failure, the target keeps its old content whole. A
// replacement that is never committed leaves no trace; a process that dies
// meanwhile leaves at most the hidden file, which the next replacement of
// the same target removes once that process has ended.
class ReplacingFile {
public:
    enum class Staging {
        NamelessWhenPossible,
        HiddenBeside,
    };

    explicit ReplacingFile(std::filesystem::path target, Staging staging = Staging::NamelessWhenPossible);
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;
    ~ReplacingFile();

    // Whether the new file could be created beside the target.
    const Result& Opened() const { return m_status; }
    // Appends bytes. A failure is remembered, and Commit reports it again.
    Result Write(std::string_view bytes);
    Result Write(std::span<const std::uint8_t> bytes);
    // Puts the new content in place. Once only; later calls report failure.
    Result Commit();

private:
    Result Flush();
    Result NameBeside();
    Result Fail(const std::string& what, int error);
    void Discard();

    std::filesystem::path m_target;
    // The hidden name of the new content; empty while it has none.
    std::filesystem::path m_temporary;
    UniqueFd m_fd;
    std::string m_buffer;
    Result m_status = Result::Success();
};

// Replaces the file's content with the bytes, as one step.
Result ReplaceFileContent(const std::filesystem::path& target, std::span<const std::uint8_t> bytes);

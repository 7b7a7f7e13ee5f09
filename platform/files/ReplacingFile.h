#pragma once

#include "platform/core/Result.h"
#include "platform/files/UniqueFd.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

// Replaces a file's content as one step: the new content is written into a
// new file beside the target and renamed over it only when all of it is on
// disk. Until then, and after any failure, the target keeps its old content
// whole. A replacement that is never committed leaves no trace.
class ReplacingFile {
public:
    explicit ReplacingFile(std::filesystem::path target);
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
    Result Fail(const std::string& what, int error);
    void Discard();

    std::filesystem::path m_target;
    std::filesystem::path m_temporary;
    UniqueFd m_fd;
    std::string m_buffer;
    Result m_status = Result::Success();
};

// Replaces the file's content with the bytes, as one step.
Result ReplaceFileContent(const std::filesystem::path& target, std::span<const std::uint8_t> bytes);

#pragma once

#include "platform/core/Result.h"

#include <filesystem>

// Moves a file to another path, never over an existing file: when something
// lies at the target already, the move is refused and nothing changes.
// Across file systems the file is copied, and the original deleted only
// after the copy is complete.
Result MoveWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to);

// The copying half of a move: copies a regular file to a new path, then
// deletes the original. A failure at any step leaves the original in place
// and no copy behind.
Result MoveByCopying(const std::filesystem::path& from, const std::filesystem::path& to);

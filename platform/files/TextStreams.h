#pragma once

#include "platform/core/Result.h"
#include "platform/files/ReplacingFile.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

// Writes a text file line by line. The file gets its new content only at
// Close, all at once: until then, and after a failed write, it keeps its
// old content whole. Lines end with LF; texts are written as they are
// (UTF-8). Dropping the stream without Close closes it.
class TextOutputStream {
public:
    explicit TextOutputStream(std::filesystem::path path);
    ~TextOutputStream();
    TextOutputStream(const TextOutputStream&) = delete;
    TextOutputStream& operator=(const TextOutputStream&) = delete;

    // Whether the stream could be started; FolderItem.CreateTextFile gives
    // nil instead of a stream that could not.
    const Result& Opened() const { return m_file.Opened(); }

    Result WriteLine(const std::string& text);
    // Puts the written lines in place as the file's content. Closing twice
    // reports the first outcome again.
    Result Close();

private:
    ReplacingFile m_file;
    std::optional<Result> m_closed;
};

// Reads a text file line by line; LF, CRLF and CR all end a line.
class TextInputStream {
public:
    // Use FolderItem.OpenAsTextFile.
    explicit TextInputStream(std::FILE* file);

    // The next line without its terminator; an empty text after the end.
    std::string ReadLine();
    // True when every line has been read: the framework's EOF, a name that
    // the C library keeps for a macro.
    bool EndOfFile();
    void Close();

private:
    struct FileCloser {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    std::unique_ptr<std::FILE, FileCloser> m_file;
};

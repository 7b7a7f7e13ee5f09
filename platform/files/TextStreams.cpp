/*
 * Adapts ReplacingFile to line-by-line text output, and a C stdio FILE to line-by-line input. The
 * output stream's destructor commits whatever was written, and the input stream's unique_ptr
 * closes its FILE.
 */
#include "platform/files/TextStreams.h"

TextOutputStream::TextOutputStream(std::filesystem::path path) : m_file(std::move(path)) { }

TextOutputStream::~TextOutputStream()
{
    Close();
}

Result TextOutputStream::WriteLine(const std::string& text)
{
    if (m_closed)
        return Result::Failure("the text file is closed");
    if (Result written = m_file.Write(text); !written)
        return written;
    return m_file.Write(std::string_view("\n"));
}

Result TextOutputStream::Close()
{
    // The commit runs only once: its result stays in m_closed for later Close calls, and its
    // presence makes WriteLine refuse.
    if (!m_closed)
        m_closed = m_file.Commit();
    return *m_closed;
}

TextInputStream::TextInputStream(std::FILE* file) : m_file(file) { }

std::string TextInputStream::ReadLine()
{
    std::string line;
    if (!m_file)
        return line;
    for (int c = std::getc(m_file.get()); c != EOF; c = std::getc(m_file.get())) {
        if (c == '\n')
            break;
        // A CR followed by LF is one terminator: the LF is consumed, and any other character is
        // pushed back to begin the next line.
        if (c == '\r') {
            const int next = std::getc(m_file.get());
            if (next != '\n' && next != EOF)
                std::ungetc(next, m_file.get());
            break;
        }
        line.push_back(static_cast<char>(c));
    }
    return line;
}

bool TextInputStream::EndOfFile()
{
    if (!m_file)
        return true;
    const int c = std::getc(m_file.get());
    if (c == EOF)
        return true;
    std::ungetc(c, m_file.get());
    return false;
}

void TextInputStream::Close()
{
    m_file.reset();
}

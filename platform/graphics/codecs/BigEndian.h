#pragma once

// Reading and writing the big-endian numbers of binary picture formats.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

class BigEndianWriter {
public:
    explicit BigEndianWriter(std::vector<std::uint8_t>& bytes) : m_bytes(bytes) { }

    void U8(std::uint8_t v) { m_bytes.push_back(v); }
    void U16(std::uint16_t v)
    {
        U8(static_cast<std::uint8_t>(v >> 8));
        U8(static_cast<std::uint8_t>(v));
    }
    void U32(std::uint32_t v)
    {
        U16(static_cast<std::uint16_t>(v >> 16));
        U16(static_cast<std::uint16_t>(v));
    }
    void Zeros(std::size_t count) { m_bytes.insert(m_bytes.end(), count, 0); }
    void Bytes(std::span<const std::uint8_t> bytes) { m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end()); }
    std::size_t Size() const { return m_bytes.size(); }
    // Overwrites a 16-bit number written earlier.
    void PatchU16(std::size_t at, std::uint16_t v)
    {
        m_bytes[at] = static_cast<std::uint8_t>(v >> 8);
        m_bytes[at + 1] = static_cast<std::uint8_t>(v);
    }

private:
    std::vector<std::uint8_t>& m_bytes;
};

// Reads forward through bytes. Reading past the end gives zeros and marks the
// reader as overrun, so that a parser can read a whole record and then check
// once.
class BigEndianReader {
public:
    explicit BigEndianReader(std::span<const std::uint8_t> bytes, std::size_t at = 0) : m_bytes(bytes), m_at(at) { }

    std::uint8_t U8() { return Has(1) ? m_bytes[m_at++] : Overrun(); }
    std::uint16_t U16()
    {
        const std::uint16_t high = U8();
        return static_cast<std::uint16_t>((high << 8) | U8());
    }
    std::int16_t I16() { return static_cast<std::int16_t>(U16()); }
    std::uint32_t U32()
    {
        const std::uint32_t high = U16();
        return (high << 16) | U16();
    }
    // The next count bytes, or an empty span (and overrun) when fewer remain.
    std::span<const std::uint8_t> Bytes(std::size_t count)
    {
        if (!Has(count)) {
            Overrun();
            return {};
        }
        auto part = m_bytes.subspan(m_at, count);
        m_at += count;
        return part;
    }
    void Skip(std::size_t count) { Bytes(count); }

    std::size_t Position() const { return m_at; }
    std::size_t Remaining() const { return m_at < m_bytes.size() ? m_bytes.size() - m_at : 0; }
    bool Overran() const { return m_overran; }

private:
    bool Has(std::size_t count) const { return !m_overran && count <= Remaining(); }
    std::uint8_t Overrun()
    {
        m_overran = true;
        m_at = m_bytes.size();
        return 0;
    }

    std::span<const std::uint8_t> m_bytes;
    std::size_t m_at;
    bool m_overran = false;
};

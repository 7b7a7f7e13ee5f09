/*
 * Owns a libdeflate decompressor through a unique pointer whose deleter frees it with libdeflate's
 * own call. NewDecompressor turns a failed allocation into std::bad_alloc rather than a null
 * handle.
 */
#pragma once

#include <libdeflate.h>

#include <memory>
#include <new>

struct LibdeflateDecompressorFree {
    void operator()(libdeflate_decompressor* decompressor) const { libdeflate_free_decompressor(decompressor); }
};

using Decompressor = std::unique_ptr<libdeflate_decompressor, LibdeflateDecompressorFree>;

// A decompressor of libdeflate's; throws std::bad_alloc when memory runs out.
inline Decompressor NewDecompressor()
{
    Decompressor decompressor(libdeflate_alloc_decompressor());
    if (!decompressor)
        throw std::bad_alloc();
    return decompressor;
}

#pragma once
// A Windows bitmap (.bmp) file cut short: its headers announce more pixel data than the file
// holds. The image decoder would show such a file with the missing rows made up, so it is refused
// before decoding.

#include <cstdint>
#include <span>

// pHead: the file's first bytes (at least the 14-byte file header and the start of the info
// header; 64 are plenty); nFileSize: the whole file's length. True only when the headers are
// understood and name an uncompressed picture whose rows end beyond the file. Run-length
// compressed files, headers it does not understand and files that are no bitmap at all give
// false: the decoder judges those.
bool IsBitmapFileTruncated(std::span<const uint8_t> head, uint64_t nFileSize);

#include "app/BitmapFileCheck.h"

#include <limits>

namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr uint32_t kCoreHeaderSize = 12;  // the old header with 16-bit sizes
constexpr uint32_t kInfoHeaderSize = 40;  // and every later header, which starts the same way

constexpr uint32_t kCompressionNone = 0;
constexpr uint32_t kCompressionBitfields = 3;

uint32_t Le16(std::span<const uint8_t> bytes, size_t at) {
  return static_cast<uint32_t>(bytes[at]) | static_cast<uint32_t>(bytes[at + 1]) << 8;
}

uint32_t Le32(std::span<const uint8_t> bytes, size_t at) { return Le16(bytes, at) | Le16(bytes, at + 2) << 16; }

}  // namespace

bool IsBitmapFileTruncated(std::span<const uint8_t> head, uint64_t nFileSize) {
  if (head.size() < kFileHeaderSize + 4 || head[0] != 'B' || head[1] != 'M') return false;
  const uint32_t dwPixelOffset = Le32(head, 10);
  const uint32_t dwInfoSize = Le32(head, 14);

  int64_t nWidth = 0;
  int64_t nHeight = 0;
  uint32_t wBitCount = 0;
  if (dwInfoSize == kCoreHeaderSize) {
    if (head.size() < kFileHeaderSize + kCoreHeaderSize) return false;
    nWidth = static_cast<int16_t>(Le16(head, 18));
    nHeight = static_cast<int16_t>(Le16(head, 20));
    wBitCount = Le16(head, 24);
  } else if (dwInfoSize >= kInfoHeaderSize) {
    if (head.size() < kFileHeaderSize + 20) return false;
    nWidth = static_cast<int32_t>(Le32(head, 18));
    nHeight = static_cast<int32_t>(Le32(head, 22));
    wBitCount = Le16(head, 28);
    const uint32_t dwCompression = Le32(head, 30);
    if (dwCompression != kCompressionNone && dwCompression != kCompressionBitfields) return false;
  } else {
    return false;
  }

  switch (wBitCount) {
    case 1:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32:
      break;
    default:
      return false;
  }
  // Pixel data that is said to start inside the headers is found by the decoder after them;
  // the length it needs is not known here.
  if (dwPixelOffset < kFileHeaderSize + dwInfoSize) return false;
  if (nWidth <= 0 || nHeight == 0) return false;
  const uint64_t nRows = static_cast<uint64_t>(nHeight < 0 ? -nHeight : nHeight);
  // Rows are padded to whole 32-bit words.
  const uint64_t nRowBytes = (static_cast<uint64_t>(nWidth) * wBitCount + 31) / 32 * 4;
  if (nRows > (std::numeric_limits<uint64_t>::max() - dwPixelOffset) / nRowBytes) return true;
  return dwPixelOffset + nRows * nRowBytes > nFileSize;
}

// Refusing bitmap files cut short.

#include "app/BitmapFileCheck.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Writes v little-endian, low byte first; only the low 16 bits of v are kept.
void Put16(std::vector<uint8_t>& bytes, size_t at, uint32_t v) {
  bytes[at] = static_cast<uint8_t>(v);
  bytes[at + 1] = static_cast<uint8_t>(v >> 8);
}
// Splits v into two 16-bit halves with the low half first, so 0x12345678 is stored as 78 56 34 12.
void Put32(std::vector<uint8_t>& bytes, size_t at, uint32_t v) {
  Put16(bytes, at, v & 0xFFFF);
  Put16(bytes, at + 2, v >> 16);
}

// The headers of a bitmap with a 40-byte info header and the pixel data right after the colours.
std::vector<uint8_t> InfoHeader(int32_t width, int32_t height, uint16_t bits, uint32_t compression,
                                uint32_t colours = 0) {
  // 54 bytes: the 14-byte file header followed by the 40-byte info header, with every unset field
  // zero.
  std::vector<uint8_t> head(54, 0);
  head[0] = 'B';
  head[1] = 'M';
  // The pixel data offset is the headers plus 4 bytes for each colour-table entry; two colours
  // give 62.
  Put32(head, 10, 54 + 4 * colours);
  Put32(head, 14, 40);
  Put32(head, 18, static_cast<uint32_t>(width));
  // A negative height keeps its two's-complement bits, so it reads back as a top-down image.
  Put32(head, 22, static_cast<uint32_t>(height));
  Put16(head, 26, 1);
  Put16(head, 28, bits);
  Put32(head, 30, compression);
  Put32(head, 46, colours);
  return head;
}

// 26 bytes: the 14-byte file header followed by the 12-byte core header, whose width and height
// are only 16 bits.
std::vector<uint8_t> CoreHeader(int16_t width, int16_t height, uint16_t bits) {
  std::vector<uint8_t> head(26, 0);
  head[0] = 'B';
  head[1] = 'M';
  Put32(head, 10, 26);
  Put32(head, 14, 12);
  Put16(head, 18, static_cast<uint16_t>(width));
  Put16(head, 20, static_cast<uint16_t>(height));
  Put16(head, 22, 1);
  Put16(head, 24, bits);
  return head;
}

TEST(BitmapFileCheck, AFileOneByteShortOfItsRowsIsTruncated) {
  struct Case {
    const char* what;
    std::vector<uint8_t> head;
    uint64_t fullSize;  // headers, colours and the padded rows
  };
  // Rows are padded to 4 bytes: 33 one-bit pixels take 5 bytes, padded to 8, and nine 4-bit pixels
  // take 36 bits, also padded to 8. A height of -4 still gives 4 rows.
  const Case cases[] = {
      {"24-bit, rows padded to 12 bytes", InfoHeader(3, 2, 24, 0), 54 + 2 * 12},
      {"32-bit top-down", InfoHeader(5, -4, 32, 0), 54 + 4 * 20},
      {"8-bit with its colour table", InfoHeader(2, 2, 8, 0, 4), 54 + 16 + 2 * 4},
      {"1-bit, 33 pixels need two words", InfoHeader(33, 3, 1, 0, 2), 54 + 8 + 3 * 8},
      {"4-bit", InfoHeader(9, 1, 4, 0, 16), 54 + 64 + 8},
      {"16-bit bit fields", InfoHeader(3, 3, 16, 3), 54 + 3 * 8},
      {"old core header", CoreHeader(3, 2, 24), 26 + 2 * 12},
  };
  // At the full size or beyond, the file is not truncated. One byte short, or the headers alone,
  // it is.
  for (const Case& c : cases) {
    EXPECT_FALSE(IsBitmapFileTruncated(c.head, c.fullSize)) << c.what;
    EXPECT_FALSE(IsBitmapFileTruncated(c.head, c.fullSize + 100)) << c.what;
    EXPECT_TRUE(IsBitmapFileTruncated(c.head, c.fullSize - 1)) << c.what;
    EXPECT_TRUE(IsBitmapFileTruncated(c.head, c.head.size())) << c.what;
  }
}

TEST(BitmapFileCheck, SizesBeyondAnyFileAreTruncatedWithoutOverflow) {
  // About 2^31 × 2^31 × 4 bytes of rows comes to 2^64, which does not fit in 64 bits.
  EXPECT_TRUE(IsBitmapFileTruncated(InfoHeader(0x7FFFFFFF, 0x7FFFFFFF, 32, 0), UINT64_MAX / 2));
  EXPECT_TRUE(IsBitmapFileTruncated(InfoHeader(0x7FFFFFFF, INT32_MIN, 32, 0), UINT64_MAX / 2));
  // 180000-byte rows × 60000 rows is about 10.8 GB, far beyond the 1 MiB given.
  EXPECT_TRUE(IsBitmapFileTruncated(InfoHeader(60000, 60000, 24, 0), 1 << 20));
}

// What the check cannot judge goes to the decoder, which refuses or reads it on its own.
TEST(BitmapFileCheck, LeavesWhatItCannotJudgeToTheDecoder) {
  std::vector<uint8_t> notBitmap = InfoHeader(3, 2, 24, 0);
  notBitmap[0] = 'P';
  std::vector<uint8_t> pixelsInsideHeaders = InfoHeader(3, 2, 24, 0);
  // A pixel offset of 20 falls inside the 54 bytes of headers.
  Put32(pixelsInsideHeaders, 10, 20);
  const std::vector<uint8_t> whole = InfoHeader(100, 100, 24, 0);
  const std::vector<uint8_t> cutHead(whole.begin(), whole.begin() + 20);
  std::vector<uint8_t> oddHeaderSize = InfoHeader(3, 2, 24, 0);
  // 20 is neither the 40-byte info size nor the 12-byte core size.
  Put32(oddHeaderSize, 14, 20);
  const std::vector<uint8_t> heads[] = {
      InfoHeader(100, 100, 8, 1, 256),  // run-length compressed
      InfoHeader(100, 100, 4, 2, 16),   // run-length compressed
      InfoHeader(100, 100, 24, 4),      // compressed otherwise
      InfoHeader(100, 100, 7, 0),       // no such depth
      InfoHeader(0, 100, 24, 0),
      InfoHeader(-5, 100, 24, 0),
      InfoHeader(100, 0, 24, 0),
      notBitmap,
      pixelsInsideHeaders,
      oddHeaderSize,
      cutHead,
      {},
  };
  // Every case at a 60-byte file must come back false; the index is printed to name the case that
  // fails.
  for (size_t i = 0; i < std::size(heads); ++i) EXPECT_FALSE(IsBitmapFileTruncated(heads[i], 60)) << i;
}

}  // namespace

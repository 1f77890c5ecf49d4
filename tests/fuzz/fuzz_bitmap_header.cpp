// The check for bitmap files cut short, over arbitrary headers and file lengths.

#include <cstddef>
#include <cstdint>
#include <span>

#include "app/BitmapFileCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  IsBitmapFileTruncated(bytes, size);
  // The same headers against lengths far from the bytes at hand.
  uint64_t nLength = 0;
  for (size_t i = 0; i < 8 && i < size; ++i) nLength = nLength << 8 | data[i];
  IsBitmapFileTruncated(bytes.subspan(size < 8 ? size : 8), nLength);
  return 0;
}

// The wave-file check over arbitrary heads and file lengths: it never reads beyond the bytes at
// hand, and what it accepts is a sound of whole frames that the file holds.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tools/WaveFileInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto check = [&](std::string_view head, uint64_t nFileSize) {
    const auto info = WaveFileInfo::Parse(head, nFileSize);
    if (!info) return;
    const uint64_t nFrame = uint64_t{info->wChannels} * (info->wBitsPerSample / 8);
    if (nFrame == 0 || info->nDataBytes % nFrame != 0 || info->nDataBytes > nFileSize ||
        info->nDataBytes > WaveFileInfo::kMaxDataBytes)
      __builtin_trap();
    (void)info->DurationMs();
  };
  check(bytes, size);
  // The same head against lengths far from the bytes at hand.
  uint64_t nLength = 0;
  for (size_t i = 0; i < 8 && i < size; ++i) nLength = nLength << 8 | data[i];
  check(bytes.substr(size < 8 ? size : 8), nLength);
  return 0;
}

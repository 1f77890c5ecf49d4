#pragma once
// What a wave file holds, read from its chunk headers before the file goes to the audio decoder.
// The decoder waits for ever on a file cut short (and anything waiting on it with it), and reads
// the whole sound into memory, so only whole, plain files of a sensible size are handed to it:
// a RIFF "WAVE" file whose "fmt " chunk comes before its "data" chunk, in linear PCM of 8, 16 or
// 32 bits or 32-bit floating point, 1 to 8 channels at 1 to 384000 samples a second, with sound
// data that the file holds whole and that is no larger than kMaxDataBytes.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct WaveFileInfo {
  static constexpr uint64_t kMaxDataBytes = 64ull << 20;
  // Enough of a file's start for the chunk headers of any ordinary wave file.
  static constexpr size_t kHeadBytes = 4096;

  uint16_t wChannels = 0;
  uint32_t dwSampleRate = 0;
  uint16_t wBitsPerSample = 0;
  bool bFloat = false;
  uint64_t nDataBytes = 0;

  // How long the sound plays, in milliseconds (rounded up).
  uint64_t DurationMs() const;

  // head: the file's first bytes (kHeadBytes or the whole file when shorter); nFileSize: the
  // whole file's length. None when the file is not such a wave file.
  static std::optional<WaveFileInfo> Parse(std::string_view head, uint64_t nFileSize);
  // The same for the regular file at path; none when it cannot be read.
  static std::optional<WaveFileInfo> Read(const std::string& path);
};

/*
 * Validates a wave file from its first bytes. Read takes the file's size and up to kHeadBytes of
 * it, Parse walks the RIFF chunks, and ReadFormat checks the format chunk. Only a data chunk that
 * follows an acceptable format and that the file holds whole yields a result. DurationMs then
 * derives the playing time from that format and the data size.
 */
#include "tools/WaveFileInfo.h"

#include <fstream>
#include <sys/stat.h>

namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;

// Little-endian reads; the caller keeps every byte read within b.
uint16_t Le16(std::string_view b, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}

uint32_t Le32(std::string_view b, size_t at) {
  return static_cast<uint32_t>(Le16(b, at)) | static_cast<uint32_t>(Le16(b, at + 2)) << 16;
}

bool ReadFormat(std::string_view fmt, WaveFileInfo& info) {
  // The 16 bytes hold every field read here, the bits per sample being at offset 14.
  if (fmt.size() < 16) return false;
  const uint16_t wFormat = Le16(fmt, 0);
  info.wChannels = Le16(fmt, 2);
  info.dwSampleRate = Le32(fmt, 4);
  info.wBitsPerSample = Le16(fmt, 14);
  info.bFloat = wFormat == kFormatFloat;
  if (wFormat == kFormatPcm) {
    if (info.wBitsPerSample != 8 && info.wBitsPerSample != 16 && info.wBitsPerSample != 32) return false;
  } else if (wFormat != kFormatFloat || info.wBitsPerSample != 32) {
    return false;
  }
  return info.wChannels >= 1 && info.wChannels <= 8 && info.dwSampleRate >= 1 && info.dwSampleRate <= 384000;
}

}  // namespace

uint64_t WaveFileInfo::DurationMs() const {
  // Example: 44100 Hz, 2 channels and 16 bits give 176400 bytes a second; 176401 data bytes then
  // last 1001 ms once rounded up.
  const uint64_t nBytesPerSecond = uint64_t{dwSampleRate} * wChannels * (wBitsPerSample / 8);
  // Guards a default info, whose fields are all zero.
  if (nBytesPerSecond == 0) return 0;
  return (nDataBytes * 1000 + nBytesPerSecond - 1) / nBytesPerSecond;
}

std::optional<WaveFileInfo> WaveFileInfo::Parse(std::string_view head, uint64_t nFileSize) {
  // A head longer than the stated size is cut to it, so no chunk is read past the file's end.
  if (head.size() > nFileSize) head = head.substr(0, nFileSize);
  if (head.size() < 12 || head.substr(0, 4) != "RIFF" || head.substr(8, 4) != "WAVE") return std::nullopt;

  WaveFileInfo info;
  bool bFormat = false;
  uint64_t at = 12;
  // Chunks follow one another, each an id, a 32-bit size and its bytes padded to an even count.
  while (at + 8 <= head.size()) {
    const std::string_view id = head.substr(at, 4);
    const uint64_t nSize = Le32(head, at + 4);
    const uint64_t nBody = at + 8;
    if (id == "fmt ") {
      // The decoder skips no pad byte after the format: an odd size would leave it lost.
      if ((nSize & 1) != 0 || nBody + nSize > head.size() || !ReadFormat(head.substr(nBody, nSize), info))
        return std::nullopt;
      bFormat = true;
    } else if (id == "data") {
      // The data's end is checked against the whole file's size and not the head's, since the
      // sound data normally runs past the first kHeadBytes.
      if (!bFormat || nSize == 0 || nSize > kMaxDataBytes || nBody + nSize > nFileSize) return std::nullopt;
      // Whole sample frames only.
      const uint64_t nFrame = uint64_t{info.wChannels} * (info.wBitsPerSample / 8);
      // nFrame is nonzero here, because ReadFormat allowed only 8 to 32 bits and 1 to 8 channels.
      if (nSize % nFrame != 0) return std::nullopt;
      info.nDataBytes = nSize;
      return info;
    }
    // at is 64-bit, so even a 4 GiB size cannot wrap it, and the loop test then ends the walk.
    at = nBody + nSize + (nSize & 1);
  }
  return std::nullopt;
}

std::optional<WaveFileInfo> WaveFileInfo::Read(const std::string& path) {
  struct stat st {};
  // Only a regular file passes; its size from stat bounds the data check.
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string head(kHeadBytes, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  // A file shorter than kHeadBytes leaves head holding just the bytes read.
  head.resize(static_cast<size_t>(in.gcount()));
  return Parse(head, static_cast<uint64_t>(st.st_size));
}

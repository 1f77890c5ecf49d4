/*
 * Matches a raw log's stamps character by character against a pattern where 9 stands for any
 * digit. It then strips the header line and every stamp to leave the bytes that were read.
 */
#include "tests/support/RawLogText.h"

namespace {

constexpr std::string_view kStampPattern = "9999-99-99.99:99:99 ";  // 9: any digit
constexpr std::string_view kHeaderText = "Raw Log Recording Started: ";

}  // namespace

bool IsRawLogStampAt(std::string_view text, size_t at) {
  // Written this way so that at plus the pattern length cannot overflow; the whole stamp must fit
  // inside text.
  if (at > text.size() || text.size() - at < kStampPattern.size()) return false;
  for (size_t i = 0; i < kStampPattern.size(); ++i) {
    const char c = text[at + i];
    if (kStampPattern[i] == '9' ? (c < '0' || c > '9') : c != kStampPattern[i]) return false;
  }
  return true;
}

bool IsRawLogHeader(std::string_view line) {
  // 27 header characters, plus the 19 stamp characters without the blank, plus CR LF, gives 48.
  const size_t length = kHeaderText.size() + kRawLogStampLength - 1 + 2;
  if (line.size() != length || line.substr(0, kHeaderText.size()) != kHeaderText || line.substr(length - 2) != "\r\n")
    return false;
  // The stamp ends in CR where a read's stamp has its blank.
  std::string stamp(line.substr(kHeaderText.size(), kRawLogStampLength - 1));
  stamp += ' ';
  return IsRawLogStampAt(stamp, 0);
}

std::string RawLogWithoutStamps(std::string_view log, int* stamps) {
  const size_t headerEnd = log.find("\r\n");
  if (headerEnd != std::string_view::npos && IsRawLogHeader(log.substr(0, headerEnd + 2)))
    log.remove_prefix(headerEnd + 2);
  std::string bytes;
  int count = 0;
  for (size_t at = 0; at < log.size();) {
    if (IsRawLogStampAt(log, at)) {
      ++count;
      // Any 20 bytes that fit the pattern count as a stamp, even inside the data that was read.
      at += kRawLogStampLength;
    } else {
      bytes += log[at++];
    }
  }
  if (stamps) *stamps = count;
  return bytes;
}

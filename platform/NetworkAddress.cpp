/*
 * Decides whether typed text is a dotted IPv4 address or a host name, by scanning the characters
 * alone: nothing is looked up. IsAddressOrHostName in the header accepts text that passes either
 * check.
 */
#include "platform/NetworkAddress.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

bool NetworkAddress::IsDottedAddress(std::string_view text) {
  int parts = 0;
  while (true) {
    size_t digits = 0;
    unsigned value = 0;
    // Each part is 1 to 3 digits, and leading zeros are kept ("001"). A fourth digit fails at
    // once, and a part over 255 fails after it. For example, "1.2.3.4.5" fails at the dot after
    // the fourth part, and "1.2.3." fails on its empty last part.
    while (digits < text.size() && IsDigit(text[digits])) {
      value = value * 10 + static_cast<unsigned>(text[digits] - '0');
      if (++digits > 3) return false;
    }
    if (digits == 0 || value > 255) return false;
    ++parts;
    text.remove_prefix(digits);
    if (text.empty()) return parts == 4;
    if (text[0] != '.' || parts == 4) return false;
    text.remove_prefix(1);
  }
}

bool NetworkAddress::IsHostName(std::string_view text) {
  if (!text.empty() && text.back() == '.') text.remove_suffix(1);
  if (text.empty() || text.size() > 253) return false;
  bool hasNonDigit = false;
  size_t labelStart = 0;
  // The loop runs one step past the end, so that the last label is checked the same way as one
  // that ends at a dot.
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == '.') {
      const size_t length = i - labelStart;
      if (length == 0 || length > 63 || text[labelStart] == '-' || text[i - 1] == '-') return false;
      labelStart = i + 1;
      continue;
    }
    const char c = text[i];
    if (!IsDigit(c) && !IsLetter(c) && c != '-') return false;
    if (!IsDigit(c)) hasNonDigit = true;
  }
  return hasNonDigit;
}

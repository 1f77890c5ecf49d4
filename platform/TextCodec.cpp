/*
 * Turns bytes that may be UTF-8 or Windows-1252 into UTF-8. IsValidUtf8 walks the bytes one
 * sequence at a time, checking the lead byte, the continuation bytes and the decoded value.
 * TextToUtf8 uses that verdict on the whole text to choose between returning the bytes as they are
 * and Cp1252ToUtf8, which maps each byte to a code point and writes it out with AppendUtf8.
 */
#include "platform/TextCodec.h"

#include <cstdint>

namespace {

// Windows-1252 0x80-0x9F; 0 marks the five unassigned bytes, which map to the C1 control of
// the same value.
const uint16_t kCp1252High[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                  0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                  0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Encodes only code points below 0x10000, which covers all a single Windows-1252 byte yields; 0xE9
// gives 0xC3 (0xC0 | 3), then 0xA9 (0x80 | 0x29).
void AppendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

bool IsValidUtf8(std::string_view bytes) {
  size_t i = 0;
  const size_t n = bytes.size();
  while (i < n) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    int follow = 0;
    uint32_t cp = 0;
    // Leads 0xC0 and 0xC1 could only start overlong two-byte forms, so this range starts at 0xC2.
    if (c >= 0xC2 && c <= 0xDF) {
      follow = 1;
      cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      follow = 2;
      cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      follow = 3;
      cp = c & 0x07;
    } else {
      return false;
    }
    // Every follow byte must lie before the end: for C3 A9 at i 0 with n 2, 1 >= 2 is false and
    // the pair is read.
    if (i + static_cast<size_t>(follow) >= n) return false;
    for (int k = 1; k <= follow; ++k) {
      const auto cc = static_cast<unsigned char>(bytes[i + static_cast<size_t>(k)]);
      if ((cc & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    // Overlong forms, surrogates and values beyond U+10FFFF are not UTF-8.
    if ((follow == 2 && cp < 0x800) || (follow == 3 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF))
      return false;
    i += static_cast<size_t>(follow) + 1;
  }
  return true;
}

// One stray byte anywhere sends the whole text through the Windows-1252 path.
std::string TextToUtf8(std::string_view bytes) { return IsValidUtf8(bytes) ? std::string(bytes) : Cp1252ToUtf8(bytes); }

std::string Cp1252ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 2);
  for (const char ch : bytes) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x80) {
      out += ch;
    } else if (c < 0xA0) {
      const uint16_t cp = kCp1252High[c - 0x80];
      AppendUtf8(out, cp ? cp : c);
    } else {
      AppendUtf8(out, c);
    }
  }
  return out;
}

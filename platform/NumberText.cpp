/*
 * Formats numbers as text and parses them back with std::to_chars and std::from_chars, which
 * ignore the process locale. The format functions follow printf's %g and %f output. The parsers
 * return nullopt instead of 0 when there is no number, and integers saturate instead of wrapping.
 */
#include "platform/NumberText.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace {

std::string_view SkipBlanks(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) ++i;
  return text.substr(i);
}

std::string FormatGeneral(double value, int precision) {
  char buf[64];
  // With chars_format::general and a precision, the output matches printf's "%.*g". 64 characters
  // hold 17 significant digits, a sign, a point and an exponent.
  const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, precision);
  return std::string(buf, r.ptr);
}

}  // namespace

std::string FormatFloat8g(float value) { return FormatGeneral(static_cast<double>(value), 8); }

std::string FormatDouble17g(double value) { return FormatGeneral(value, 17); }

std::string FormatFixed(double value, int decimals) {
  // Decimals are clamped: -3 becomes 0, and 20 becomes 17.
  decimals = decimals < 0 ? 0 : (decimals > 17 ? 17 : decimals);
  // nan and inf are returned here with printf's spelling, so the buffer below only ever sees
  // finite values.
  if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  // The largest double has 309 digits before the point.
  char buf[340];
  const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
  return std::string(buf, r.ptr);
}

std::optional<int64_t> ParseLeadingInteger(std::string_view text) {
  text = SkipBlanks(text);
  bool negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  uint64_t magnitude = 0;
  // from_chars for an unsigned type takes no sign, which is why the sign is removed above. A
  // second sign, as in "+-5", fails here and gives nullopt. Parsing stops at the first non-digit,
  // so "12ab" gives 12.
  const auto r = std::from_chars(text.data(), text.data() + text.size(), magnitude);
  if (r.ptr == text.data()) return std::nullopt;
  // Saturation: "99999999999999999999" is out of range and gives INT64_MAX. "-9223372036854775808"
  // has a magnitude of 2^63, which is above INT64_MAX, so it also takes this branch and gives
  // INT64_MIN, its exact value.
  if (r.ec == std::errc::result_out_of_range || magnitude > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
    return negative ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
  const auto v = static_cast<int64_t>(magnitude);
  return negative ? -v : v;
}

std::optional<int64_t> ParseWholeInteger(std::string_view text) {
  text = SkipBlanks(text);
  while (!text.empty() && SkipBlanks(text.substr(text.size() - 1)).empty()) text.remove_suffix(1);
  // After one optional sign, every character must be a digit. " 42 " passes, while "4 2", "+" and
  // "" give nullopt.
  const size_t digitsFrom = !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
  if (text.size() == digitsFrom) return std::nullopt;
  for (size_t i = digitsFrom; i < text.size(); ++i)
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
  return ParseLeadingInteger(text);
}

std::optional<double> ParseLeadingReal(std::string_view text) {
  text = SkipBlanks(text);
  // from_chars rejects a leading '+' but takes '-', so only '+' is stripped. The checks below
  // reject "inf" and "nan" (not finite) and "1e999" (out of range).
  if (!text.empty() && text[0] == '+') text.remove_prefix(1);
  double value = 0;
  const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
  if (r.ptr == text.data() || r.ec != std::errc() || !std::isfinite(value)) return std::nullopt;
  return value;
}

int SaturateToInt(int64_t v) {
  if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  return static_cast<int>(v);
}

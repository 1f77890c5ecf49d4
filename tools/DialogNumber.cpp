/*
 * Converts between dialog field text and floats or byte values. Text has blanks and tabs trimmed
 * and one leading '+' removed, and is then parsed with std::from_chars, which must consume all of
 * it. Any failure gives no value rather than a partial number.
 */
#include "tools/DialogNumber.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace {

std::string_view Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(" \t");
  // Text made only of blanks gives an empty view, which every parser refuses.
  return text.substr(first, last - first + 1);
}

// A leading '+' (which from_chars does not take) goes; a sign after it is refused.
std::string_view WithoutPlus(std::string_view text) {
  if (text.empty() || text.front() != '+') return text;
  text.remove_prefix(1);
  // "+-3" and "++3" become "x", which both parsers then refuse.
  return !text.empty() && (text.front() == '+' || text.front() == '-') ? std::string_view("x") : text;
}

}  // namespace

std::string DialogNumber::FormatFloat(float value) {
  char buffer[32];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value), std::chars_format::general, 6);
  return std::string(buffer, result.ptr);
}

std::optional<float> DialogNumber::ParseFloat(std::string_view text) {
  text = WithoutPlus(Trimmed(text));
  // Digits, a point, a sign and an exponent only: no "inf", "nan" or hexadecimal.
  if (text.empty() || text.find_first_not_of("0123456789.eE-+") != std::string_view::npos) return std::nullopt;
  double value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
  // A finite double beyond float range, such as 1e39, is refused rather than converted to
  // infinity.
  if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) return std::nullopt;
  return static_cast<float>(value);
}

std::optional<int> DialogNumber::ParseByte(std::string_view text) {
  text = WithoutPlus(Trimmed(text));
  int value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars for int takes no point or exponent, so "3.0" leaves text unread and is refused; an
  // int overflow fails through ec.
  if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
  // Only 0 to 255 is accepted, so "256" and "-1" give no value.
  if (value < 0 || value > 255) return std::nullopt;
  return value;
}

std::string DialogNumber::RangeMessage(int nMin, int nMax) {
  return "Please enter an integer between " + std::to_string(nMin) + " and " + std::to_string(nMax) + ".";
}

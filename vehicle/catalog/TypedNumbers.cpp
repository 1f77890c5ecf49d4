/*
 * Parses typed text with std::from_chars, which ignores the locale, after trimming blanks and
 * tabs, and formats numbers with std::to_chars. The message builders only join fixed text with the
 * field label and bounds.
 */
#include "vehicle/catalog/TypedNumbers.h"

#include <cfloat>
#include <charconv>
#include <cmath>

namespace {

std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

}  // namespace

std::optional<float> TypedNumbers::Real(std::string_view text) {
  text = Trimmed(text);
  // from_chars takes no '+'; a typed one is fine when a number follows.
  if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  double value = 0.0;
  // Parsed as a double, so a value beyond float range can be caught and refused below instead of
  // becoming infinity.
  const auto read = std::from_chars(text.data(), text.data() + text.size(), value);
  if (read.ec != std::errc() || read.ptr != text.data() + text.size()) return std::nullopt;
  // For example, 1e39 reads as a finite double but exceeds FLT_MAX, so it is refused.
  if (!std::isfinite(value) || std::fabs(value) > static_cast<double>(FLT_MAX)) return std::nullopt;
  return static_cast<float>(value);
}

std::optional<uint32_t> TypedNumbers::Whole(std::string_view text, uint32_t min, uint32_t max) {
  text = Trimmed(text);
  if (text.size() > 1 && text.front() == '+') text.remove_prefix(1);
  // Read into 64 bits so a number above the uint32_t range still compares against max. A number
  // beyond 64 bits fails as out of range, and unsigned from_chars refuses a leading '-'.
  uint64_t value = 0;
  const auto read = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || read.ec != std::errc() || read.ptr != text.data() + text.size()) return std::nullopt;
  if (value < min || value > max) return std::nullopt;
  return static_cast<uint32_t>(value);
}

std::string TypedNumbers::RealText(float value) {
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 6);
  return written.ec == std::errc() ? std::string(text, written.ptr) : std::string("0");
}

std::string TypedNumbers::TotalText(double value) {
  char text[400];
  const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 2);
  // 400 bytes hold any double in fixed form with two decimals, since DBL_MAX has 309 digits. On
  // failure the text is empty.
  return written.ec == std::errc() ? std::string(text, written.ptr) : std::string();
}

std::string TypedNumbers::NotANumber(std::string_view field) {
  return "Enter a number for " + std::string(field) + ".";
}

std::string TypedNumbers::NotZero(std::string_view field) {
  return "Enter a number other than 0 for " + std::string(field) + ".";
}

std::string TypedNumbers::NotInRange(std::string_view field, uint32_t min, uint32_t max) {
  return "Enter a whole number from " + std::to_string(min) + " to " + std::to_string(max) + " for " +
         std::string(field) + ".";
}

/*
 * Reads typed text as numbers and builds the messages that refuse it. Real trims the text, drops
 * one leading '+' and lets std::from_chars read the rest, which must all be used. Float and the
 * Take methods build on these readings, pairing a failed reading with the message for the field's
 * holder or range.
 */
#include "platform/TypedNumber.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/NumberText.h"

namespace {

// Only spaces and tabs count as blanks; text of nothing else gives an empty view, which Real then
// refuses.
std::string_view Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

}  // namespace

std::optional<int64_t> TypedNumber::Integer(std::string_view text) { return ParseWholeInteger(text); }

std::optional<double> TypedNumber::Real(std::string_view text) {
  text = Trimmed(text);
  // from_chars takes no '+'; a typed one is fine when digits follow, not a second sign.
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) return std::nullopt;
  }
  if (text.empty()) return std::nullopt;
  double value = 0.0;
  const auto read = std::from_chars(text.data(), text.data() + text.size(), value);
  // Trailing characters ("12abc"), a value beyond a double's range ("1e400"), and an infinity or
  // NaN that from_chars accepts ("inf") all give none.
  if (read.ec != std::errc() || read.ptr != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<float> TypedNumber::Float(std::string_view text) {
  const std::optional<double> value = Real(text);
  // The bound is checked on the double before narrowing, so "1e39" is refused rather than turned
  // into an infinite float.
  if (!value || std::fabs(*value) > static_cast<double>(std::numeric_limits<float>::max())) return std::nullopt;
  return static_cast<float>(*value);
}

TypedNumber::Taken<int64_t> TypedNumber::TakeInteger(std::string_view text, int64_t nMin, int64_t nMax, Holder holder) {
  const std::optional<int64_t> value = Integer(text);
  // The holder check comes before the range check. For a Byte field "300" is refused with the 0 to
  // 255 message, and for an Unsigned one "-3" with the positive-integer message, whatever nMin and
  // nMax say.
  switch (holder) {
    case Holder::Signed:
      if (!value) return {std::nullopt, kNotAnInteger};
      break;
    case Holder::Unsigned:
      if (!value || *value < 0) return {std::nullopt, kNotAPositiveInteger};
      break;
    case Holder::Byte:
      if (!value || *value < 0 || *value > 255) return {std::nullopt, IntegerBetween(0, 255)};
      break;
  }
  if (*value < nMin || *value > nMax) return {std::nullopt, IntegerBetween(nMin, nMax)};
  return {value, {}};
}

TypedNumber::Taken<double> TypedNumber::TakeReal(std::string_view text, double dMin, double dMax) {
  const std::optional<double> value = Real(text);
  if (!value) return {std::nullopt, kNotANumber};
  if (*value < dMin || *value > dMax) return {std::nullopt, NumberBetween(dMin, dMax)};
  return {value, {}};
}

TypedNumber::Taken<float> TypedNumber::TakeFloat(std::string_view text) {
  const std::optional<float> value = Float(text);
  // A float field has no range of its own; text beyond a float's range gets the same message as
  // text that is no number.
  if (!value) return {std::nullopt, kNotANumber};
  return {value, {}};
}

std::string TypedNumber::IntegerBetween(int64_t nMin, int64_t nMax) {
  return "Enter an integer between " + std::to_string(nMin) + " and " + std::to_string(nMax) + ".";
}

std::string TypedNumber::NumberBetween(double dMin, double dMax) {
  return "Enter a number between " + RealText(dMin) + " and " + RealText(dMax) + ".";
}

std::string TypedNumber::NotZero(std::string_view field) {
  return "Enter a number other than 0 for " + std::string(field) + ".";
}

std::string TypedNumber::FloatText(float value) {
  char text[32];
  const auto written =
      std::to_chars(text, text + sizeof text, static_cast<double>(value), std::chars_format::general, 6);
  return written.ec == std::errc() ? std::string(text, written.ptr) : std::string("0");
}

std::string TypedNumber::RealText(double value) {
  char text[64];
  const auto written = std::to_chars(text, text + sizeof text, value);
  return written.ec == std::errc() ? std::string(text, written.ptr) : std::string("0");
}

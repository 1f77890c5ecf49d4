/*
 * Converts dates, miles and action lists between their stored values and the texts used by the
 * file and the dialogs. DateText and ParseDate go through the C library's local time, so one text
 * can give different seconds under another time zone. Miles uses std::to_chars, whose '.' does not
 * depend on the locale. JoinActions and SplitActions turn a vector of lines into one CR LF text
 * and back.
 */
#include "tools/MaintenanceText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "platform/NumberText.h"

namespace {

bool IsLeapYear(int64_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int month, int64_t year) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month must be 1 to 12; ParseDate checks this before it calls here.
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// The number at the start of text, as atoi reads it: 0 when there is none.
int64_t LeadingNumber(std::string_view text) { return ParseLeadingInteger(text).value_or(0); }

}  // namespace

std::string MaintenanceText::DateText(int64_t t) {
  const std::time_t when = static_cast<std::time_t>(t);
  std::tm local{};
  int month = 0, day = 0;
  long long year = 0;
  if (localtime_r(&when, &local)) {
    month = local.tm_mon + 1;
    day = local.tm_mday;
    year = static_cast<long long>(local.tm_year) + 1900;
  }
  char text[48];
  std::snprintf(text, sizeof text, "%.2d/%.2d/%.4lld", month, day, year);
  return text;
}

std::optional<int64_t> MaintenanceText::ParseDate(std::string_view written) {
  std::string text(written);
  // "03/15/2025" becomes "03/15/2025 12:00PM", which is read as noon; a ':' anywhere in the text
  // counts as a time already given.
  if (text.find(':') == std::string::npos) text += " 12:00PM";
  const size_t slash1 = text.find('/');
  if (slash1 == std::string::npos) return std::nullopt;
  const size_t slash2 = text.find('/', slash1 + 1);
  if (slash2 == std::string::npos) return std::nullopt;
  const size_t blank = text.find(' ', slash2 + 1);
  if (blank == std::string::npos) return std::nullopt;
  const size_t colon = text.find(':', blank + 1);
  if (colon == std::string::npos) return std::nullopt;

  const int64_t month = LeadingNumber(std::string_view(text).substr(0, slash1));
  const int64_t day = LeadingNumber(std::string_view(text).substr(slash1 + 1, slash2 - slash1 - 1));
  const int64_t year = LeadingNumber(std::string_view(text).substr(slash2 + 1, blank - slash2 - 1));
  int64_t hour = LeadingNumber(std::string_view(text).substr(blank + 1, colon - blank - 1));
  // Only two characters after the colon are read, so "1:305PM" gives minute 30.
  const int64_t minute = LeadingNumber(std::string_view(text).substr(colon + 1, 2));
  // The hour may be any number the text holds: out of the clock's range before PM adds to it.
  if (hour < 0 || hour > 23) return std::nullopt;
  // This is the 12-hour clock: "12:30AM" gives hour 0, "12:00PM" gives 12 and "1:00PM" gives 13.
  // "13:00" without PM stays 13, but "13:00PM" becomes 25, which the check below refuses.
  if (hour == 12) hour = 0;
  if (text.find("PM", colon + 1) != std::string::npos) hour += 12;

  // The upper bound keeps year - 1900 within an int for tm_year.
  if (year < 1900 || year - 1900 > 0x7FFFFFFF || month < 1 || month > 12) return std::nullopt;
  if (day < 1 || day > DaysInMonth(static_cast<int>(month), year)) return std::nullopt;
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59) return std::nullopt;

  std::tm local{};
  local.tm_year = static_cast<int>(year - 1900);
  local.tm_mon = static_cast<int>(month - 1);
  local.tm_mday = static_cast<int>(day);
  local.tm_hour = static_cast<int>(hour);
  local.tm_min = static_cast<int>(minute);
  // A value of -1 leaves it to mktime to decide whether daylight saving time applies.
  local.tm_isdst = -1;
  const std::time_t when = std::mktime(&local);
  // A time read here has 0 seconds, so -1 is always the failure.
  if (when == static_cast<std::time_t>(-1)) return std::nullopt;
  return static_cast<int64_t>(when);
}

std::string MaintenanceText::Miles(double miles, int decimals) {
  // A NaN or infinity is written as 0, e.g. "0.0" with one decimal.
  if (!std::isfinite(miles)) miles = 0.0;
  char text[400];
  const auto written = std::to_chars(text, text + sizeof text, miles, std::chars_format::fixed, decimals);
  // A result that does not fit the buffer gives "0".
  return written.ec == std::errc() ? std::string(text, written.ptr) : std::string("0");
}

std::string MaintenanceText::JoinActions(const std::vector<std::string>& actions) {
  std::string text;
  for (size_t i = 0; i < actions.size(); ++i) {
    // A separator goes before every line but the first: {"Drain", "Filter"} gives
    // "Drain\r\nFilter".
    if (i > 0) text += "\r\n";
    text += actions[i];
  }
  return text;
}

std::vector<std::string> MaintenanceText::SplitActions(std::string_view text) {
  std::vector<std::string> actions;
  // An empty text gives no lines, not one empty line.
  if (text.empty()) return actions;
  size_t start = 0;
  while (true) {
    const size_t cr = text.find('\r', start);
    const std::string_view piece =
        text.substr(start, cr == std::string_view::npos ? std::string_view::npos : cr - start);
    std::string line;
    for (const char c : piece)
      if (c != '\r' && c != '\n') line += c;
    // "Drain \r\nFilter" gives "Drain" and "Filter": the LF is dropped, and only a piece ended by
    // a CR loses its blank, so a last "Filter " keeps it.
    if (cr != std::string_view::npos && !line.empty() && line.back() == ' ') line.pop_back();
    actions.push_back(std::move(line));
    if (cr == std::string_view::npos) break;
    start = cr + 1;
  }
  return actions;
}

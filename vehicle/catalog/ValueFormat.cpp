/*
 * Checks a display format in one scan, then formats a value through snprintf with that format or
 * the fallback.
 */
#include "vehicle/catalog/ValueFormat.h"

#include <cstdio>
#include <cstring>
#include <string>

bool IsSafeValueFormat(std::string_view format) {
  int conversions = 0;
  size_t i = 0;
  const size_t n = format.size();
  while (i < n) {
    const char c = format[i];
    // An embedded NUL would cut short the text printf sees, so it is refused.
    if (c == '\0') return false;
    if (c != '%') {
      ++i;
      continue;
    }
    ++i;
    if (i < n && format[i] == '%') {
      ++i;
      continue;
    }
    while (i < n && std::strchr("-+ #0", format[i]) && format[i] != '\0') ++i;
    int width = 0;
    while (i < n && format[i] >= '0' && format[i] <= '9') {
      // Width and precision take at most two digits each, so "%100f" is refused. An empty
      // precision such as "%.f" is refused too.
      if (++width > 2) return false;
      ++i;
    }
    if (i < n && format[i] == '.') {
      ++i;
      int precision = 0;
      while (i < n && format[i] >= '0' && format[i] <= '9') {
        if (++precision > 2) return false;
        ++i;
      }
      if (precision == 0) return false;
    }
    if (i >= n || std::strchr("eEfFgG", format[i]) == nullptr || format[i] == '\0') return false;
    ++i;
    ++conversions;
  }
  // Exactly one conversion is required, so plain "Speed" or "%f %f" is refused.
  return conversions == 1;
}

std::string FormatValue(std::string_view format, double value) {
  const std::string fmt = IsSafeValueFormat(format) ? std::string(format) : std::string(kFallbackValueFormat);
  char buf[512];
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
  const int n = std::snprintf(buf, sizeof buf, fmt.c_str(), value);
#pragma GCC diagnostic pop
  if (n < 0) return std::string();
  // When the output was cut at the buffer, the text ends after 511 characters.
  return std::string(buf, static_cast<size_t>(n) < sizeof buf ? static_cast<size_t>(n) : sizeof buf - 1);
}

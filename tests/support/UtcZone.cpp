/*
 * Swaps TZ to UTC and back, calling tzset after each change so local time conversions reread it.
 */
#include "tests/support/UtcZone.h"

#include <cstdlib>
#include <ctime>

UtcZone::UtcZone() {
  if (const char* tz = std::getenv("TZ")) m_previous = tz;
  ::setenv("TZ", "UTC", 1);
  ::tzset();
}

UtcZone::~UtcZone() {
  if (m_previous)
    ::setenv("TZ", m_previous->c_str(), 1);
  else
    ::unsetenv("TZ");
  ::tzset();
}

/*
 * Turns the system clock into a Time, and a Time into the clock panel's text, building every digit
 * by hand.
 */
#include "gauges/ClockFace.h"

#include <ctime>

namespace {

// a modulo n, from 0 to n - 1 also for a negative a.
int Wrap(int a, int n) { return ((a % n) + n) % n; }

}  // namespace

ClockFace::Time ClockFace::LocalNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  Time time;
  // If the conversion fails, the default Time (1/1/1970, 0:00) is returned instead.
  if (!localtime_r(&now, &local)) return time;
  time.nYear = local.tm_year + 1900;
  time.nMonth = local.tm_mon + 1;
  time.nDay = local.tm_mday;
  time.nHour = local.tm_hour;
  time.nMinute = local.tm_min;
  return time;
}

std::string ClockFace::Text(const Time& time, bool bShowAmPm, bool bShowDate) {
  // Wrap(-1, 24) gives 23, so a negative hour still lands in range.
  const int nHour = Wrap(time.nHour, 24);
  const int nMinute = Wrap(time.nMinute, 60);
  // Hour 0 becomes 12, 13 becomes 1, and 12 stays 12.
  const int nHour12 = nHour % 12 == 0 ? 12 : nHour % 12;
  std::string text = std::to_string(nHour12) + ":";
  if (nMinute < 10) text += '0';
  text += std::to_string(nMinute);
  if (bShowAmPm) text += nHour < 12 ? " AM" : " PM";
  // Month, day and year are not wrapped; they print as stored.
  if (bShowDate)
    text += " " + std::to_string(time.nMonth) + "/" + std::to_string(time.nDay) + "/" + std::to_string(time.nYear);
  return text;
}

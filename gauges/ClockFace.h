#pragma once
// What the clock panel shows, without a window: the local time on a 12-hour clock as
// "hour:minute", the hour without a leading zero (0 shows as 12), the minute with two digits;
// then, when asked, a blank and "AM" (hours 0 to 11) or "PM" (12 to 23), and a blank and the date
// as month/day/year without leading zeros ("7/3/2026"). The text is built here, never by the
// locale, so it reads the same on every machine.

#include <string>

class ClockFace {
public:
  // The panel looks at the time this often.
  static constexpr int kTimerMs = 1000;

  // A local time, as far as the clock shows it.
  struct Time {
    int nYear = 1970;
    int nMonth = 1;  // 1 to 12
    int nDay = 1;    // 1 to 31
    int nHour = 0;   // 0 to 23
    int nMinute = 0;
    bool operator==(const Time&) const = default;
  };

  // The local time now.
  static Time LocalNow();

  // The text for a time. An hour or minute out of its range is brought into it (hours modulo
  // 24, minutes modulo 60), so a text is always a time.
  static std::string Text(const Time& time, bool bShowAmPm, bool bShowDate);
};

#pragma once
// Day and night switching on the clock: while the screen's switching timer is on, every tick of
// the main view compares the local time with the day and night turn-on times and puts the day or
// the night palette onto the current palette.
//
// The turn-on times are kept on the 12-hour clock (hour 1 to 12 with AM or PM) and converted as
// clocks do: 12 AM is hour 0, 12 PM is hour 12. With D and N the day and night turn-on hours
// (0 to 23), h and m the local hour and minute, and the night flag telling which of the two was
// applied last:
//  - N earlier than D turns the timer off with an error message, once;
//  - D <= h < N, night flag set and m at least the day minute: the day palette, flag cleared;
//  - otherwise h >= N, night flag clear and m at least the night minute: the night palette, flag
//    set;
//  - nothing else changes anything. Before D nothing happens, and the minute is compared on its
//    own: in an hour after the turn-on hour the switch waits until the minute comes round.
// A switch puts a preset's four scheme colours on and leaves Green, Yellow, Red and Blue as they
// stand; a custom palette brings its own eight.
//
// The clock is handed in, so tests run the rule over any timeline. User-interface thread only.

#include <functional>

#include "app/ScreenFile.h"

class VColorPalette;

// A time of the local day: hour 0 to 23, minute 0 to 59.
struct TimeOfDay {
  int nHour;
  int nMinute;
  bool operator==(const TimeOfDay&) const = default;
};

class DayNightSwitch {
public:
  using Clock = std::function<TimeOfDay()>;

  static constexpr const char* kTimesOutOfOrder =
      "Night Palette turn on time needs to be later in the day than Day pallete turn on time, check values and "
      "reset timer.";
  static constexpr const char* kTimesOutOfOrderCaption = "Error";

  // What one tick did.
  enum class Step {
    Nothing,
    Day,              // the day palette was applied
    Night,            // the night palette was applied
    TimesOutOfOrder,  // the timer went off with the error message
  };

  // The local clock unless another is given.
  explicit DayNightSwitch(Clock clock = {});

  // One tick of the main view: nothing while the screen's switching timer is off; otherwise the
  // rule above, applied to palette, the night flag and (for the error) the screen's timer. The
  // error message goes through ShowMessageBox; the timer is already off when it is raised.
  Step OnTick(ScreenFile& screen, bool& bNight, VColorPalette& palette) const;

  // The rule alone: what happens at now with these turn-on times and night flag (the times are
  // checked before the clock matters).
  static Step Decide(const ScreenFile::SwitchTime& day, const ScreenFile::SwitchTime& night, bool bNight,
                     TimeOfDay now);
  // The hour of the day (0 to 23) of a turn-on time.
  static int HourOfDay(const ScreenFile::SwitchTime& t);
  // The local time now.
  static TimeOfDay LocalTimeNow();

  void SetClock(Clock clock);

private:
  Clock m_clock;
};

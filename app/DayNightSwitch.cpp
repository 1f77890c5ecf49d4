/*
 * Runs the day and night rule on each main-view tick. OnTick checks the screen's turn-on times,
 * then asks Decide what the clock says. It then puts the chosen palette on and updates the
 * caller's night flag, or turns the timer off with an error.
 */
#include "app/DayNightSwitch.h"

#include <ctime>
#include <utility>

#include "app/VColorPalette.h"
#include "platform/UserInterface.h"

DayNightSwitch::DayNightSwitch(Clock clock) { SetClock(std::move(clock)); }

// An empty clock falls back to LocalTimeNow, so m_clock can always be called.
void DayNightSwitch::SetClock(Clock clock) { m_clock = clock ? std::move(clock) : Clock(&LocalTimeNow); }

TimeOfDay DayNightSwitch::LocalTimeNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // A failed conversion reads as midnight, 0:00.
  if (localtime_r(&now, &local) == nullptr) return {0, 0};
  return {local.tm_hour, local.tm_min};
}

// For example, 12 AM gives 12 % 12 + 0 = 0, 12 PM gives 0 + 12 = 12, and 7 PM gives 7 + 12 = 19.
int DayNightSwitch::HourOfDay(const ScreenFile::SwitchTime& t) { return t.nHour % 12 + (t.nPm ? 12 : 0); }

DayNightSwitch::Step DayNightSwitch::Decide(const ScreenFile::SwitchTime& day, const ScreenFile::SwitchTime& night,
                                            bool bNight, TimeOfDay now) {
  const int nDay = HourOfDay(day);
  const int nNight = HourOfDay(night);
  if (nNight < nDay) return Step::TimesOutOfOrder;
  if (nDay <= now.nHour && now.nHour < nNight) {
    if (bNight && now.nMinute >= day.nMinute) return Step::Day;
  } else if (now.nHour >= nNight && !bNight && now.nMinute >= night.nMinute) {
    return Step::Night;
  }
  return Step::Nothing;
}

DayNightSwitch::Step DayNightSwitch::OnTick(ScreenFile& screen, bool& bNight, VColorPalette& palette) const {
  if (!screen.m_bUseTimer) return Step::Nothing;
  // Times out of order stop everything before the clock is read.
  const Step step = HourOfDay(screen.m_tNightOn) < HourOfDay(screen.m_tDayOn)
                        ? Step::TimesOutOfOrder
                        : Decide(screen.m_tDayOn, screen.m_tNightOn, bNight, m_clock());
  switch (step) {
    case Step::TimesOutOfOrder:
      // Off before the box is raised, so no later tick raises it again.
      screen.m_bUseTimer = false;
      ShowMessageBox(kTimesOutOfOrder, kTimesOutOfOrderCaption);
      break;
    case Step::Day:
      screen.ApplyPaletteChoice(palette, screen.m_nDayPalette, false);
      // The flag records which palette went on last, so each palette is applied once per switch
      // rather than on every tick.
      bNight = false;
      break;
    case Step::Night:
      screen.ApplyPaletteChoice(palette, screen.m_nNightPalette, false);
      bNight = true;
      break;
    case Step::Nothing:
      break;
  }
  return step;
}

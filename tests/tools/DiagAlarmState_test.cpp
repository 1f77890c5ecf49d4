// The diagnostics panel without its window: what each tick shows while faults come and go, the
// OK button's choices and how long they keep the alarm away, the clock's text and size, and where
// the controls stand at every width.

#include "tools/DiagAlarmState.h"

#include <algorithm>
#include <ctime>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "tools/DiagPanelLayout.h"

namespace {

using Shown = DiagAlarmState::Shown;
constexpr Shown kClock{false, false};
constexpr Shown kAlarm{true, false};
constexpr Shown kAlarmAndShowAll{true, true};

// Choices by their place in the list.
enum { kNone = -1, kClear = 0, kIgnore5Minutes = 1, kIgnore20Minutes = 2, kIgnore1Hour = 3, kTillRestart = 4 };

TEST(DiagAlarmState, EachTickShowsTheAlarmOnlyWhileAFaultIsActive) {
  const struct {
    bool active;
    int count;
    Shown shown;
  } ticks[] = {
      {false, 0, kClock},  {true, 0, kAlarm},  // the flag alone: the heading without lines
      {true, 3, kAlarm},   {true, 4, kAlarmAndShowAll}, {true, 20, kAlarmAndShowAll},
      {false, 20, kClock},  // listed faults without an active one
  };
  DiagAlarmState state;
  EXPECT_TRUE(state.m_bBlinkOn);
  bool blink = true;
  for (const auto& t : ticks) {
    EXPECT_EQ(state.Tick(t.active, t.count), t.shown) << t.active << " " << t.count;
    EXPECT_EQ(state.m_bAlarmMode, t.shown.bAlarm);
    blink = !blink;
    EXPECT_EQ(state.m_bBlinkOn, blink);
  }
}

TEST(DiagAlarmState, TheChoicesOfTheOkButton) {
  const struct {
    int selection;
    int ignoreBefore;
    bool clears;
    int ignoreAfter;
  } cases[] = {
      {kClear, 0, true, 0},
      {kClear, 120000, true, 120000},  // "Clear" keeps an ignore time that runs
      {kIgnore5Minutes, 0, true, 300000},
      {kIgnore20Minutes, 0, true, 1200000},
      {kIgnore1Hour, 7000, true, 3600000},
      {kTillRestart, 0, true, -1},
      {kNone, 5000, false, 5000},  // no selection: nothing
      {5, 0, false, 0},
  };
  for (const auto& c : cases) {
    DiagAlarmState state;
    state.m_nIgnoreMs = c.ignoreBefore;
    EXPECT_EQ(state.Acknowledge(c.selection), c.clears) << c.selection;
    EXPECT_EQ(state.m_nIgnoreMs, c.ignoreAfter) << c.selection;
  }
}

// Ticks until the first alarm with a fault active all along, giving up after limit ticks.
int TicksWithoutAlarm(DiagAlarmState& state, int limit) {
  for (int n = 0; n < limit; ++n)
    if (state.Tick(true, 1).bAlarm) return n;
  return limit;
}

TEST(DiagAlarmState, IgnoringKeepsTheAlarmAwayForItsTimeOrForGood) {
  const struct {
    int selection;
    int ticks;  // ticks without an alarm while the fault stays active
  } cases[] = {
      {kClear, 0}, {kIgnore5Minutes, 300}, {kIgnore20Minutes, 1200}, {kIgnore1Hour, 3600}, {kTillRestart, 10000},
  };
  for (const auto& c : cases) {
    DiagAlarmState state;
    ASSERT_TRUE(state.Tick(true, 1).bAlarm);
    state.Acknowledge(c.selection);
    EXPECT_EQ(TicksWithoutAlarm(state, 10000), c.ticks) << c.selection;
  }
  // Ignored till restart: the ticks go on (the clock keeps running), the blink too.
  DiagAlarmState state;
  state.Acknowledge(kTillRestart);
  const bool blink = state.m_bBlinkOn;
  EXPECT_EQ(state.Tick(true, 5), kClock);
  EXPECT_NE(state.m_bBlinkOn, blink);
  EXPECT_EQ(state.m_nIgnoreMs, DiagAlarmState::kIgnoreTillRestart);
}

TEST(DiagPanelLayout, TheClockSpeaksTwelveHoursWithoutTheLocale) {
  const struct {
    int hour, minute, second, day, month, year;
    const char* text;
  } cases[] = {
      {9, 5, 3, 7, 3, 2024, "9:05:03 AM  03/07/2024"},       {0, 0, 0, 1, 1, 2025, "12:00:00 AM  01/01/2025"},
      {12, 30, 59, 31, 12, 1999, "12:30:59 PM  12/31/1999"}, {13, 0, 0, 29, 2, 2028, "1:00:00 PM  02/29/2028"},
      {23, 59, 59, 15, 10, 2030, "11:59:59 PM  10/15/2030"},
  };
  for (const auto& c : cases) {
    std::tm t{};
    t.tm_hour = c.hour;
    t.tm_min = c.minute;
    t.tm_sec = c.second;
    t.tm_mday = c.day;
    t.tm_mon = c.month - 1;
    t.tm_year = c.year - 1900;
    EXPECT_EQ(DiagPanelLayout::ClockText(t), c.text);
  }
  EXPECT_EQ(DiagPanelLayout::ClockFontHeight(100), 47);
  EXPECT_EQ(DiagPanelLayout::ClockFontHeight(21), 10);
  EXPECT_EQ(DiagPanelLayout::ClockFontHeight(2), 1);
  EXPECT_EQ(DiagPanelLayout::ClockFontHeight(0), 1);
}

TEST(DiagPanelLayout, ControlsStandWhereTheyAlwaysStoodAndPackOnANarrowPanel) {
  using Box = DiagPanelLayout::Box;
  // A new panel: the places the controls always had.
  const DiagPanelLayout::Controls wide = DiagPanelLayout::ControlsFor(560);
  EXPECT_EQ(wide.ok, (Box{450, 7, 540, 33}));
  EXPECT_EQ(wide.choice, (Box{300, 7, 440, 200}));
  EXPECT_EQ(wide.showAll, (Box{160, 7, 265, 30}));
  EXPECT_EQ(DiagPanelLayout::ControlsFor(800).ok, (Box{450, 7, 780, 33}));

  // Every width down to nothing: OK keeps a usable width as long as there is room for one, no
  // control overlaps another or reaches onto the sizing frame.
  for (int width = 0; width <= 900; ++width) {
    const DiagPanelLayout::Controls c = DiagPanelLayout::ControlsFor(width);
    SCOPED_TRACE(width);
    if (width >= 76) {
      EXPECT_GE(c.ok.Width(), 40);
    }
    if (width >= 230) {
      EXPECT_GE(c.choice.Width(), 100);
    }
    for (const Box& box : {c.ok, c.choice, c.showAll}) {
      EXPECT_GE(box.Width(), 0);
      if (box.Width() == 0) continue;
      EXPECT_GE(box.left, 4);
      EXPECT_LE(box.right, std::max(width - 4, 4));
    }
    if (c.choice.Width() > 0) {
      EXPECT_LE(c.choice.right, c.ok.left);
    }
    if (c.showAll.Width() > 0) {
      EXPECT_LE(c.showAll.right, c.choice.left);
    }
  }
}

}  // namespace

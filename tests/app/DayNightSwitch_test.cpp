// Day and night switching over timelines of a clock the test sets: when the day and the night
// palettes come, the hours of 12 AM and 12 PM, times out of order, and what a switch does to the
// palette's colours.

#include "app/DayNightSwitch.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "app/ScreenFile.h"
#include "app/VColorPalette.h"
#include "tests/support/RecordingUserInterface.h"

namespace {

using Step = DayNightSwitch::Step;
using SwitchTime = ScreenFile::SwitchTime;

constexpr int kAm = 0, kPm = 1;
constexpr int kDayPalette = 0;    // Default
constexpr int kNightPalette = 5;  // Obsidian

struct Tick {
  TimeOfDay at;
  Step step;  // what that tick does
};

struct Timeline {
  const char* name;
  SwitchTime day;
  SwitchTime night;
  bool bStartsAtNight;  // the night flag before the first tick
  std::vector<Tick> ticks;
};

// Each timeline runs tick by tick on one screen; the palette shows what was applied last.
const Timeline kTimelines[] = {
    {"day 7:00 AM, night 8:30 PM, started at 10:00",
     {7, 0, kAm},
     {8, 30, kPm},
     false,
     {{{10, 0}, Step::Nothing},
      {{20, 29}, Step::Nothing},
      {{20, 30}, Step::Night},
      {{20, 31}, Step::Nothing},
      {{23, 59}, Step::Nothing},
      {{0, 0}, Step::Nothing},
      {{6, 59}, Step::Nothing},
      {{7, 0}, Step::Day},
      {{7, 1}, Step::Nothing},
      {{20, 30}, Step::Night}}},
    // The minute is compared on its own: the switch waits for it in every later hour.
    {"started at 21:10, after the night hour",
     {7, 0, kAm},
     {8, 30, kPm},
     false,
     {{{21, 10}, Step::Nothing}, {{21, 29}, Step::Nothing}, {{21, 30}, Step::Night}}},
    {"started in the small hours with the night palette shown",
     {7, 15, kAm},
     {8, 30, kPm},
     true,
     {{{2, 0}, Step::Nothing}, {{7, 14}, Step::Nothing}, {{7, 15}, Step::Day}, {{8, 0}, Step::Nothing}}},
    {"a late start with the day palette shown: nothing before the day hour",
     {7, 0, kAm},
     {8, 30, kPm},
     false,
     {{{1, 45}, Step::Nothing}, {{7, 0}, Step::Nothing}, {{12, 0}, Step::Nothing}}},
    // 12 PM is noon: the night comes at 12:00.
    {"night at 12 PM",
     {7, 0, kAm},
     {12, 0, kPm},
     false,
     {{{11, 59}, Step::Nothing}, {{12, 0}, Step::Night}, {{23, 0}, Step::Nothing}, {{7, 0}, Step::Day}}},
    // 12 AM is midnight: the day starts at 0:00.
    {"day at 12 AM",
     {12, 0, kAm},
     {9, 0, kPm},
     false,
     {{{21, 0}, Step::Night}, {{23, 59}, Step::Nothing}, {{0, 0}, Step::Day}, {{12, 0}, Step::Nothing}}},
    // Equal hours: the day window is empty, only the night switch happens.
    {"day and night both at 12 PM",
     {12, 0, kPm},
     {12, 30, kPm},
     false,
     {{{12, 0}, Step::Nothing}, {{12, 30}, Step::Night}, {{6, 0}, Step::Nothing}, {{12, 0}, Step::Nothing}}},
};

// Records the messages and runs a check of the caller's at each one, while it is shown.
class WatchingUserInterface : public RecordingUserInterface {
public:
  std::function<void()> m_onMessage;

  int MessageBox(const std::string& text, const std::string& caption, unsigned type) override {
    if (m_onMessage) m_onMessage();
    return RecordingUserInterface::MessageBox(text, caption, type);
  }
};

class DayNightSwitchTest : public ::testing::Test {
protected:
  ScreenFile ScreenWith(const SwitchTime& day, const SwitchTime& night) const {
    ScreenFile screen;
    screen.m_tDayOn = day;
    screen.m_tNightOn = night;
    screen.m_nDayPalette = kDayPalette;
    screen.m_nNightPalette = kNightPalette;
    screen.m_bUseTimer = true;
    return screen;
  }

  TimeOfDay m_now{0, 0};
  DayNightSwitch m_switch{[this] { return m_now; }};
  VColorPalette m_palette{ColorRef(0xFFFFFF), 0.0f, 0.0f};
  WatchingUserInterface m_ui;
};

TEST_F(DayNightSwitchTest, ThePalettesComeAtTheirTimes) {
  for (const Timeline& timeline : kTimelines) {
    SCOPED_TRACE(timeline.name);
    ScreenFile screen = ScreenWith(timeline.day, timeline.night);
    bool bNight = timeline.bStartsAtNight;
    m_palette.SetDisplayScheme(2);  // neither of the two
    int nShown = 2;
    for (const Tick& tick : timeline.ticks) {
      SCOPED_TRACE(std::to_string(tick.at.nHour) + ":" + std::to_string(tick.at.nMinute));
      m_now = tick.at;
      EXPECT_EQ(m_switch.OnTick(screen, bNight, m_palette), tick.step);
      if (tick.step == Step::Day) nShown = kDayPalette;
      if (tick.step == Step::Night) nShown = kNightPalette;
      if (tick.step == Step::Day || tick.step == Step::Night) {
        EXPECT_EQ(bNight, tick.step == Step::Night);
      }
      EXPECT_EQ(m_palette.m_nScheme, nShown);
      EXPECT_EQ(m_palette.m_crMainBack, VColorPalette::kPresetSchemes[static_cast<size_t>(nShown)].crMainBack);
      EXPECT_TRUE(screen.m_bUseTimer);
    }
  }
  EXPECT_TRUE(m_ui.Messages().empty());
}

TEST_F(DayNightSwitchTest, HoursOnTheTwelveHourClock) {
  struct Case {
    SwitchTime t;
    int nHour;
  };
  const Case cases[] = {{{12, 0, kAm}, 0},  {{1, 0, kAm}, 1},  {{11, 59, kAm}, 11},
                        {{12, 0, kPm}, 12}, {{1, 0, kPm}, 13}, {{11, 0, kPm}, 23}};
  for (const Case& c : cases) EXPECT_EQ(DayNightSwitch::HourOfDay(c.t), c.nHour) << c.t.nHour << " " << c.t.nPm;
}

// A night hour before the day hour turns the timer off with one message, raised after the timer
// is already off; nothing is applied, and the following ticks are quiet.
TEST_F(DayNightSwitchTest, TimesOutOfOrderStopTheTimerOnce) {
  struct Case {
    const char* name;
    SwitchTime day, night;
  };
  const Case cases[] = {
      {"day 9 PM, night 8 PM", {9, 0, kPm}, {8, 0, kPm}},
      {"night at 12 AM, the start of the day", {7, 0, kAm}, {12, 0, kAm}},
      {"night 6:59 AM, day 7:00 AM", {7, 0, kAm}, {6, 59, kAm}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_ui.Clear();
    ScreenFile screen = ScreenWith(c.day, c.night);
    bool bTimerWhenShown = true;
    m_ui.m_onMessage = [&] { bTimerWhenShown = screen.m_bUseTimer; };
    bool bNight = false;
    m_palette.SetDisplayScheme(2);
    for (const TimeOfDay at : {TimeOfDay{21, 0}, TimeOfDay{7, 0}, TimeOfDay{12, 0}}) {
      m_now = at;
      m_switch.OnTick(screen, bNight, m_palette);
    }
    EXPECT_EQ(m_ui.Messages(),
              (std::vector<ShownMessage>{{DayNightSwitch::kTimesOutOfOrder, DayNightSwitch::kTimesOutOfOrderCaption}}));
    EXPECT_FALSE(bTimerWhenShown);
    EXPECT_FALSE(screen.m_bUseTimer);
    EXPECT_FALSE(bNight);
    EXPECT_EQ(m_palette.m_nScheme, 2);
    m_ui.m_onMessage = nullptr;
  }
}

// A timed switch leaves the status colours as they stand; a custom palette brings its own eight.
TEST_F(DayNightSwitchTest, ASwitchKeepsTheStatusColoursUnlessACustomPaletteBringsItsOwn) {
  ScreenFile screen = ScreenWith({7, 0, kAm}, {8, 0, kPm});
  screen.m_nDayPalette = ScreenFile::kCustom2;
  screen.m_nNightPalette = 3;
  screen.m_crCustom2 = {ColorRef(0x000011), ColorRef(0x000022), ColorRef(0x000033), ColorRef(0x000044),
                        ColorRef(0x000055), ColorRef(0x000066), ColorRef(0x000077), ColorRef(0x000088)};
  m_palette.SetAllColors(ColorRef(1), ColorRef(2), ColorRef(3), ColorRef(4), ColorRef(0x102030), ColorRef(0x405060),
                         ColorRef(0x708090), ColorRef(0xA0B0C0));
  bool bNight = false;

  m_now = {20, 0};
  ASSERT_EQ(m_switch.OnTick(screen, bNight, m_palette), Step::Night);
  EXPECT_EQ(m_palette.m_crMainBack, ColorRef(0xFFFFFF));
  EXPECT_EQ(m_palette.m_crCaptions, ColorRef(0xF40C00));
  EXPECT_EQ(m_palette.m_crGreen, ColorRef(0x102030));
  EXPECT_EQ(m_palette.m_crYellow, ColorRef(0x405060));
  EXPECT_EQ(m_palette.m_crRed, ColorRef(0x708090));
  EXPECT_EQ(m_palette.m_crBlue, ColorRef(0xA0B0C0));

  m_now = {7, 0};
  ASSERT_EQ(m_switch.OnTick(screen, bNight, m_palette), Step::Day);
  const ColorRef applied[] = {m_palette.m_crMainBack, m_palette.m_crGaugeBack, m_palette.m_crCaptions,
                              m_palette.m_crData,     m_palette.m_crGreen,     m_palette.m_crYellow,
                              m_palette.m_crRed,      m_palette.m_crBlue};
  for (size_t i = 0; i < 8; ++i) EXPECT_EQ(applied[i], screen.m_crCustom2[i]) << i;
  EXPECT_EQ(m_palette.m_nScheme, 3);  // a custom palette leaves the scheme number
}

TEST_F(DayNightSwitchTest, NothingHappensWhileTheTimerIsOff) {
  ScreenFile screen = ScreenWith({9, 0, kPm}, {8, 0, kPm});
  screen.m_bUseTimer = false;
  bool bNight = false;
  int nReads = 0;
  DayNightSwitch counting([&] {
    ++nReads;
    return TimeOfDay{21, 0};
  });
  EXPECT_EQ(counting.OnTick(screen, bNight, m_palette), Step::Nothing);
  screen.m_tDayOn = {7, 0, kAm};
  EXPECT_EQ(counting.OnTick(screen, bNight, m_palette), Step::Nothing);
  EXPECT_EQ(nReads, 0);
  EXPECT_TRUE(m_ui.Messages().empty());
}

}  // namespace

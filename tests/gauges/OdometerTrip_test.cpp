// The trip odometer without a window: the trip from the meters, the time text, the items shown
// and the lines and header of the trip history file.

#include "gauges/OdometerTrip.h"

#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

#include "gauges/OdometerSettings.h"
#include "gauges/TripHistory.h"
#include "tests/support/TempWorkDir.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct Expected {
  double dMiles, dGallons, dHours, dMpg, dMph, dKm, dLiters, dLper100Km, dKph;
};

void ExpectValues(const OdometerValues& v, const Expected& e) {
  EXPECT_NEAR(v.dMiles, e.dMiles, 1e-9);
  EXPECT_NEAR(v.dGallons, e.dGallons, 1e-9);
  EXPECT_NEAR(v.dHours, e.dHours, 1e-9);
  EXPECT_NEAR(v.dMpg, e.dMpg, 1e-9);
  EXPECT_NEAR(v.dMph, e.dMph, 1e-9);
  EXPECT_NEAR(v.dKm, e.dKm, 1e-9);
  EXPECT_NEAR(v.dLiters, e.dLiters, 1e-9);
  EXPECT_NEAR(v.dLper100Km, e.dLper100Km, 1e-9);
  EXPECT_NEAR(v.dKph, e.dKph, 1e-9);
  for (double x : {v.dMiles, v.dGallons, v.dHours, v.dMpg, v.dMph, v.dKm, v.dLiters, v.dLper100Km, v.dKph})
    EXPECT_TRUE(std::isfinite(x) && x >= 0.0);
}

// A trip of 123.45 miles in 2.5 hours on 20 gallons.
constexpr MeterReading kStart{1000.0, 10.0, 100.0};
constexpr MeterReading kGoldenEnd{1123.45, 12.5, 120.0};

}  // namespace

TEST(OdometerTrip, TheTripFromTheMeters) {
  const double km = 123.45 * 1.609344;
  const double liters = 20.0 * 3.785412;
  struct Case {
    const char* name;
    MeterReading start;
    MeterReading now;
    Expected expected;
  } cases[] = {
      {"a normal trip", kStart, kGoldenEnd, {123.45, 20.0, 2.5, 6.1725, 49.38, km, liters, 235.215 / 6.1725, km / 2.5}},
      // A meter file replaced by an older one.
      {"meters below the start", kStart, {900.0, 9.0, 90.0}, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"under a tenth of a gallon: no economy",
       {0, 0, 0},
       {5.0, 1.0, 0.09},
       {5.0, 0.09, 1.0, 0.0, 5.0, 5 * 1.609344, 0.09 * 3.785412, 0.0, 5 * 1.609344}},
      {"a tenth of a gallon",
       {0, 0, 0},
       {5.0, 1.0, 0.1},
       {5.0, 0.1, 1.0, 50.0, 5.0, 5 * 1.609344, 0.3785412, 235.215 / 50.0, 5 * 1.609344}},
      {"under a tenth of an hour: no average speed",
       {0, 0, 0},
       {3.0, 0.09, 1.0},
       {3.0, 1.0, 0.09, 3.0, 0.0, 3 * 1.609344, 3.785412, 235.215 / 3.0, 0.0}},
      {"a tenth of an hour",
       {0, 0, 0},
       {3.0, 0.1, 1.0},
       {3.0, 1.0, 0.1, 3.0, 30.0, 3 * 1.609344, 3.785412, 235.215 / 3.0, 30 * 1.609344}},
      // 235.215 / 0 would be infinite: the economy and its metric form are 0.
      {"fuel burnt standing still", {0, 0, 0}, {0.0, 2.0, 5.0}, {0, 5.0, 2.0, 0, 0, 0, 5 * 3.785412, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectValues(OdometerTrip::Compute(OdometerTrip::StartAt(c.start), c.now), c.expected);
  }
}

TEST(OdometerTrip, TheStartPointsOfAResetAndOfDayOne) {
  const OdometerStart start = OdometerTrip::StartAt({100.0, 2.0, 10.0});
  EXPECT_EQ(start, (OdometerStart{10.0, 2.0, 100.0, 10.0 * 3.785412, 100.0 * 1.609344}));
  // From the vehicle's first day the trip is the meters' totals.
  const OdometerValues all = OdometerTrip::Compute(OdometerTrip::DayOne(), kGoldenEnd);
  EXPECT_EQ(all.dMiles, 1123.45);
  EXPECT_EQ(all.dHours, 12.5);
  EXPECT_EQ(all.dGallons, 120.0);
  EXPECT_EQ(all.dKm, 1123.45 * 1.609344);
}

TEST(OdometerTrip, TimeShowsWholeHoursAndMinutesCutTowardZero) {
  const struct {
    double dHours;
    const char* text;
  } cases[] = {{2.5, "2:30"},  {0.5, "0:30"},        {2.999, "2:59"},
               {1.15, "1:08"}, {0.0, "0:00"},        {-1.0, "0:00"},
               {kNaN, "0:00"}, {1234.75, "1234:45"}, {1e30, "9000000000000000000:00"}};
  for (const auto& c : cases) EXPECT_EQ(OdometerTrip::TimeText(c.dHours), c.text) << c.dHours;
}

TEST(OdometerTrip, TheItemsShownInTheirOrderAndUnits) {
  const OdometerValues trip = OdometerTrip::Compute(OdometerTrip::StartAt(kStart), kGoldenEnd);
  OdometerSettings s;
  EXPECT_EQ(OdometerTrip::Items(s, trip), (std::vector<TripItem>{{"Distance", "Miles", "123.5"},
                                                                 {"Fuel", "Gallons", "20.0"},
                                                                 {"Time", "", "2:30"},
                                                                 {"Speed", "MPH", "49.4"},
                                                                 {"Economy", "MPG", "6.2"}}));
  s.m_bShowInMetric = true;
  s.m_bShowFuel = false;
  s.m_bShowHours = false;
  EXPECT_EQ(OdometerTrip::Items(s, trip),
            (std::vector<TripItem>{
                {"Distance", "Kilometers", "198.7"}, {"Speed", "KPH", "79.5"}, {"Economy", "L/100Km", "38.1"}}));
  s.m_bShowMiles = s.m_bShowSpeed = s.m_bShowMpg = false;
  EXPECT_TRUE(OdometerTrip::Items(s, trip).empty());
}

// A trip that has not yet run the time or burnt the fuel an average rests on shows none: a dash,
// not a speed or an economy of 0.
TEST(OdometerTrip, AnAverageWithoutItsTimeOrFuelIsNotThere) {
  OdometerSettings s;
  s.m_bShowMiles = s.m_bShowFuel = s.m_bShowHours = false;
  const struct {
    const char* name;
    MeterReading now;  // the trip, from 0
    const char* english[2];
    const char* metric[2];
  } cases[] = {
      {"a trip just started", {0, 0, 0}, {"--", "--"}, {"--", "--"}},
      {"under a tenth of an hour and of a gallon", {1.0, 0.09, 0.09}, {"--", "--"}, {"--", "--"}},
      {"a tenth of an hour, a tenth of a gallon", {5.0, 0.1, 0.1}, {"50.0", "50.0"}, {"80.5", "4.7"}},
      {"fuel burnt standing still", {0.0, 2.0, 5.0}, {"0.0", "0.0"}, {"0.0", "--"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const OdometerValues trip = OdometerTrip::Compute(OdometerTrip::StartAt({0, 0, 0}), c.now);
    s.m_bShowInMetric = false;
    EXPECT_EQ(OdometerTrip::Items(s, trip),
              (std::vector<TripItem>{{"Speed", "MPH", c.english[0]}, {"Economy", "MPG", c.english[1]}}));
    s.m_bShowInMetric = true;
    EXPECT_EQ(OdometerTrip::Items(s, trip),
              (std::vector<TripItem>{{"Speed", "KPH", c.metric[0]}, {"Economy", "L/100Km", c.metric[1]}}));
  }
}

// An average whose start moved to a meter's late first reading needs its minimum over its own
// span: the trip's fuel and hours may be well past it while the averages are not yet there.
TEST(OdometerTrip, AnAverageFromALateMeterNeedsItsMinimumOverItsOwnSpan) {
  OdometerSettings s;
  OdometerStart start = OdometerTrip::StartAt({0, 0, 0});
  start.economyGallons = 4.95;
  start.speedHours = 0.95;
  const struct {
    const char* name;
    MeterReading now;
    std::vector<std::string> english, metric;  // distance, fuel, time, speed, economy
  } cases[] = {
      {"under a tenth of a gallon and of an hour since",
       {5.0, 1.0, 5.0},
       {"5.0", "5.0", "1:00", "--", "--"},
       {"8.0", "18.9", "1:00", "--", "--"}},
      {"0.15 gallon and hour since",
       {6.0, 1.1, 5.1},
       {"6.0", "5.1", "1:06", "40.0", "40.0"},
       {"9.7", "19.3", "1:06", "64.4", "5.9"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const OdometerValues trip = OdometerTrip::Compute(start, c.now);
    for (bool bMetric : {false, true}) {
      s.m_bShowInMetric = bMetric;
      std::vector<std::string> shown;
      for (const TripItem& item : OdometerTrip::Items(s, trip)) shown.push_back(item.value);
      EXPECT_EQ(shown, bMetric ? c.metric : c.english);
    }
  }
}

// While a meter has never been read (a new folder, its truck not yet heard) every figure that
// rests on it is not there: a dash, never a number from a meter at 0. The speed rests on the
// distance and the time, the economy on the distance and the fuel.
TEST(OdometerTrip, AFigureOnAMeterNeverReadIsNotThere) {
  OdometerSettings s;
  const struct {
    const char* name;
    bool bMiles, bHours, bGallons;
    std::vector<std::string> english, metric;  // distance, fuel, time, speed, economy
  } cases[] = {
      {"all read",
       true,
       true,
       true,
       {"123.5", "20.0", "2:30", "49.4", "6.2"},
       {"198.7", "75.7", "2:30", "79.5", "38.1"}},
      {"none read", false, false, false, {"--", "--", "--", "--", "--"}, {"--", "--", "--", "--", "--"}},
      {"no distance", false, true, true, {"--", "20.0", "2:30", "--", "--"}, {"--", "75.7", "2:30", "--", "--"}},
      {"no hours", true, false, true, {"123.5", "20.0", "--", "--", "6.2"}, {"198.7", "75.7", "--", "--", "38.1"}},
      {"no fuel", true, true, false, {"123.5", "--", "2:30", "49.4", "--"}, {"198.7", "--", "2:30", "79.5", "--"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MeterReading now = kGoldenEnd;
    now.bMilesRead = c.bMiles;
    now.bHoursRead = c.bHours;
    now.bGallonsRead = c.bGallons;
    // The start as a trip started before the meters were read keeps it: moved to their first
    // readings where they came.
    const OdometerValues trip = OdometerTrip::Compute(OdometerTrip::StartAt(kStart), now);
    for (bool bMetric : {false, true}) {
      s.m_bShowInMetric = bMetric;
      std::vector<std::string> shown;
      for (const TripItem& item : OdometerTrip::Items(s, trip)) shown.push_back(item.value);
      EXPECT_EQ(shown, bMetric ? c.metric : c.english);
    }
  }
}

TEST(TripHistory, TheLineOfAFinishedTrip) {
  const OdometerValues golden = OdometerTrip::Compute(OdometerTrip::StartAt(kStart), kGoldenEnd);
  OdometerValues unread = golden;
  unread.bHoursRead = false;
  unread.bGallonsRead = false;
  const struct {
    const char* name;
    OdometerValues trip;
    bool bMetric;
    TripHistory::Date date;
    const char* line;
  } cases[] = {
      {"the golden line", golden, false, {2024, 3, 15}, " 3/15/24,   123.5,   2:30,  20.0,  49.4,  6.2\r\n"},
      {"kilometres, litres, km/h and L/100 km",
       golden,
       true,
       {2024, 12, 31},
       "12/31/24,   198.7,   2:30,  75.7,  79.5, 38.1\r\n"},
      {"an empty trip", OdometerValues{}, false, {2030, 1, 1}, " 1/ 1/30,     0.0,   0:00,   0.0,   0.0,  0.0\r\n"},
      {"figures that fill their fields",
       {99999.9, 9999.9, 999.99, 999.9, 9999.9, 0, 0, 0, 0},
       false,
       {2005, 7, 4},
       " 7/ 4/05, 99999.9, 999:59,9999.9,9999.9,999.9\r\n"},
      // Too wide for their fields: the line widens, every digit stays.
      {"a long trip",
       {1234567.8, 10.0, 1234.5, 0.0, 0.0, 0, 0, 0, 0},
       false,
       {2005, 7, 4},
       " 7/ 4/05,1234567.8, 1234:30,  10.0,   0.0,  0.0\r\n"},
      {"a long run time",
       {120.0, 20.0, 23747.356, 6.0, 0.1, 0, 0, 0, 0},
       false,
       {2024, 3, 15},
       " 3/15/24,   120.0, 23747:21,  20.0,   0.1,  6.0\r\n"},
      {"huge fuel, speed and economy",
       {5.0, 123456.7, 1.0, 12345.6, 765432.1, 0, 0, 0, 0},
       false,
       {2024, 3, 15},
       " 3/15/24,     5.0,   1:00,123456.7,765432.1,12345.6\r\n"},
      // What rests on a meter never read is not there.
      {"the fuel and hours meters never read",
       unread,
       false,
       {2024, 3, 15},
       " 3/15/24,   123.5,     --,    --,    --,   --\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string line = TripHistory::Line(c.trip, c.bMetric, c.date);
    EXPECT_EQ(line, c.line);
  }
}

TEST(TripHistory, TheHistoryFileBesideATripFile) {
  const struct {
    const char* trip;
    const char* history;
  } cases[] = {{"Odo73886547107.trp.xml", "Odo73886547107.trp.TXT"},
               {"/home/driver/trips/Odo1.trp.xml", "/home/driver/trips/Odo1.trp.TXT"},
               // Characters are trimmed, not a suffix.
               {"mall.xml", "ma.TXT"},
               {"Odo1.TRP.XML", "Odo1.TRP.XML.TXT"}};
  for (const auto& c : cases) EXPECT_EQ(TripHistory::FileNameFor(c.trip), c.history);
}

TEST(TripHistory, HeaderOnceAndWholeLinesOnlyWhileTheFileIsThere) {
  TempWorkDir dir;
  const std::string header = TripHistory::Header();
  EXPECT_EQ(header.substr(0, 84),
            "Trip History File\r\nFeel free to add notes to this file, but do not move or delete.\r\n");
  EXPECT_EQ(header.substr(84), "End Date    Miles    Time   Fuel  Speed   MPG\r\n" + std::string(45, '=') + "\r\n");
  EXPECT_EQ(header.size(), 84u + 47u + 47u);

  const std::string line = TripHistory::Line(OdometerValues{}, false, {2024, 3, 15});
  ASSERT_TRUE(TripHistory::Create("Odo1.trp.TXT"));
  ASSERT_TRUE(TripHistory::Append("Odo1.trp.TXT", line));
  // The driver's notes stay: a second creation leaves the file alone.
  WriteFileBytes("Odo1.trp.TXT", ReadFileBytes("Odo1.trp.TXT") + "fuel card 1234\r\n");
  EXPECT_FALSE(TripHistory::Create("Odo1.trp.TXT"));
  EXPECT_EQ(ReadFileBytes("Odo1.trp.TXT"), header + line + "fuel card 1234\r\n");

  // A history file the driver deleted is not made again.
  std::filesystem::remove("Odo1.trp.TXT");
  EXPECT_FALSE(TripHistory::Append("Odo1.trp.TXT", line));
  EXPECT_FALSE(std::filesystem::exists("Odo1.trp.TXT"));
}

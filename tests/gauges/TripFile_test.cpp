// The trip files of the trip odometer and the tank minder: their text, reading them back to the
// same bits, where a save may write and what it leaves alone, and the names of new ones.

#include "gauges/TripFile.h"

#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <string>

#include "gauges/OdometerTrip.h"
#include "gauges/TankTrip.h"
#include "tests/support/TempWorkDir.h"

using Content = TripFile::Content;
using SaveResult = TripFile::SaveResult;

namespace {

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Values whose shortest text has 17 digits, a subnormal and a negative zero.
const OdometerStart kOdometer{0.1 + 0.2, 123456789.12345679, 1.0 / 3.0, 4.9406564584124654e-324, -0.0};
const TankStart kTank{2.0 / 3.0, 98765.432101234567, 1e-300, 7.0, 0.1 + 0.7};

const char* const kOdometerText =
    "<Root>\n"
    "    <Version>V4.0</Version>\n"
    "    <Odo-Trip-Data>\n"
    "        <Start-Fuel>12.5</Start-Fuel>\n"
    "        <Start-Hours>3</Start-Hours>\n"
    "        <Start-Miles>1000</Start-Miles>\n"
    "        <Start-Liters>47.31765</Start-Liters>\n"
    "        <Start-Km>1609.3440000000001</Start-Km>\n"
    "    </Odo-Trip-Data>\n"
    "</Root>\n";

const char* const kTankText =
    "<!--DO NOT MODIFY THE CONENTS OF THIS FILE UNLESS YOU KNOW WHAT YOU ARE DOING!!!-->\n"
    "<Root>\n"
    "    <Version>V4.0</Version>\n"
    "    <Trip-Data>\n"
    "        <Start-Fuel>12.5</Start-Fuel>\n"
    "        <Start-Miles>1000</Start-Miles>\n"
    "        <Start-Liters>47.31765</Start-Liters>\n"
    "        <Start-Km>1609.3440000000001</Start-Km>\n"
    "        <Fill-Fuel>12.5</Fill-Fuel>\n"
    "    </Trip-Data>\n"
    "</Root>\n";

}  // namespace

TEST(TripFile, EachKindsTextAsItIsWritten) {
  TempWorkDir dir;
  const MeterReading meters{1000.0, 3.0, 12.5};
  ASSERT_EQ(TripFile::Save("Odo1.trp.xml", OdometerTrip::StartAt(meters)), SaveResult::Saved);
  ASSERT_EQ(TripFile::Save("Tnk1.trp.xml", TankTrip::FillAt(meters)), SaveResult::Saved);
  EXPECT_EQ(ReadFileBytes("Odo1.trp.xml"), kOdometerText);
  EXPECT_EQ(ReadFileBytes("Tnk1.trp.xml"), kTankText);
  // Trip files have no copy under backup/.
  EXPECT_FALSE(std::filesystem::exists("backup"));
}

TEST(TripFile, ValuesReadBackToTheSameBitsAndTheFileToTheSameBytes) {
  TempWorkDir dir;
  ASSERT_EQ(TripFile::Save("Odo1.trp.xml", kOdometer), SaveResult::Saved);
  OdometerStart odometer;
  ASSERT_TRUE(TripFile::Load("Odo1.trp.xml", odometer));
  for (auto member : {&OdometerStart::dGallons, &OdometerStart::dHours, &OdometerStart::dMiles, &OdometerStart::dLiters,
                      &OdometerStart::dKm})
    EXPECT_TRUE(SameBits(odometer.*member, kOdometer.*member)) << odometer.*member;
  EXPECT_EQ(TripFile::Text(odometer), ReadFileBytes("Odo1.trp.xml"));

  ASSERT_EQ(TripFile::Save("Tnk1.trp.xml", kTank), SaveResult::Saved);
  TankStart tank;
  ASSERT_TRUE(TripFile::Load("Tnk1.trp.xml", tank));
  for (auto member :
       {&TankStart::dGallons, &TankStart::dMiles, &TankStart::dLiters, &TankStart::dKm, &TankStart::dFillGallons})
    EXPECT_TRUE(SameBits(tank.*member, kTank.*member)) << tank.*member;
  EXPECT_EQ(TripFile::Text(tank), ReadFileBytes("Tnk1.trp.xml"));
}

// What a name in a screen file may hold, and what a save does there: it writes over a trip file of
// its own kind and where nothing is (under a trip file's name); a file that is not XML is kept as
// .bad first; anything else stays as it was.
TEST(TripFile, ASaveWritesOnlyWhereItCanDoNoHarm) {
  TempWorkDir dir;
  const std::string odometerText = TripFile::Text(kOdometer);
  const std::string tankText = TripFile::Text(kTank);
  const struct Case {
    const char* name;
    const char* path;
    std::string before;  // "" for nothing there
    Content content;
    SaveResult result;
    bool bMovedAside;
  } cases[] = {
      {"an odometer's trip file", "a.trp.xml", odometerText, Content::OwnKind, SaveResult::Saved, false},
      {"a tank minder's trip file", "b.trp.xml", tankText, Content::OtherData, SaveResult::Refused, false},
      {"another XML file", "Settings.xml", "<Root><Version>V4.0</Version><Settings/></Root>", Content::OtherData,
       SaveResult::Refused, false},
      {"a damaged trip file", "c.trp.xml", "<Root><Odo-Trip-", Content::NotXml, SaveResult::Saved, true},
      {"a text file", "notes.txt", "call home\n", Content::NotXml, SaveResult::Refused, false},
      {"nothing, under a trip file name", "d.TRP.XML", "", Content::Missing, SaveResult::Saved, false},
      {"nothing, under another name", "e.xml", "", Content::Missing, SaveResult::Refused, false},
      {"no name", "", "", Content::Missing, SaveResult::Refused, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!c.before.empty()) WriteFileBytes(c.path, c.before);
    EXPECT_EQ(TripFile::Probe(c.path, TripFile::Kind::Odometer), c.content);
    EXPECT_EQ(TripFile::Save(c.path, kOdometer), c.result);
    if (c.result == SaveResult::Saved) {
      EXPECT_EQ(ReadFileBytes(c.path), odometerText);
    } else if (!c.before.empty()) {
      EXPECT_EQ(ReadFileBytes(c.path), c.before);
    } else if (*c.path) {
      EXPECT_FALSE(std::filesystem::exists(c.path));
    }
    EXPECT_EQ(std::filesystem::exists(std::string(c.path) + ".bad"), c.bMovedAside);
    if (c.bMovedAside) {
      EXPECT_EQ(ReadFileBytes(std::string(c.path) + ".bad"), c.before);
    }
    // The user hears of every save that did not succeed.
    EXPECT_EQ(TripFile::SaveFailureText(c.path, c.result).empty(), c.result == SaveResult::Saved);
  }

  // A folder of a trip file's name is not a file to write.
  std::filesystem::create_directory("f.trp.xml");
  EXPECT_EQ(TripFile::Probe("f.trp.xml", TripFile::Kind::Tank), Content::OtherData);
  EXPECT_EQ(TripFile::Save("f.trp.xml", kTank), SaveResult::Refused);
  EXPECT_TRUE(std::filesystem::is_directory("f.trp.xml"));
}

// A file read only when it is of the kind and holds every value as a number; otherwise the
// start stays as it was (the panel then starts from the meters).
TEST(TripFile, LoadTakesAllTheValuesOrNone) {
  TempWorkDir dir;
  const std::string complete = TripFile::Text(kOdometer);
  const struct {
    const char* name;
    std::string text;
  } refused[] = {
      {"a missing value",
       "<Root><Odo-Trip-Data><Start-Fuel>1</Start-Fuel><Start-Hours>2</Start-Hours>"
       "<Start-Miles>3</Start-Miles><Start-Liters>4</Start-Liters></Odo-Trip-Data></Root>"},
      {"a value out of order",
       "<Root><Odo-Trip-Data><Start-Hours>2</Start-Hours><Start-Fuel>1</Start-Fuel>"
       "<Start-Miles>3</Start-Miles><Start-Liters>4</Start-Liters><Start-Km>5</Start-Km>"
       "</Odo-Trip-Data></Root>"},
      {"not a number",
       "<Root><Odo-Trip-Data><Start-Fuel>nan</Start-Fuel><Start-Hours>2</Start-Hours>"
       "<Start-Miles>3</Start-Miles><Start-Liters>4</Start-Liters><Start-Km>5</Start-Km>"
       "</Odo-Trip-Data></Root>"},
      {"the other kind", TripFile::Text(kTank)},
      {"not XML", "Odo-Trip-Data 1 2 3 4 5"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.name);
    WriteFileBytes("x.trp.xml", c.text);
    OdometerStart start{9, 9, 9, 9, 9};
    EXPECT_FALSE(TripFile::Load("x.trp.xml", start));
    EXPECT_EQ(start, (OdometerStart{9, 9, 9, 9, 9}));
  }
  OdometerStart start;
  EXPECT_FALSE(TripFile::Load("missing.trp.xml", start));
  // Written by hand, in the order of the file, with a Version or without.
  WriteFileBytes("x.trp.xml",
                 "<Root><Odo-Trip-Data><Start-Fuel>1</Start-Fuel><Start-Hours>2</Start-Hours><Start-Miles>3"
                 "</Start-Miles><Start-Liters>4</Start-Liters><Start-Km>5</Start-Km></Odo-Trip-Data></Root>");
  EXPECT_TRUE(TripFile::Load("x.trp.xml", start));
  EXPECT_EQ(start, (OdometerStart{1, 2, 3, 4, 5}));
  WriteFileBytes("x.trp.xml", complete);
  EXPECT_TRUE(TripFile::Load("x.trp.xml", start));
}

// A tank minder's file from before the fuel meter at the fill was kept reads that meter as its
// Start-Fuel, and so does one whose Fill-Fuel holds no number; the four older values stay
// required.
TEST(TripFile, ATankFileWithoutItsFillFuelStillReads) {
  TempWorkDir dir;
  const std::string older =
      "<Root><Trip-Data><Start-Fuel>12.5</Start-Fuel><Start-Miles>1000</Start-Miles>"
      "<Start-Liters>47.3</Start-Liters><Start-Km>1609.3</Start-Km>";
  const struct {
    const char* name;
    std::string text;
    bool bRead;
    double dFillGallons;
  } cases[] = {
      {"without Fill-Fuel", older + "</Trip-Data></Root>", true, 12.5},
      {"with it", older + "<Fill-Fuel>7.25</Fill-Fuel></Trip-Data></Root>", true, 7.25},
      {"with one that is no number", older + "<Fill-Fuel>inf</Fill-Fuel></Trip-Data></Root>", true, 12.5},
      {"with it but without Start-Km",
       "<Root><Trip-Data><Start-Fuel>12.5</Start-Fuel><Start-Miles>1000</Start-Miles>"
       "<Start-Liters>47.3</Start-Liters><Fill-Fuel>7.25</Fill-Fuel></Trip-Data></Root>",
       false, 9.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFileBytes("Tnk1.trp.xml", c.text);
    TankStart start{9, 9, 9, 9, 9};
    EXPECT_EQ(TripFile::Load("Tnk1.trp.xml", start), c.bRead);
    EXPECT_EQ(start.dFillGallons, c.dFillGallons);
    if (c.bRead) {
      EXPECT_EQ(start, (TankStart{12.5, 1000, 47.3, 1609.3, c.dFillGallons}));
    }
  }
}

// The starts that wait for a meter's first reading: each kind's flags after its values, only for
// the starts that wait, reading back as they were written. A file without them (one written
// before they were kept, or of starts taken from read meters) waits for nothing, and one whose
// flag holds no number does not wait on it either.
TEST(TripFile, TheStartsThatWaitForAFirstReading) {
  TempWorkDir dir;
  const MeterReading unread{0.0, 0.0, 0.0, false, false, false};
  const UnreadMeters all = UnreadMeters::Of(unread);
  ASSERT_EQ(TripFile::Save("Odo1.trp.xml", OdometerTrip::StartAt(unread), nullptr, nullptr, all), SaveResult::Saved);
  ASSERT_EQ(TripFile::Save("Tnk1.trp.xml", TankTrip::FillAt(unread), nullptr, nullptr, all), SaveResult::Saved);
  EXPECT_EQ(ReadFileBytes("Odo1.trp.xml"),
            "<Root>\n"
            "    <Version>V4.0</Version>\n"
            "    <Odo-Trip-Data>\n"
            "        <Start-Fuel>0</Start-Fuel>\n"
            "        <Start-Hours>0</Start-Hours>\n"
            "        <Start-Miles>0</Start-Miles>\n"
            "        <Start-Liters>0</Start-Liters>\n"
            "        <Start-Km>0</Start-Km>\n"
            "        <Waits-Miles>1</Waits-Miles>\n"
            "        <Waits-Hours>1</Waits-Hours>\n"
            "        <Waits-Fuel>1</Waits-Fuel>\n"
            "    </Odo-Trip-Data>\n"
            "</Root>\n");
  const std::string tank = ReadFileBytes("Tnk1.trp.xml");
  EXPECT_NE(tank.find("<Fill-Fuel>0</Fill-Fuel>\n"
                      "        <Waits-Miles>1</Waits-Miles>\n"
                      "        <Waits-Fuel>1</Waits-Fuel>\n"
                      "        <Waits-Fill>1</Waits-Fill>\n"
                      "    </Trip-Data>"),
            std::string::npos)
      << tank;
  // A tank keeps no hours.
  EXPECT_EQ(tank.find("Waits-Hours"), std::string::npos);

  const struct {
    const char* name;
    UnreadMeters waits;
  } cases[] = {
      {"none", {}},
      {"the distance", {true, false, false, false}},
      {"the hours", {false, true, false, false}},
      {"the fuel, not the fill", {false, false, true, false}},
      {"the fill, not the fuel", {false, false, false, true}},
      {"all", all},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(TripFile::Save("Odo1.trp.xml", kOdometer, nullptr, nullptr, c.waits), SaveResult::Saved);
    ASSERT_EQ(TripFile::Save("Tnk1.trp.xml", kTank, nullptr, nullptr, c.waits), SaveResult::Saved);
    OdometerStart odometer;
    UnreadMeters odometerWaits{true, true, true, true};
    ASSERT_TRUE(TripFile::Load("Odo1.trp.xml", odometer, nullptr, &odometerWaits));
    EXPECT_EQ(odometerWaits, (UnreadMeters{c.waits.bMiles, c.waits.bHours, c.waits.bGallons, false}));
    TankStart tankStart;
    UnreadMeters tankWaits{true, true, true, true};
    ASSERT_TRUE(TripFile::Load("Tnk1.trp.xml", tankStart, nullptr, &tankWaits));
    EXPECT_EQ(tankWaits, (UnreadMeters{c.waits.bMiles, false, c.waits.bGallons, c.waits.bFillGallons}));
    EXPECT_EQ(TripFile::Text(odometer, odometerWaits), ReadFileBytes("Odo1.trp.xml"));
    EXPECT_EQ(TripFile::Text(tankStart, tankWaits), ReadFileBytes("Tnk1.trp.xml"));
  }
  // Starts that wait for nothing are written as they always were.
  EXPECT_EQ(TripFile::Text(OdometerTrip::StartAt({1000.0, 3.0, 12.5})), kOdometerText);

  const std::string values =
      "<Root><Odo-Trip-Data><Start-Fuel>1</Start-Fuel><Start-Hours>2</Start-Hours><Start-Miles>3"
      "</Start-Miles><Start-Liters>4</Start-Liters><Start-Km>5</Start-Km>";
  const struct {
    const char* name;
    std::string text;
    UnreadMeters waits;
  } written[] = {
      {"an older file", values + "</Odo-Trip-Data></Root>", {}},
      {"a flag of 0", values + "<Waits-Miles>0</Waits-Miles></Odo-Trip-Data></Root>", {}},
      {"a flag that is no number", values + "<Waits-Miles>yes</Waits-Miles></Odo-Trip-Data></Root>", {}},
      {"one flag", values + "<Waits-Hours>1</Waits-Hours></Odo-Trip-Data></Root>", {false, true, false, false}},
  };
  for (const auto& c : written) {
    SCOPED_TRACE(c.name);
    WriteFileBytes("x.trp.xml", c.text);
    OdometerStart start;
    UnreadMeters waits{true, true, true, true};
    ASSERT_TRUE(TripFile::Load("x.trp.xml", start, nullptr, &waits));
    EXPECT_EQ(start, (OdometerStart{1, 2, 3, 4, 5}));
    EXPECT_EQ(waits, c.waits);
  }
}

// The starts of an odometer's averages that are not the trip's (a meter of theirs was read late):
// after the flags, only those there are, reading back to the same bits. A file without them is
// the trip's, and one that holds no number is the trip's too.
TEST(TripFile, TheStartsOfTheAveragesThatAreNotTheTrips) {
  TempWorkDir dir;
  OdometerStart fuelLate = OdometerTrip::StartAt({1000.0, 3.0, 12.5});
  fuelLate.economyMiles = 1300.0;
  ASSERT_EQ(TripFile::Save("Odo1.trp.xml", fuelLate, nullptr, nullptr, {false, true, false, false}), SaveResult::Saved);
  EXPECT_EQ(ReadFileBytes("Odo1.trp.xml"),
            "<Root>\n"
            "    <Version>V4.0</Version>\n"
            "    <Odo-Trip-Data>\n"
            "        <Start-Fuel>12.5</Start-Fuel>\n"
            "        <Start-Hours>3</Start-Hours>\n"
            "        <Start-Miles>1000</Start-Miles>\n"
            "        <Start-Liters>47.31765</Start-Liters>\n"
            "        <Start-Km>1609.3440000000001</Start-Km>\n"
            "        <Waits-Hours>1</Waits-Hours>\n"
            "        <Economy-Start-Miles>1300</Economy-Start-Miles>\n"
            "    </Odo-Trip-Data>\n"
            "</Root>\n");

  const struct {
    const char* name;
    std::optional<double> economyMiles, economyGallons, speedMiles, speedHours;
  } cases[] = {
      {"none", {}, {}, {}, {}},
      {"the economy's distance", 1.0 / 3.0, {}, {}, {}},
      {"the economy's fuel and the speed's hours", {}, 0.1 + 0.2, {}, 98765.432101234567},
      {"the speed's distance", {}, {}, 4.9406564584124654e-324, {}},
      {"all", 1.0, 2.0, 3.0, 4.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OdometerStart start = kOdometer;
    start.economyMiles = c.economyMiles;
    start.economyGallons = c.economyGallons;
    start.speedMiles = c.speedMiles;
    start.speedHours = c.speedHours;
    ASSERT_EQ(TripFile::Save("Odo1.trp.xml", start), SaveResult::Saved);
    OdometerStart read;
    ASSERT_TRUE(TripFile::Load("Odo1.trp.xml", read));
    for (auto member : {&OdometerStart::economyMiles, &OdometerStart::economyGallons, &OdometerStart::speedMiles,
                        &OdometerStart::speedHours}) {
      ASSERT_EQ((read.*member).has_value(), (start.*member).has_value());
      if (start.*member) {
        EXPECT_TRUE(SameBits(*(read.*member), *(start.*member)));
      }
    }
    EXPECT_EQ(TripFile::Text(read), ReadFileBytes("Odo1.trp.xml"));
  }
  // Starts whose averages are the trip's are written as they always were.
  EXPECT_EQ(TripFile::Text(OdometerTrip::StartAt({1000.0, 3.0, 12.5})), kOdometerText);

  const std::string values =
      "<Root><Odo-Trip-Data><Start-Fuel>1</Start-Fuel><Start-Hours>2</Start-Hours><Start-Miles>3"
      "</Start-Miles><Start-Liters>4</Start-Liters><Start-Km>5</Start-Km>";
  WriteFileBytes("x.trp.xml", values +
                                  "<Economy-Start-Fuel>7</Economy-Start-Fuel>"
                                  "<Speed-Start-Hours>inf</Speed-Start-Hours></Odo-Trip-Data></Root>");
  OdometerStart read;
  ASSERT_TRUE(TripFile::Load("x.trp.xml", read));
  OdometerStart expected{1, 2, 3, 4, 5};
  expected.economyGallons = 7.0;
  EXPECT_EQ(read, expected);
}

TEST(TripFile, NewNamesFromTheDateAndTimeNeverTakeATakenOne) {
  std::tm local{};
  local.tm_year = 2024 - 1900;
  local.tm_mon = 2;  // March
  local.tm_mday = 15;
  local.tm_hour = 13;
  local.tm_min = 5;
  local.tm_sec = 7;
  std::set<std::string> taken;
  auto isTaken = [&taken](const std::string& name) { return taken.count(name) > 0; };
  // 2024 x 365 + 3 x 30 + 15 and 13 x 3600 + 5 x 60 + 7.
  EXPECT_EQ(TripFile::NewName("Odo", ".trp.xml", local, isTaken), "Odo73886547107.trp.xml");
  EXPECT_EQ(TripFile::NewName("Tnk", ".trp", local, isTaken), "Tnk73886547107.trp");

  // Two panels made in the same second: the second counts on.
  taken.insert("Odo73886547107.trp.xml");
  taken.insert("Odo73886547108.trp.xml");
  EXPECT_EQ(TripFile::NewName("Odo", ".trp.xml", local, isTaken), "Odo73886547109.trp.xml");

  // The 31st of January and the 1st of February give the same first number.
  std::tm january = local;
  january.tm_mon = 0;
  january.tm_mday = 31;
  std::tm february = local;
  february.tm_mon = 1;
  february.tm_mday = 1;
  taken.clear();
  const std::string first = TripFile::NewName("Odo", ".trp.xml", january, isTaken);
  taken.insert(first);
  const std::string second = TripFile::NewName("Odo", ".trp.xml", february, isTaken);
  EXPECT_EQ(first, "Odo73882147107.trp.xml");
  EXPECT_EQ(second, "Odo73882147108.trp.xml");
}

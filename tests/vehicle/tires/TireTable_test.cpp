// The tire table as the monitor's messages fill it: the status-pair rule, pressures and
// temperatures, the 15-second hold of CAUTION and ALARM on a test clock, sensor reports, the
// commands of a learn, a clear and a query byte for byte (with a recording sink and sleep), and
// messages that are too short, too long or announce more than they hold.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "generators/BoxLines.h"
#include "generators/SerialBoxStream.h"
#include "vehicle/tires/TTireTable.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Record = TireSensorRecord;
using namespace std::chrono_literals;

constexpr uint8_t kUnassigned = Record::kUnassigned;

// A table whose commands, pauses and clock the test sees and sets.
struct Table {
  Table() {
    table.SetSink([this](const uint8_t* bytes, uint8_t count) { events.push_back(Hex(Bytes(bytes, bytes + count))); });
    table.SetSleep([this](std::chrono::milliseconds pause) {
      events.push_back("pause " + std::to_string(pause.count()));
      if (duringPause) duringPause();
    });
    table.SetClock([this] { return now; });
  }

  static std::string Hex(const Bytes& bytes) {
    std::string text;
    for (const uint8_t b : bytes) text += (text.empty() ? "" : " ") + BoxLines::Hex({b});
    return text;
  }

  // A message as the data source hands it: with its checksum, the length plus five, the MID set.
  void Feed(const Bytes& midAndData) { FeedRaw(SerialBoxStream::Message(midAndData)); }
  void FeedRaw(const Bytes& message) {
    table.m_byMonitorMid = message.at(0);
    // An exact copy, so a read past the message's end is a fault the sanitizer sees.
    const std::vector<uint8_t> exact(message);
    table.ProcessPacket(static_cast<int>(exact.size()) + 5, exact.data());
  }
  void Pressures(const Bytes& perSlot, uint8_t mid = 166) { Feed(BoxLines::TireSlotBytes(mid, 211, perSlot)); }
  // The first slots OK at 60 psi, their status reported now.
  void AllOk(size_t slots = TTireTable::kSlotCount) {
    std::vector<BoxLines::TireStatusPair> pairs;
    for (size_t i = 0; i < slots; ++i) pairs.push_back({static_cast<uint8_t>(i + 18), 0x02});
    for (size_t i = 0; i < slots; i += 8)
      Feed(BoxLines::TireStatusPairs(166, {pairs.begin() + i, pairs.begin() + std::min(i + 8, slots)}));
    Pressures(Bytes(slots, 100));
  }
  void Status(uint8_t slot, uint8_t flags) {
    Feed(BoxLines::TireStatusPairs(166, {{static_cast<uint8_t>(slot + 18), flags}}));
  }
  uint8_t StatusOf(size_t slot) const { return table.GetRecord(slot).m_byStatus; }

  TTireTable table;
  std::vector<std::string> events;
  std::function<void()> duringPause;
  uint32_t now = 1000;
};

// --- Readings that age ---------------------------------------------------------------------------

// The current records take out a pressure or temperature older than the stale time, and show a
// slot the monitor has said nothing of for that long as no report; the table keeps what it has.
TEST(TireReadings, OldReadingsAreNoReadings) {
  Table t;
  EXPECT_FALSE(t.table.CurrentRecord(0).m_bHasPressure) << "never sent";
  t.AllOk(2);
  t.Feed(BoxLines::TireSlotBytes(166, 210, {40}));
  TireSensorRecord r = t.table.CurrentRecord(0);
  EXPECT_TRUE(r.m_bHasPressure);
  EXPECT_TRUE(r.m_bHasTemperature);
  EXPECT_FLOAT_EQ(r.m_fTemperature, 100.0f);
  EXPECT_FALSE(t.table.CurrentRecord(1).m_bHasTemperature);

  t.now += TTireTable::kReadingStaleMs;
  EXPECT_EQ(t.table.CurrentRecord(0), t.table.GetRecord(0)) << "at the stale time";
  t.now += 1;
  r = t.table.CurrentRecord(0);
  EXPECT_FALSE(r.m_bHasPressure);
  EXPECT_FALSE(r.m_bHasTemperature);
  EXPECT_EQ(r.m_byStatus, Record::kNoReport);
  EXPECT_EQ(t.StatusOf(0), Record::kOk) << "the table keeps its status";
  EXPECT_EQ(t.table.CurrentRecord(5).m_byStatus, kUnassigned) << "no sensor stays no sensor";

  // Pressures again: the pressure and the status are back, the temperature is still too old.
  t.Pressures({100, 100});
  r = t.table.CurrentRecords()[0];
  EXPECT_TRUE(r.m_bHasPressure);
  EXPECT_FALSE(r.m_bHasTemperature);
  EXPECT_EQ(r.m_byStatus, Record::kOk);
  // A pressure byte that is no reading takes the pressure away at once.
  t.Pressures({254});
  EXPECT_FALSE(t.table.CurrentRecord(0).m_bHasPressure);
  // A cleared slot has no readings.
  t.table.ClearSensor(1);
  EXPECT_FALSE(t.table.CurrentRecord(1).m_bHasPressure);
}

// Readings that stand still (a recording that has ended) keep the age they had then; aging again
// goes on from the clock.
TEST(TireReadings, ReadingsThatStandStillKeepTheirAge) {
  Table t;
  t.AllOk(2);
  t.Feed(BoxLines::TireSlotBytes(166, 210, {40}));  // a temperature of slot 0 only
  t.now += 1000;
  t.Pressures({100});  // slot 0's pressure again, slot 1 said nothing since
  t.now += TTireTable::kReadingStaleMs;
  t.table.StandStill(true);
  t.now += 10 * TTireTable::kReadingStaleMs;
  t.table.StandStill(true);
  TireSensorRecord r = t.table.CurrentRecord(0);
  EXPECT_TRUE(r.m_bHasPressure);
  EXPECT_FALSE(r.m_bHasTemperature) << "already too old when they began to stand still";
  EXPECT_EQ(r.m_byStatus, Record::kOk);
  EXPECT_EQ(t.table.CurrentRecords()[1].m_byStatus, Record::kNoReport);

  t.table.StandStill(false);
  r = t.table.CurrentRecord(0);
  EXPECT_FALSE(r.m_bHasPressure);
  EXPECT_EQ(r.m_byStatus, Record::kNoReport);
}

// --- Status pairs -------------------------------------------------------------------------------

TEST(TireStatusPairs, CodeAndFlagsGiveSlotAndStatus) {
  const struct {
    uint8_t code, flags;
    size_t slot;
    uint8_t status;  // from OK
  } cases[] = {
      {20, 0x00, 2, Record::kCaution},   // codes 18 to 33: slot code - 18, the low four bits of the flags
      {21, 0x01, 3, Record::kAlarm},     //
      {18, 0x02, 0, Record::kNoReport},  //
      {19, 0x0E, 1, Record::kCaution},   // 14
      {33, 0x83, 15, Record::kOk},       // 3: the status stays, bits above the low four do not count
      {22, 0x30, 4, Record::kCaution},   //
      {34, 0x00, 0, Record::kCaution},   // (34 - 2) mod 16 = 0, x = 0 XOR 16 = 16
      {54, 0x04, 4, Record::kCaution},   // (4 XOR 52) AND 15 = 0, XOR 36 = 36
      {54, 0x05, 4, Record::kOk},        // 37
      {2, 0x00, 0, Record::kOk},         // x = 0 XOR 240: no status of its own
      {1, 0x0F, 15, Record::kOk},        // (1 - 2) mod 256 = 255: slot 15
      {50, 0x0F, 0, Record::kOk},        // 48 mod 16 = 0, x = (15 XOR 0) XOR 32 = 47
  };
  for (const auto& c : cases) {
    Table t;
    t.AllOk();
    t.now = 5000;
    t.Feed(BoxLines::TireStatusPairs(166, {{c.code, c.flags}}));
    for (size_t slot = 0; slot < TTireTable::kSlotCount; ++slot) {
      const Record r = t.table.GetRecord(slot);
      const bool mine = slot == c.slot;
      EXPECT_EQ(r.m_byStatus, mine ? c.status : Record::kOk) << int(c.code) << "/" << int(c.flags) << " slot " << slot;
      EXPECT_EQ(r.m_dwTick, mine ? 5000u : 1000u) << int(c.code) << "/" << int(c.flags) << " slot " << slot;
    }
  }
}

TEST(TireStatusPairs, BitSixPassesThePairOverAndTheOthersStillCount) {
  Table t;
  t.AllOk(3);
  t.now = 2000;
  t.Feed(BoxLines::TireStatusPairs(166, {{19, 0x41}, {20, 0x01}, {18, 0x40}}));
  EXPECT_EQ(t.StatusOf(0), Record::kOk);
  EXPECT_EQ(t.table.GetRecord(0).m_dwTick, 1000u);
  EXPECT_EQ(t.StatusOf(1), Record::kOk);
  EXPECT_EQ(t.table.GetRecord(1).m_dwTick, 1000u);
  EXPECT_EQ(t.StatusOf(2), Record::kAlarm);
  // A status code sets a slot that never had a sensor too.
  t.Status(9, 0x00);
  EXPECT_EQ(t.StatusOf(9), Record::kCaution);
}

// --- Pressures and temperatures -----------------------------------------------------------------

TEST(TireLists, PressuresTemperaturesAndSecondPressuresPerSlot) {
  Table t;
  t.Status(1, 0x02);  // slot 1: no report
  t.Status(2, 0x00);  // slot 2: CAUTION
  // Slot 0 unassigned, 1 no report, 2 CAUTION; byte 255 on a slot with a sensor empties it.
  t.Pressures({100, 100, 255, 255});
  EXPECT_FLOAT_EQ(t.table.GetRecord(0).m_fPressure, 60.0f);
  EXPECT_EQ(t.StatusOf(0), kUnassigned) << "a pressure does not assign a sensor";
  EXPECT_EQ(t.StatusOf(1), Record::kOk) << "a pressure is a report";
  EXPECT_EQ(t.table.GetRecord(2).m_fPressure, 0.0f);
  EXPECT_EQ(t.StatusOf(2), Record::kNoReport);
  EXPECT_EQ(t.StatusOf(3), kUnassigned);
  EXPECT_EQ(t.StatusOf(4), kUnassigned) << "beyond the count";

  t.Pressures({53, 254});
  EXPECT_NEAR(t.table.GetRecord(0).m_fPressure, 31.8f, 1e-5f);
  EXPECT_EQ(t.table.GetRecord(1).m_fPressure, 0.0f);
  EXPECT_EQ(t.StatusOf(1), Record::kNoReport);

  t.Feed(BoxLines::TireSlotBytes(166, 210, {30, 253, 254, 255, 0}));
  const float temperatures[] = {75.0f, 632.5f, 0.0f, 0.0f, 0.0f};
  for (size_t i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(t.table.GetRecord(i).m_fTemperature, temperatures[i]) << i;
  t.Feed(BoxLines::TireSlotBytes(166, 212, {165, 254, 255}));
  EXPECT_FLOAT_EQ(t.table.GetRecord(0).m_fPressure2, 99.0f);
  EXPECT_FLOAT_EQ(t.table.GetRecord(1).m_fPressure2, 152.4f);
  EXPECT_EQ(t.table.GetRecord(2).m_fPressure2, 0.0f);
  EXPECT_NEAR(t.table.GetRecord(0).m_fPressure, 31.8f, 1e-5f) << "second pressures leave the first alone";

  // A count of 0 or above 16 changes no slot.
  const auto before = t.table.GetRecords();
  for (const uint8_t pid : {210, 211, 212})
    for (const uint8_t count : {0, 17}) {
      Bytes m = {166, pid, count};
      for (int i = 0; i < 16; ++i) m.push_back(7);
      t.Feed(m);
    }
  EXPECT_EQ(t.table.GetRecords(), before);
}

TEST(TireLists, OnlyTheFirstParameterOfAMessageCounts) {
  Table t;
  Bytes m = BoxLines::TireSlotBytes(166, 211, {100});
  for (const uint8_t b : {210, 1, 40}) m.push_back(b);
  t.Feed(m);
  EXPECT_FLOAT_EQ(t.table.GetRecord(0).m_fPressure, 60.0f);
  EXPECT_EQ(t.table.GetRecord(0).m_fTemperature, 0.0f);
}

// --- The 15-second hold ---------------------------------------------------------------------------

TEST(TireStatusHold, CautionAndAlarmReturnToOkOnlyAtAPressureMessageMoreThan15sLater) {
  Table t;
  t.AllOk(3);
  t.now = 0xFFFFF000;  // the tick count wraps during the hold
  t.Status(0, 0x01);
  t.Status(1, 0x00);
  t.Status(2, 0x02);
  t.now += 15000;
  t.Pressures({100, 100});
  t.Feed(BoxLines::TireSlotBytes(166, 210, {20}));
  EXPECT_EQ(t.StatusOf(0), Record::kAlarm) << "15 s exactly still holds";
  EXPECT_EQ(t.StatusOf(1), Record::kCaution);
  t.now += 1;
  t.Feed(BoxLines::TireSlotBytes(166, 210, {20}));
  t.Feed(BoxLines::TireSlotBytes(166, 212, {20}));
  EXPECT_EQ(t.StatusOf(0), Record::kAlarm) << "only a pressure message applies the hold";
  // Any pressure message, also one whose count changes nothing.
  t.Feed({166, 211, 0, 100});
  EXPECT_EQ(t.StatusOf(0), Record::kOk);
  EXPECT_EQ(t.StatusOf(1), Record::kOk);
  EXPECT_EQ(t.StatusOf(2), Record::kNoReport) << "no report is not held";

  // A fresh status report starts the hold again.
  t.Status(0, 0x01);
  t.now += 10000;
  t.Pressures({100});
  EXPECT_EQ(t.StatusOf(0), Record::kAlarm);
}

// --- Sensor reports -------------------------------------------------------------------------------

TEST(TireSensorReports, ReportsFillTheirSlot) {
  const struct {
    const char* what;
    uint8_t before;  // status before the report
    uint8_t state, pressure, percent, count;
    uint8_t status;
    float psi;
    uint8_t wantPercent, wantCount;
  } cases[] = {
      {"first report with a pressure", kUnassigned, 0, 170, 80, 12, Record::kOk, 102.0f, 80, 12},
      {"first report without a pressure", kUnassigned, 0, 255, 255, 255, Record::kNoReport, 0.0f, 0, 0},
      {"state OK without a pressure", kUnassigned, 1, 254, 3, 4, Record::kOk, 0.0f, 3, 4},
      {"ALARM stays", Record::kAlarm, 0, 100, 1, 1, Record::kAlarm, 60.0f, 1, 1},
      {"state OK ends an ALARM", Record::kAlarm, 1, 100, 1, 1, Record::kOk, 60.0f, 1, 1},
  };
  for (const auto& c : cases) {
    Table t;
    if (c.before == Record::kAlarm) t.Status(5, 0x01);
    BoxLines::TireReport r;
    r.slot = 5;
    r.state = c.state;
    r.pressure = c.pressure;
    r.percent = c.percent;
    r.count = c.count;
    r.position = 0x12;
    t.Feed(BoxLines::TireSensorReport(167, r));
    const Record got = t.table.GetRecord(5);
    EXPECT_EQ(got.m_byStatus, c.status) << c.what;
    EXPECT_FLOAT_EQ(got.m_fPressure, c.psi) << c.what;
    EXPECT_EQ(got.m_byPercent, c.wantPercent) << c.what;
    EXPECT_EQ(got.m_byCount, c.wantCount) << c.what;
    EXPECT_EQ(got.m_byPosition, 0x12) << c.what;
    EXPECT_TRUE(t.events.empty()) << c.what;
  }
}

TEST(TireSensorReports, SlotsOf16AndAboveAndOtherSubCodesChangeNothing) {
  Table t;
  t.AllOk();
  const auto before = t.table.GetRecords();
  for (const uint8_t slot : {16, 17, 0x80, 0xFF}) {
    BoxLines::TireReport r;
    r.slot = slot;
    r.pressure = 10;
    r.position = 3;
    t.Feed(BoxLines::TireSensorReport(166, r));
  }
  Bytes otherSubCode = BoxLines::TireSensorReport(166, {});
  otherSubCode[3] = 2;
  otherSubCode[12] = 1;
  t.Feed(otherSubCode);
  EXPECT_EQ(t.table.GetRecords(), before);
  EXPECT_EQ(t.table.m_nPacketCount, 3 + 5) << "counted all the same";
}

// --- Commands ---------------------------------------------------------------------------------------

TEST(TireCommands, LearnAssignPauseAndStopInThatOrder) {
  Table t;
  t.Pressures({100, 100, 100, 100});
  t.Feed(BoxLines::TireSlotBytes(166, 210, {30, 30, 30, 30}));
  t.table.LearnSensor(3, TTireTable::kNone);
  EXPECT_EQ(t.events, (std::vector<std::string>{"B6 FE A6 FC FF FF"}));
  const Record cleared = t.table.GetRecord(3);
  EXPECT_EQ(cleared.m_byStatus, kUnassigned);
  EXPECT_EQ(cleared.m_fPressure, 0.0f);
  EXPECT_EQ(cleared.m_fTemperature, -40.0f);
  EXPECT_EQ(t.table.GetLearnTarget(), 3);
  EXPECT_EQ(t.table.GetLearnPosition(), 3);

  // A report of an unassigned sensor without an identifier does not end the learn.
  BoxLines::TireReport r;
  r.slot = 9;
  t.Feed(BoxLines::TireSensorReport(167, r));
  EXPECT_EQ(t.events.size(), 1u);
  EXPECT_EQ(t.table.GetLearnTarget(), 3);
  // One with an identifier, from MID 167: the assign goes to that monitor at once.
  r.id[0] = 0x12, r.id[1] = 0x34, r.id[2] = 0x56;
  t.Feed(BoxLines::TireSensorReport(167, r));
  EXPECT_EQ(t.events.back(), "B6 FE A7 01 13 12 34 56 FF FF FF 00 03 FF 00");
  EXPECT_EQ(t.table.GetLearnTarget(), TTireTable::kNone);
  EXPECT_EQ(t.table.GetLearnPosition(), TTireTable::kNone);
  EXPECT_TRUE(t.table.IsStopPending());
  EXPECT_EQ(t.table.GetRecord(9), Record{}) << "the report names no slot of its own";

  // The pause and the stop come after the pass, whoever sent the next message meanwhile.
  t.Feed(BoxLines::TireSensorReport(168, r));
  EXPECT_EQ(t.events.size(), 2u) << "learning is over";
  t.table.FinishLearn();
  EXPECT_EQ(t.events, (std::vector<std::string>{"B6 FE A6 FC FF FF", "B6 FE A7 01 13 12 34 56 FF FF FF 00 03 FF 00",
                                                "pause 250", "B6 FE A7 FD"}));
  EXPECT_FALSE(t.table.IsStopPending());
  t.table.FinishLearn();
  EXPECT_EQ(t.events.size(), 4u) << "one stop per assign";
}

TEST(TireCommands, AssignGoesToTheTargetAndTakesThePositionByteOfEachMonitor) {
  const struct {
    uint8_t mid, position, target;
    const char* assign;
  } cases[] = {
      {166, 0, TTireTable::kNone, "B6 FE A6 01 00 AB CD EF FF FF FF 00 00 FF 00"},
      {168, 15, TTireTable::kNone, "B6 FE A8 01 2F AB CD EF FF FF FF 00 0F FF 00"},
      {169, 2, 5, "B6 FE A9 01 32 AB CD EF FF FF FF 00 05 FF 00"},
  };
  for (const auto& c : cases) {
    Table t;
    t.table.m_byMonitorMid = c.mid;
    t.table.LearnSensor(c.position, c.target);
    BoxLines::TireReport r;
    r.slot = 0xFF;  // an unplaced sensor may name no slot
    r.id[0] = 0xAB, r.id[1] = 0xCD, r.id[2] = 0xEF;
    t.Feed(BoxLines::TireSensorReport(c.mid, r));
    ASSERT_EQ(t.events.size(), 2u) << c.assign;
    EXPECT_EQ(t.events[1], c.assign);
  }
}

TEST(TireCommands, AWindowCommandDuringThePauseTakesThePlaceOfTheStop) {
  const struct {
    const char* what;
    std::function<void(TTireTable&)> command;
    std::vector<std::string> after;  // what follows the pause
  } cases[] = {
      {"abort", [](TTireTable& table) { table.LearnSensor(255, 255); }, {"B6 FE A7 FD"}},
      {"new learn", [](TTireTable& table) { table.LearnSensor(4, 255); }, {"B6 FE A7 FC FF FF"}},
      {"clear",
       [](TTireTable& table) { table.ClearSensor(4); },
       {"B6 FE A7 01 14 00 00 00 FF FF FF 00 FF FF 00", "B6 FE A7 FD"}},
  };
  for (const auto& c : cases) {
    Table t;
    t.table.LearnSensor(3, 255);
    BoxLines::TireReport r;
    r.id[2] = 1;
    t.Feed(BoxLines::TireSensorReport(167, r));
    // The window's command comes while the reader thread waits: the table is free meanwhile.
    t.duringPause = [&] { c.command(t.table); };
    t.events.clear();
    t.table.FinishLearn();
    std::vector<std::string> expected = {"pause 250"};
    expected.insert(expected.end(), c.after.begin(), c.after.end());
    EXPECT_EQ(t.events, expected) << c.what;
    EXPECT_FALSE(t.table.IsStopPending()) << c.what;
  }
}

TEST(TireCommands, AbortClearAndQueryBytes) {
  Table t;
  t.AllOk();
  t.table.m_byMonitorMid = 168;
  t.events.clear();
  t.table.LearnSensor(7, 255);
  t.table.LearnSensor(255, 255);
  EXPECT_EQ(t.table.GetLearnTarget(), TTireTable::kNone);
  EXPECT_EQ(t.table.GetLearnPosition(), 7) << "the position being learned stays";
  t.table.ClearSensor(4);
  t.table.SendQuery(168);
  t.table.SendQuery(TTireTable::kFirstMonitorMid);
  // Positions beyond the table send nothing and change nothing.
  t.table.LearnSensor(16, 255);
  t.table.LearnSensor(254, 3);
  t.table.ClearSensor(16);
  EXPECT_EQ(t.events,
            (std::vector<std::string>{"B6 FE A8 FC FF FF", "B6 FE A8 FD",
                                      "B6 FE A8 01 24 00 00 00 FF FF FF 00 FF FF 00", "B6 80 FE A8", "B6 80 FE A6"}));
  const Record cleared = t.table.GetRecord(4);
  EXPECT_EQ(cleared.m_byStatus, kUnassigned);
  EXPECT_EQ(cleared.m_fTemperature, -40.0f);
  EXPECT_EQ(t.StatusOf(5), Record::kOk);
  EXPECT_EQ(t.table.GetLearnTarget(), TTireTable::kNone);
}

// --- Lengths --------------------------------------------------------------------------------------

TEST(TireMessageLengths, OnlyLengthsFrom10To25AreTakenAndCounted) {
  const struct {
    size_t pressureBytes;  // message: MID, PID, count, the bytes, checksum
    bool taken;
  } cases[] = {{0, false}, {1, true}, {16, true}};
  for (const auto& c : cases) {
    Table t;
    t.Pressures(Bytes(c.pressureBytes, 100));
    EXPECT_EQ(t.table.m_nPacketCount, c.taken ? 1 : 0) << c.pressureBytes;
  }
  Table t;
  // 21 bytes: length 26. A count of 16 with a byte more than it announces.
  Bytes longer = BoxLines::TireSlotBytes(166, 211, Bytes(16, 100));
  longer.push_back(100);
  t.Feed(longer);
  // The length is compared whole: 261 (low byte 5) and 266 (low byte 10) are too long.
  for (const size_t bytes : {256u, 261u}) {
    Bytes huge = {166, 211, 1, 100};
    huge.resize(bytes, 0);
    t.FeedRaw(huge);
  }
  EXPECT_EQ(t.table.m_nPacketCount, 0);
  EXPECT_EQ(t.StatusOf(0), kUnassigned);
  EXPECT_EQ(t.table.GetRecord(0).m_fPressure, 0.0f);
}

TEST(TireMessageLengths, ListsAreReadOnlyAsFarAsTheMessageHoldsThem) {
  Table t;
  t.AllOk(4);
  t.now = 2000;
  // Status pairs: eight announced, one held; the checksum is never taken for a flags byte (here
  // it would read as "no report" for slot 2).
  t.Feed({166, 194, 16, 21, 0x01});
  t.Feed({166, 194, 2, 20});
  EXPECT_EQ(t.StatusOf(3), Record::kAlarm);
  EXPECT_EQ(t.StatusOf(2), Record::kOk);
  EXPECT_EQ(t.table.GetRecord(2).m_dwTick, 1000u);
  // Pressures and temperatures: four announced, two held.
  t.Feed({166, 211, 4, 50, 60});
  t.Feed({166, 210, 4, 10, 20});
  const float psi[] = {30.0f, 36.0f, 60.0f, 60.0f};
  const float degrees[] = {25.0f, 50.0f, 0.0f, 0.0f};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(t.table.GetRecord(i).m_fPressure, psi[i]) << i;
    EXPECT_FLOAT_EQ(t.table.GetRecord(i).m_fTemperature, degrees[i]) << i;
  }
  // A sensor report without its count byte: nothing, also while learning.
  t.table.LearnSensor(1, 255);
  t.events.clear();
  BoxLines::TireReport r;
  r.slot = 2;
  r.position = 4;
  r.pressure = 10;
  Bytes shortReport = BoxLines::TireSensorReport(166, r);
  shortReport.pop_back();
  t.Feed(shortReport);
  r.position = 255;
  r.id[0] = 9;
  shortReport = BoxLines::TireSensorReport(166, r);
  shortReport.pop_back();
  t.Feed(shortReport);
  EXPECT_FLOAT_EQ(t.table.GetRecord(2).m_fPressure, 60.0f);
  EXPECT_TRUE(t.events.empty());
  EXPECT_EQ(t.table.GetLearnTarget(), 1);
}

}  // namespace

// A J1939 field the controller reports as an error (a byte of 254, a word of 0xFE00-0xFEFF, 32 bits
// of 0xFExxxxxx) is no value, at once: the store reads none, an alarm set on it does not fire, a
// message rule on it does not hold, the data log leaves its field empty. A good report brings it
// back. The store's clock stands still throughout, so nothing here goes stale by age.

#include <array>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>

#include "tests/support/UtcZone.h"
#include "tools/AlarmList.h"
#include "tools/MessageList.h"
#include "tools/VAlarm.h"
#include "tools/VDataLog.h"
#include "tools/VMessage.h"
#include "vehicle/VehicleGlobals.h"
#include "vehicle/catalog/VParameterList.h"
#include "vehicle/j1939/J1939Parser.h"

namespace {

using Frame = std::array<uint8_t, 8>;

// A frame of the group with the field of `width` bytes at `start` set to v, least significant
// first; every other byte not available.
Frame FieldFrame(unsigned start, unsigned width, uint32_t v) {
  Frame f;
  f.fill(0xFF);
  for (unsigned i = 0; i < width; ++i) f.at(start + i) = static_cast<uint8_t>(v >> (8 * i));
  return f;
}

class ErrorFieldsTest : public ::testing::Test {
protected:
  void SetUp() override {
    EnsureValueStore().Reset();
    g_pJ1939Parser->SetClock([] { return int64_t{1000}; });
  }
  void TearDown() override {
    ClearAlarms();
    ClearMessages();
    g_parameterList.RemoveAll();
    DeleteValueStore();
  }
};

TEST_F(ErrorFieldsTest, AnErrorFieldIsNoValueForTheStoreTheRulesAndTheLog) {
  struct Case {
    const char* what;
    uint32_t pgn;
    unsigned start, width;
    uint16_t pid;
    uint32_t good;     // a reading that holds the rule
    uint32_t error;    // the same field in error
    uint8_t relation;  // over or under, for the alarm and the message
    float trigger;
    const char* logged;  // the good reading in the log's field
  };
  const Case cases[] = {
      {"coolant, a byte", 65262, 0, 1, 110, 150, 254, VMessage::kOver, 212.0f, "230.0"},
      {"oil pressure, a byte", 65263, 3, 1, 100, 10, 254, VMessage::kUnder, 20.0f, "5.8"},
      {"engine speed, a word", 61444, 3, 2, 190, 650 * 8, 0xFE00, VMessage::kUnder, 700.0f, "650.0"},
      {"oil temperature, a word at the top of the error range", 65262, 2, 2, 175, 12000, 0xFEFF, VMessage::kOver,
       200.0f, "215.6"},
      {"odometer, 32 bits", 65217, 0, 4, 245, 1000000, 0xFE000000, VMessage::kOver, 3000.0f, "3106.9"},
      {"idle fuel, 32 bits", 65244, 0, 4, 236, 10000, 0xFE123456, VMessage::kOver, 1000.0f, "1320.9"},
  };
  UtcZone utc;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_pJ1939Parser->Reset();
    g_parameterList.RemoveAll();
    g_parameterList.AddTail(std::make_unique<VParameter>())->m_wPid = c.pid;

    VMessage message;
    message.m_wPid = c.pid;
    message.m_byRelation = c.relation;
    message.m_fValue = c.trigger;
    VAlarm alarm;
    alarm.m_wPid = c.pid;
    alarm.m_byRelation = c.relation;
    alarm.m_fValue = c.trigger;
    alarm.m_byRepetition = VAlarm::kRepeatContinuously;
    VDataLog log;
    log.m_nPidCount = 1;
    log.m_wPids[0] = c.pid;

    const auto send = [&](uint32_t field) {
      const Frame frame = FieldFrame(c.start, c.width, field);
      g_pJ1939Parser->ParseFrame(c.pgn, frame.data(), false);
      message.Evaluate();
      alarm.Evaluate();
    };

    send(c.good);
    ASSERT_TRUE(g_pJ1939Parser->HasValue(c.pid));
    EXPECT_TRUE(message.m_bActive);
    EXPECT_TRUE(alarm.m_bActive);
    EXPECT_TRUE(alarm.m_bPending);
    EXPECT_EQ(log.FormatRow(1704186303), std::string("9,5,3,") + c.logged + ",");
    const float figure = g_pJ1939Parser->GetValue(c.pid);

    send(c.error);
    EXPECT_FALSE(g_pJ1939Parser->HasValue(c.pid));
    EXPECT_EQ(g_pJ1939Parser->ReadValue(c.pid), std::nullopt);
    EXPECT_EQ(g_pJ1939Parser->ReadMetricValue(c.pid), std::nullopt);
    EXPECT_FALSE(message.m_bActive) << "the message went with its value";
    EXPECT_FALSE(alarm.m_bActive);
    EXPECT_FALSE(alarm.m_bPending) << "a repeating alarm stops";
    EXPECT_EQ(log.FormatRow(1704186303), "9,5,3,,");
    // What was stored stays: a lifetime total in error neither drops nor moves the meters.
    EXPECT_EQ(g_pJ1939Parser->GetValue(c.pid), figure);
    EXPECT_TRUE(g_pJ1939Parser->IsValid(c.pid));

    // Rules made while the field is in error do not hold either.
    VMessage later;
    later.m_wPid = c.pid;
    later.m_byRelation = c.relation;
    later.m_fValue = c.trigger;
    later.Evaluate();
    EXPECT_FALSE(later.m_bActive);
    VAlarm laterAlarm;
    laterAlarm.m_wPid = c.pid;
    laterAlarm.m_byRelation = c.relation;
    laterAlarm.m_fValue = c.trigger;
    laterAlarm.Evaluate();
    EXPECT_FALSE(laterAlarm.m_bPending);

    // A good report again: the value is back, and so are the rules.
    send(c.good);
    EXPECT_TRUE(g_pJ1939Parser->HasValue(c.pid));
    EXPECT_TRUE(message.m_bActive);
    EXPECT_TRUE(alarm.m_bPending);
    EXPECT_EQ(log.FormatRow(1704186303), std::string("9,5,3,") + c.logged + ",");
  }
}

// An engine speed in error is no running engine: the log with the engine off not chosen counts no
// time, as with no engine speed at all.
TEST_F(ErrorFieldsTest, AnEngineSpeedInErrorIsNoRunningEngine) {
  g_parameterList.AddTail(std::make_unique<VParameter>())->m_wPid = 190;
  const Frame running = FieldFrame(3, 2, 1200 * 8);
  const Frame inError = FieldFrame(3, 2, 0xFE10);
  g_pJ1939Parser->ParseFrame(61444, running.data(), false);
  EXPECT_TRUE(VDataLog::EngineRunning());
  g_pJ1939Parser->ParseFrame(61444, inError.data(), false);
  EXPECT_FALSE(VDataLog::EngineRunning());
}

}  // namespace

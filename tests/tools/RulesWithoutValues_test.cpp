// The shipped alarm and messages, and a low-oil alarm, on values that are not there: a parameter
// never received, or not received for its stale time, fires no alarm and shows no message, so a
// dead link is no idling engine and no oil-pressure warning. On a store clock the test drives.

#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "tools/AlarmList.h"
#include "tools/MessageList.h"
#include "tools/VAlarm.h"
#include "tools/VMessage.h"
#include "vehicle/VehicleGlobals.h"
#include "vehicle/catalog/VParameterList.h"
#include "vehicle/j1939/J1939Parser.h"

namespace {

class RulesWithoutValuesTest : public testing::Test {
protected:
  void SetUp() override {
    EnsureValueStore().SetClock([this] { return m_now; });
    for (const uint16_t pid : {85, 100, 110, 190}) {
      auto definition = std::make_unique<VParameter>();
      definition->m_wPid = pid;
      g_parameterList.AddTail(std::move(definition));
    }
  }
  void TearDown() override {
    ClearAlarms();
    ClearMessages();
    g_parameterList.RemoveAll();
    DeleteValueStore();
    g_byCruiseState = 0;
  }

  int64_t m_now = 0;
};

TEST_F(RulesWithoutValuesTest, NothingFiresOnAValueThatIsNotThere) {
  struct Case {
    const char* what;
    uint16_t pid;
    uint8_t relation;
    float trigger;
    float value;  // a value that holds the rule
  };
  // Messages and alarms share the relation codes over and under.
  const Case cases[] = {
      {"Engine Idle: engine speed under 700", 190, VMessage::kUnder, 700.0f, 650.0f},
      {"Coolant Hot: coolant over 212", 110, VMessage::kOver, 212.0f, 220.0f},
      {"Cruise Active: the cruise bits", 85, VMessage::kBitMatch, 2.0f, 3.0f},
      {"low oil: oil pressure under 20", 100, VMessage::kUnder, 20.0f, 8.0f},
  };
  enum class State { Never, Fresh, Stale };
  for (const Case& c : cases) {
    for (const State state : {State::Never, State::Fresh, State::Stale}) {
      SCOPED_TRACE(std::string(c.what) + (state == State::Never   ? ", never received"
                                          : state == State::Fresh ? ", received"
                                                                  : ", gone stale"));
      g_pJ1939Parser->Reset();
      if (state != State::Never) {
        if (c.pid == 85) {
          g_byCruiseState = static_cast<uint8_t>(c.value);
          g_pJ1939Parser->NoteCruiseReceived();
        } else {
          g_pJ1939Parser->SetValue(c.pid, 0, c.value, c.value);
        }
      }
      if (state == State::Stale) m_now += J1939Parser::kStaleMs + 1;

      VMessage message;
      message.m_wPid = c.pid;
      message.m_byRelation = c.relation;
      message.m_fValue = c.trigger;
      message.Evaluate();
      EXPECT_EQ(message.m_bActive, state == State::Fresh);

      VAlarm alarm;
      alarm.m_wPid = c.pid;
      alarm.m_byRelation = c.relation == VMessage::kBitMatch ? uint8_t{VAlarm::kOver} : c.relation;
      alarm.m_fValue = c.relation == VMessage::kBitMatch ? 2.5f : c.trigger;
      alarm.Evaluate();
      EXPECT_EQ(alarm.m_bPending, state == State::Fresh);
    }
  }
}

// A message that held goes when its value does, and an alarm stops repeating.
TEST_F(RulesWithoutValuesTest, ARuleThatHeldEndsWhenItsValueGoes) {
  VMessage idle;
  idle.m_wPid = 190;
  idle.m_byRelation = VMessage::kUnder;
  idle.m_fValue = 700.0f;
  VAlarm hot;
  hot.m_wPid = 110;
  hot.m_byRelation = VAlarm::kOver;
  hot.m_fValue = 212.0f;
  hot.m_byRepetition = VAlarm::kRepeatContinuously;
  g_pJ1939Parser->SetValue(190, 0, 650.0f, 650.0f);
  g_pJ1939Parser->SetValue(110, 0, 104.0f, 220.0f);
  idle.Evaluate();
  hot.Evaluate();
  ASSERT_TRUE(idle.m_bActive);
  ASSERT_TRUE(hot.m_bActive);
  m_now += J1939Parser::kStaleMs + 1;
  idle.Evaluate();
  hot.Evaluate();
  EXPECT_FALSE(idle.m_bActive);
  EXPECT_TRUE(idle.m_bChanged);
  EXPECT_FALSE(hot.m_bActive);
  EXPECT_FALSE(hot.m_bPending);
}

}  // namespace

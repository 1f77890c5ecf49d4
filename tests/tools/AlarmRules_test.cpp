// The alarms without windows: each condition on a value, each repetition over a run of one-second
// passes, and the pass's turn-taking through a recording sound player (a wave refused while
// another plays, MP3s counted as played, alarms whose sound cannot be played skipped).

#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "tests/support/RecordingSoundPlayer.h"
#include "tests/support/TempWorkDir.h"
#include "tools/AlarmList.h"
#include "tools/SoundFileName.h"
#include "vehicle/VehicleGlobals.h"
#include "vehicle/catalog/VParameterList.h"
#include "vehicle/j1939/J1939Parser.h"

namespace {

constexpr uint16_t kCoolant = 110;
constexpr uint16_t kOil = 100;
constexpr uint16_t kSpeed = 84;

class AlarmTest : public testing::Test {
protected:
  void SetUp() override {
    EnsureValueStore();
    for (const uint16_t pid : {kCoolant, kOil, kSpeed}) {
      auto definition = std::make_unique<VParameter>();
      definition->m_wPid = pid;
      g_parameterList.AddTail(std::move(definition));
    }
  }
  void TearDown() override {
    ClearAlarms();
    g_parameterList.RemoveAll();
    DeleteValueStore();
  }

  static void Set(uint16_t pid, float value) { g_pJ1939Parser->SetValue(pid, 0, value, value); }

  // An alarm at the tail of the list.
  static VAlarm& Add(uint16_t pid, uint8_t relation, float trigger, uint8_t repetition, const std::string& file) {
    auto alarm = std::make_unique<VAlarm>();
    alarm->m_wPid = pid;
    alarm->m_byRelation = relation;
    alarm->m_fValue = trigger;
    alarm->m_byRepetition = repetition;
    alarm->m_strFileName = file;
    g_alarmList.push_back(std::move(alarm));
    return *g_alarmList.back();
  }

  // The file names of the sounds the player started, in order.
  static std::vector<std::string> Started(const RecordingSoundPlayer& player) {
    std::vector<std::string> names;
    for (const std::string& path : player.PathsThat(SoundPlayer::Result::Started))
      names.push_back(SoundFileName::DisplayName(path));
    return names;
  }

  TempWorkDir m_dir;
  RecordingSoundPlayer m_player;
};

TEST_F(AlarmTest, ConditionOnTheValue) {
  struct Case {
    uint8_t relation;
    float trigger;
    float value;
    bool holds;
  };
  const Case cases[] = {
      {VAlarm::kOver, 70.0f, 70.0f, false},
      {VAlarm::kOver, 70.0f, 70.01f, true},
      {VAlarm::kOver, 70.0f, 69.0f, false},
      {VAlarm::kUnder, 5.0f, 5.0f, false},
      {VAlarm::kUnder, 5.0f, 4.9f, true},
      {VAlarm::kUnder, 5.0f, 0.0f, false},  // nothing read: no alarm
      {VAlarm::kUnder, 5.0f, 0.09f, false},
      {VAlarm::kUnder, 5.0f, 0.1f, true},
      {VAlarm::kOver, -10.0f, 0.05f, false},
      {VAlarm::kUnder, 5.0f, -3.0f, false},
      {2, 0.0f, 50.0f, false},
      {255, 100.0f, 50.0f, false},
  };
  for (const Case& c : cases) {
    VAlarm alarm;
    alarm.m_byRelation = c.relation;
    alarm.m_fValue = c.trigger;
    EXPECT_EQ(alarm.Condition(c.value), c.holds)
        << "relation " << int(c.relation) << " trigger " << c.trigger << " value " << c.value;
  }
}

// Over a run of passes (one a second) with the condition holding ('1') or not ('0'), the passes on
// which each repetition requests a sound; every request is played at once.
TEST_F(AlarmTest, RepetitionsOverRunsOfPasses) {
  struct Case {
    const char* name;
    uint8_t repetition;
    std::string run;
    std::set<int> requests;
  };
  const std::string held40(40, '1');
  const Case cases[] = {
      {"once only, held", VAlarm::kOnceOnly, held40, {1}},
      {"once only, again after a break", VAlarm::kOnceOnly, std::string(10, '1') + "00" + "111", {1, 13}},
      {"every 15 s, held", VAlarm::kEvery15Seconds, held40, {1, 16, 31}},
      {"every 15 s, broken", VAlarm::kEvery15Seconds, std::string(10, '1') + "0" + std::string(20, '1'), {1, 12, 27}},
      {"every minute, held", VAlarm::kEveryMinute, std::string(130, '1'), {1, 61, 121}},
      {"continuously", VAlarm::kRepeatContinuously, "0111100011", {2, 3, 4, 5, 9, 10}},
      {"unknown repetition", 4, held40, {}},
  };
  for (const Case& c : cases) {
    VAlarm alarm;
    alarm.m_wPid = kCoolant;
    alarm.m_byRelation = VAlarm::kOver;
    alarm.m_fValue = 200.0f;
    alarm.m_byRepetition = c.repetition;
    std::set<int> requests;
    for (size_t i = 0; i < c.run.size(); ++i) {
      Set(kCoolant, c.run[i] == '1' ? 210.0f : 190.0f);
      alarm.Evaluate();
      EXPECT_EQ(alarm.m_bActive, c.run[i] == '1') << c.name << " pass " << i + 1;
      if (alarm.m_bPending) requests.insert(static_cast<int>(i + 1));
      alarm.m_bPending = false;
    }
    EXPECT_EQ(requests, c.requests) << c.name;
  }
}

// A request not yet played when the condition ends: kept, but for the continuous alarm.
TEST_F(AlarmTest, AnUnplayedRequestOutlivesItsConditionButForTheContinuousAlarm) {
  for (const uint8_t repetition :
       {VAlarm::kOnceOnly, VAlarm::kEvery15Seconds, VAlarm::kEveryMinute, VAlarm::kRepeatContinuously}) {
    VAlarm alarm;
    alarm.m_wPid = kCoolant;
    alarm.m_fValue = 200.0f;
    alarm.m_byRepetition = repetition;
    Set(kCoolant, 210.0f);
    alarm.Evaluate();
    Set(kCoolant, 150.0f);
    alarm.Evaluate();
    EXPECT_FALSE(alarm.m_bActive);
    EXPECT_EQ(alarm.m_bPending, repetition != VAlarm::kRepeatContinuously) << int(repetition);
  }
}

TEST_F(AlarmTest, AParameterWithoutADefinitionNeverSounds) {
  VAlarm alarm;
  alarm.m_wPid = 600;
  alarm.m_fValue = 1.0f;
  Set(600, 50.0f);
  alarm.Evaluate();
  EXPECT_FALSE(alarm.m_bActive);
  EXPECT_EQ(alarm.m_pParameter, nullptr);
  Set(kSpeed, 80.0f);
  alarm.m_wPid = kSpeed;
  alarm.Evaluate();
  EXPECT_TRUE(alarm.m_bActive);
  EXPECT_EQ(alarm.m_pParameter, FindParameter(kSpeed));
}

// Two wave alarms sounding in the same pass: one plays; the other waits while it plays and
// plays on the first pass after it has finished.
TEST_F(AlarmTest, AWaveWaitsWhileAnotherPlays) {
  Add(kCoolant, VAlarm::kOver, 200, VAlarm::kOnceOnly, "hot.wav");
  Add(kOil, VAlarm::kUnder, 20, VAlarm::kOnceOnly, "oil.wav");
  StartAlarmScheduler();
  Set(kCoolant, 210);
  Set(kOil, 10);

  PlayAlarmSounds();
  EXPECT_EQ(Started(m_player), std::vector<std::string>{"hot.wav"});
  PlayAlarmSounds();
  PlayAlarmSounds();
  EXPECT_EQ(m_player.PathsThat(SoundPlayer::Result::Busy).size(), 2u);
  EXPECT_TRUE(g_alarmList.back()->m_bPending);

  m_player.FinishWave();
  PlayAlarmSounds();
  EXPECT_EQ(Started(m_player), (std::vector<std::string>{"hot.wav", "oil.wav"}));
  EXPECT_FALSE(g_alarmList.back()->m_bPending);
  PlayAlarmSounds();
  EXPECT_EQ(m_player.Requests().size(), 4u) << "nothing more is asked for";
}

// An MP3 does not wait for a wave and counts as played; a sound that cannot be played gives up
// its turn in the same pass, so the next alarm sounds at once.
TEST_F(AlarmTest, MP3sPlayBesideWavesAndUnplayableSoundsAreSkipped) {
  Add(kCoolant, VAlarm::kOver, 200, VAlarm::kOnceOnly, "hot.wav");
  Add(kOil, VAlarm::kUnder, 20, VAlarm::kOnceOnly, "oil.mp3");
  StartAlarmScheduler();
  Set(kCoolant, 210);
  Set(kOil, 10);
  PlayAlarmSounds();
  PlayAlarmSounds();
  EXPECT_EQ(Started(m_player), (std::vector<std::string>{"hot.wav", "oil.mp3"}));
  EXPECT_TRUE(m_player.IsPlaying()) << "the wave still plays";
  for (const auto& alarm : g_alarmList) EXPECT_FALSE(alarm->m_bPending);

  ClearAlarms();
  m_player.RunFinished();
  m_player.ClearRequests();
  m_player.MarkUnplayable(SoundFileName::Resolve("gone.wav"));
  Add(kCoolant, VAlarm::kOver, 200, VAlarm::kOnceOnly, "siren.ogg");
  Add(kCoolant, VAlarm::kOver, 200, VAlarm::kOnceOnly, "gone.wav");
  Add(kOil, VAlarm::kUnder, 20, VAlarm::kOnceOnly, "C:\\Sounds\\OIL.WAV");
  StartAlarmScheduler();
  PlayAlarmSounds();
  EXPECT_EQ(Started(m_player), std::vector<std::string>{"OIL.WAV"});
  EXPECT_EQ(m_player.Requests().front().path, SoundFileName::Resolve("gone.wav"))
      << "another kind of file is not even tried";
  for (const auto& alarm : g_alarmList) EXPECT_FALSE(alarm->m_bPending);
}

// Three continuous alarms take turns in list order, one sound a pass.
TEST_F(AlarmTest, SoundingAlarmsTakeTurns) {
  m_player.SetWavesEndAtOnce(true);
  Add(kCoolant, VAlarm::kOver, 200, VAlarm::kRepeatContinuously, "a.wav");
  Add(kOil, VAlarm::kUnder, 20, VAlarm::kRepeatContinuously, "b.wav");
  Add(kSpeed, VAlarm::kOver, 70, VAlarm::kRepeatContinuously, "c.wav");
  StartAlarmScheduler();
  Set(kCoolant, 210);
  Set(kOil, 10);
  Set(kSpeed, 80);
  for (int i = 0; i < 6; ++i) PlayAlarmSounds();
  EXPECT_EQ(Started(m_player), (std::vector<std::string>{"a.wav", "b.wav", "c.wav", "a.wav", "b.wav", "c.wav"}));

  // b's condition ends: its request goes with it, and the others go on alone.
  Set(kOil, 50);
  m_player.ClearRequests();
  for (int i = 0; i < 4; ++i) PlayAlarmSounds();
  EXPECT_EQ(Started(m_player), (std::vector<std::string>{"a.wav", "c.wav", "a.wav", "c.wav"}));
}

// While suspended (the dialog deleting an alarm) the pass does nothing; after the reset the tail
// alarm's turn comes first, then the scan starts at the head.
TEST_F(AlarmTest, SuspendedAndResetScheduler) {
  m_player.SetWavesEndAtOnce(true);
  Add(kCoolant, VAlarm::kOver, 200, VAlarm::kOnceOnly, "a.wav");
  VAlarm& doomed = Add(kOil, VAlarm::kUnder, 20, VAlarm::kOnceOnly, "b.wav");
  Add(kSpeed, VAlarm::kOver, 70, VAlarm::kOnceOnly, "c.wav");
  StartAlarmScheduler();
  Set(kCoolant, 210);
  Set(kSpeed, 80);

  SuspendAlarmSounds();
  PlayAlarmSounds();
  EXPECT_TRUE(m_player.Requests().empty());
  EXPECT_FALSE(g_alarmList.front()->m_bActive) << "not even evaluated";
  g_alarmList.remove_if([&](const auto& alarm) { return alarm.get() == &doomed; });
  ResetAlarmScheduler();
  PlayAlarmSounds();
  PlayAlarmSounds();
  EXPECT_EQ(Started(m_player), (std::vector<std::string>{"c.wav", "a.wav"}));
}

}  // namespace

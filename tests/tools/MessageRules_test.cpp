// The text messages without windows: each relation on a value, the bit tests on the low 16 bits,
// the changed flags and the change counter the panels read, and which messages a panel shows.

#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "tools/MessageList.h"
#include "tools/MessagePanelSettings.h"
#include "vehicle/VehicleGlobals.h"
#include "vehicle/catalog/VParameterList.h"
#include "vehicle/j1939/J1939Parser.h"

namespace {

constexpr uint16_t kStatus = 168;
constexpr uint16_t kRpm = 190;

class MessageTest : public testing::Test {
protected:
  void SetUp() override {
    // Both PIDs go into the catalogue, so a message finds no parameter only on a PID outside it,
    // such as 600.
    EnsureValueStore();
    for (const uint16_t pid : {kStatus, kRpm}) {
      auto definition = std::make_unique<VParameter>();
      definition->m_wPid = pid;
      g_parameterList.AddTail(std::move(definition));
    }
  }
  void TearDown() override {
    ClearMessages();
    g_parameterList.RemoveAll();
    DeleteValueStore();
  }

  // Passes the same figure as both value arguments of SetValue.
  static void Set(uint16_t pid, float value) { g_pJ1939Parser->SetValue(pid, 0, value, value); }

  // Appends to g_messageList and returns the stored message. The reference stays valid while the
  // list holds it, across a list splice too.
  static VMessage& Add(uint16_t pid, uint8_t relation, float trigger, const std::string& text) {
    auto message = std::make_unique<VMessage>();
    message->m_wPid = pid;
    message->m_byRelation = relation;
    message->m_fValue = trigger;
    message->m_strText = text;
    g_messageList.push_back(std::move(message));
    return *g_messageList.back();
  }
};

TEST_F(MessageTest, RelationsOnTheValue) {
  struct Case {
    uint8_t relation;
    float trigger;
    float value;
    bool holds;
  };
  // kEqual holds within less than 0.05 either way. kBitMatch needs every bit of the trigger set in
  // the value, and kBitZero needs every one clear; both compare the low 16 bits of each, so a mask
  // of 0 always holds. Relation codes 5 and 200 hold for no value.
  const Case cases[] = {
      {VMessage::kOver, 5, 5, false},
      {VMessage::kOver, 5, 5.01f, true},
      {VMessage::kUnder, 5, 0, true},  // no floor, unlike the alarms
      {VMessage::kUnder, 5, 5, false},
      {VMessage::kEqual, 10, 10, true},
      {VMessage::kEqual, 10, 10.04f, true},
      {VMessage::kEqual, 10, 9.96f, true},
      {VMessage::kEqual, 10, 10.05f, false},
      {VMessage::kEqual, 10, 9.9f, false},
      {VMessage::kBitMatch, 129, 129, true},
      {VMessage::kBitMatch, 129, 131, true},
      {VMessage::kBitMatch, 129, 255, true},
      {VMessage::kBitMatch, 129, 128, false},
      {VMessage::kBitMatch, 129, 1, false},
      {VMessage::kBitMatch, 129, 129.9f, true},  // the fraction goes
      {VMessage::kBitMatch, 129, 65665, true},   // low 16 bits: 129
      {VMessage::kBitMatch, 129, -127, true},    // 0xFF81
      {VMessage::kBitMatch, 0, 0, true},
      {VMessage::kBitMatch, 0, 1234, true},
      {VMessage::kBitZero, 0, 77, true},
      {VMessage::kBitZero, 6, 1, true},
      {VMessage::kBitZero, 6, 8, true},
      {VMessage::kBitZero, 6, 2, false},
      {VMessage::kBitZero, 6, 1e10f, true},   // 1e10 holds 0xE400 in its low bits
      {VMessage::kBitMatch, 65540, 4, true},  // the mask's low 16 bits too: 4
      {5, 0, 0, false},
      {200, 0, 1, false},
  };
  for (const Case& c : cases) {
    VMessage message;
    message.m_byRelation = c.relation;
    message.m_fValue = c.trigger;
    EXPECT_EQ(message.Holds(c.value), c.holds)
        << "relation " << int(c.relation) << " trigger " << c.trigger << " value " << c.value;
  }
}

TEST_F(MessageTest, LowBitsOfAnyFloat) {
  struct Case {
    float value;
    std::optional<uint16_t> bits;
  };
  // The fraction goes toward zero, then the whole number wraps into 16 bits. 1e10 is 152,587 ×
  // 65,536 + 58,368, which gives 0xE400, and -1e10 gives 65,536 − 58,368 = 0x1C00. Infinity and
  // NaN give no bits.
  const Case cases[] = {
      {129.9f, 129},
      {65665, 129},
      {-1, 65535},
      {-0.5f, 0},
      {1e10f, 0xE400},
      {-1e10f, 0x1C00},
      {65535.5f, 65535},
      {std::numeric_limits<float>::infinity(), std::nullopt},
      {std::numeric_limits<float>::quiet_NaN(), std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(VMessage::Low16Bits(c.value), c.bits) << c.value;
}

// A message that holds through many evaluations changes once; AnyMessageChanged answers once for
// all its callers, the counter moves for each change and stays for every reader.
TEST_F(MessageTest, ChangesAreReportedOnceAndCounted) {
  EXPECT_FALSE(AnyMessageChanged()) << "an empty list";
  Add(kStatus, VMessage::kBitMatch, 2, "Status");
  VMessage& fast = Add(kRpm, VMessage::kOver, 1800, "Fast");
  const uint64_t before = MessageChangeCount();

  Set(kStatus, 2);
  // Five evaluations while the status bit stays set make one change, since only a change of state
  // counts.
  for (int i = 0; i < 5; ++i) EvaluateMessages();
  EXPECT_EQ(MessageChangeCount(), before + 1);
  EXPECT_TRUE(AnyMessageChanged());
  EXPECT_FALSE(AnyMessageChanged()) << "the first to ask sees it, the next does not";
  // Answering also cleared the message's changed flag.
  EXPECT_FALSE(g_messageList.front()->m_bChanged);

  Set(kRpm, 1900);
  EvaluateMessages();
  EXPECT_TRUE(fast.m_bActive && fast.m_bChanged);
  Set(kRpm, 1500);
  EvaluateMessages();
  EXPECT_FALSE(fast.m_bActive);
  // Fast turning on and then off adds two more changes, so the counter reaches before + 3.
  EXPECT_EQ(MessageChangeCount(), before + 3);
  EXPECT_TRUE(AnyMessageChanged());

  // A PID the catalogue does not know is never true.
  fast.m_wPid = 600;
  Set(600, 5000);
  EvaluateMessages();
  EXPECT_FALSE(fast.m_bActive);
  EXPECT_EQ(fast.m_pParameter, nullptr);
}

TEST_F(MessageTest, APanelShowsTheActiveMessagesInListOrder) {
  // Even i go to kStatus and odd i to kRpm, so m1, m3 and m5 are on kRpm. m_bActive is set by hand
  // below, with no evaluation.
  for (int i = 0; i < 7; ++i) Add(i % 2 ? kRpm : kStatus, VMessage::kOver, 0, "m" + std::to_string(i));
  // Inactive ones between them are passed over.
  Add(kRpm, VMessage::kOver, 0, "inactive");
  // Moves the last message, the inactive one, to second place, between m0 and m1.
  g_messageList.splice(std::next(g_messageList.begin()), g_messageList, std::prev(g_messageList.end()));
  for (auto& message : g_messageList) message->m_bActive = message->m_strText != "inactive";

  const auto texts = [](const std::vector<const VMessage*>& shown) {
    std::vector<std::string> t;
    for (const VMessage* m : shown) t.push_back(m->m_strText);
    return t;
  };
  MessagePanelSettings settings;
  // Default settings show five lines; the inactive second message is skipped and not counted.
  EXPECT_EQ(texts(settings.ShownMessages(g_messageList)), (std::vector<std::string>{"m0", "m1", "m2", "m3", "m4"}));
  settings.m_byNumLines = 0;
  EXPECT_EQ(texts(settings.ShownMessages(g_messageList)), std::vector<std::string>{"m0"}) << "0 lines show one";
  settings.m_byNumLines = 99;
  settings.m_bPidLimited = true;
  settings.m_wPid = kRpm;
  // Limited to kRpm with room for 99 lines, only the active kRpm messages show, in list order.
  EXPECT_EQ(texts(settings.ShownMessages(g_messageList)), (std::vector<std::string>{"m1", "m3", "m5"}));
  for (auto& message : g_messageList) message->m_bActive = false;
  EXPECT_TRUE(settings.ShownMessages(g_messageList).empty());
}

}  // namespace

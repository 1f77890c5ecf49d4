// Whether the link delivers, as the main window shows it: the failures and the connection steps at
// once, a standing link that delivers no vehicle message for the no-traffic time (with the text
// that says whether the box still talks), a recorded drive, and no change reported while nothing
// changes. And the count of delivered messages the watch reads: what reaches a decoder counts,
// what the box says of itself or the bus filter refuses does not, and an open does not zero it.

#include "vehicle/link/LinkWatch.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "generators/BoxLines.h"
#include "tests/support/LinkGlobals.h"
#include "tests/support/TempWorkDir.h"
#include "vehicle/link/DemoDataSource.h"
#include "vehicle/link/J1708DataSource.h"

namespace {

constexpr unsigned kTick = 100;
constexpr int kTicksToNoTraffic = LinkWatch::kNoTrafficMs / kTick;

// A stretch of ticks with the link as it stands, and what the watch shows at its end.
struct Stretch {
  int ticks;
  int status;
  int messagesPerTick;  // vehicle messages each tick brings
  int bytesPerTick;     // bytes each tick brings (0 and a count that fell: a new open)
  bool replay;
  const char* shown;  // the text at the end of the stretch
};

TEST(LinkWatch, WhatTheWindowShowsOfTheLink) {
  const struct {
    const char* what;
    std::vector<Stretch> stretches;
  } cases[] = {
      {"a port that fails shows at once, and clears with the first messages",
       {{1, kLinkPortFailure, 0, 0, false, "PC Port Failure"},
        {20, kLinkPortFailure, 0, 0, false, "PC Port Failure"},
        {1, kLinkOk, 3, 60, false, ""}}},
      {"a link that delivers stays clear, whatever the box's status message said a moment",
       {{100, kLinkOk, 5, 200, false, ""},
        {1, kLinkEngineFailure, 5, 200, false, ""},
        {100, kLinkOk, 5, 200, false, ""}}},
      {"a port just opened has the no-traffic time to deliver",
       {{kTicksToNoTraffic - 1, kLinkStarting, 0, 0, false, ""},
        {1, kLinkStarting, 0, 0, false, "Failure Between QUB and PC"},
        {10, kLinkBoxFailure, 0, 0, false, "Failure Between QUB and PC"}}},
      {"the box talks but no vehicle message comes",
       {{10, kLinkOk, 5, 200, false, ""},
        {kTicksToNoTraffic - 1, kLinkOk, 0, 30, false, ""},
        {1, kLinkOk, 0, 30, false, "Failure Between Engine and QUB"},
        {1, kLinkOk, 2, 30, false, ""}}},
      {"the box says it hears no engine, and then nothing more comes",
       {{10, kLinkOk, 5, 200, false, ""},
        {kTicksToNoTraffic, kLinkEngineFailure, 0, 0, false, "Failure Between Engine and QUB"}}},
      {"everything stops, then the link's own rule agrees",
       {{10, kLinkOk, 5, 200, false, ""},
        {kTicksToNoTraffic, kLinkOk, 0, 0, false, "Failure Between QUB and PC"},
        {20, kLinkBoxFailure, 0, 0, false, "Failure Between QUB and PC"}}},
      {"reopened again and again after silence: the open is no data",
       {{kTicksToNoTraffic, kLinkBoxFailure, 0, 0, false, "Failure Between QUB and PC"},
        {3, kLinkStarting, 0, 0, false, "Failure Between QUB and PC"},
        {3, kLinkBoxFailure, 0, 0, false, "Failure Between QUB and PC"}}},
      {"a port plugged back in keeps its failure shown until data comes",
       {{1, kLinkPortFailure, 0, 0, false, "PC Port Failure"},
        {kTicksToNoTraffic - 1, kLinkStarting, 0, 0, false, "PC Port Failure"},
        {1, kLinkOk, 1, 27, false, ""}}},
      {"a port plugged back in that stays silent",
       {{1, kLinkPortFailure, 0, 0, false, "PC Port Failure"},
        {kTicksToNoTraffic - 1, kLinkStarting, 0, 0, false, "PC Port Failure"},
        {1, kLinkStarting, 0, 0, false, "Failure Between QUB and PC"}}},
      {"a Wi-Fi box: the connection's steps and failures at once, connected waits for data",
       {{1, kLinkFindingAddress, 0, 0, false, "Finding IP Address"},
        {1, kLinkAddressNotFound, 0, 0, false, "Failed to Find IP Address"},
        {1, kLinkConnecting, 0, 0, false, "Creating Connection"},
        {30, kLinkConnectFailed, 0, 0, false, "Failed to Create Connection"},
        {1, kLinkConnecting, 0, 0, false, "Creating Connection"},
        {kTicksToNoTraffic - 1, kLinkWifiConnected, 0, 0, false, "Creating Connection"},
        {1, kLinkWifiConnected, 2, 40, false, ""}}},
      {"a status without a text", {{1, 42, 0, 0, false, "Error"}}},
      {"a recorded drive delivers also once it has ended",
       {{10, kLinkOk, 5, 50, true, ""}, {3 * kTicksToNoTraffic, kLinkOk, 0, 0, true, ""}}},
      {"a recording that cannot be opened delivers nothing", {{1, kLinkPortFailure, 0, 0, true, "PC Port Failure"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LinkWatch watch;
    LinkWatch::Reading reading;
    std::string shown;
    for (const Stretch& stretch : c.stretches) {
      reading.status = stretch.status;
      reading.bReplay = stretch.replay;
      if (stretch.bytesPerTick == 0) reading.nBytes = 0;  // opened anew, or nothing since
      for (int tick = 0; tick < stretch.ticks; ++tick) {
        reading.nMessages += static_cast<uint32_t>(stretch.messagesPerTick);
        reading.nBytes += static_cast<uint32_t>(stretch.bytesPerTick);
        const bool changed = watch.Update(reading, kTick);
        // A change is reported exactly when the text changes.
        EXPECT_EQ(changed, watch.NoDataText() != shown) << "tick " << tick;
        shown = watch.NoDataText();
      }
      EXPECT_EQ(shown, stretch.shown);
    }
  }
}

// While the status stays a failure, a new cause is a change too; once the link stands and
// delivers, no cause is left.
TEST(LinkWatch, ACauseThatChangesUnderTheSameStatusIsAChange) {
  LinkWatch watch;
  LinkWatch::Reading reading;
  reading.status = kLinkPortFailure;
  reading.cause = {kCausePortMissing, 2};
  EXPECT_TRUE(watch.Update(reading, kTick));
  EXPECT_EQ(watch.NoDataStatus(), kLinkPortFailure);
  EXPECT_EQ(watch.NoDataCause().cause, kCausePortMissing);
  EXPECT_FALSE(watch.Update(reading, kTick));
  reading.cause = {kCausePortDenied, 13};
  EXPECT_TRUE(watch.Update(reading, kTick));
  EXPECT_EQ(watch.NoDataText(), "PC Port Failure");
  EXPECT_EQ(watch.NoDataCause().cause, kCausePortDenied);
  EXPECT_EQ(watch.NoDataCause().nErrno, 13);
  reading.status = kLinkOk;
  reading.cause = {};
  reading.nMessages = 1;
  EXPECT_TRUE(watch.Update(reading, kTick));
  EXPECT_EQ(watch.NoDataStatus(), -1);
  EXPECT_EQ(watch.NoDataCause().cause, kCauseNone);
}

// A long pause between two updates (a window that was held) counts as the time it took.
TEST(LinkWatch, ALongPauseCountsAsTheTimeItTook) {
  LinkWatch watch;
  LinkWatch::Reading reading;
  reading.status = kLinkOk;
  reading.nMessages = 5;
  EXPECT_FALSE(watch.Update(reading, kTick));
  EXPECT_TRUE(watch.Update(reading, 60000));
  EXPECT_EQ(watch.NoDataText(), "Failure Between QUB and PC");
}

TEST(LinkWatch, TheDeliveredCountCountsWhatReachesTheDecoders) {
  LinkGlobals globals;
  J1708DataSource source;  // makes the value store, the J1587 decoder and the tire table
  const auto delivered = [&] { return source.Snapshot().m_nMessagesDelivered; };
  const struct {
    const char* what;
    std::string line;
    int databus;  // the bus selection
    uint32_t counted;
  } cases[] = {
      {"a J1939 frame", BoxLines::EngineSpeedLine(1200).substr(0, BoxLines::EngineSpeedLine(1200).size() - 2), 0, 1},
      {"an engine's J1708 message", BoxLines::J1708Message({128, 190, 0x40, 0x1F}), 0, 1},
      {"a tire monitor's message", BoxLines::J1708Message(BoxLines::TireSlotBytes(166, 211, {100, 100})), 0, 1},
      {"a J1708 message with a bad checksum", BoxLines::J1708Raw({128, 190, 0x40, 0x1F, 0x00}), 0, 0},
      {"a J1939 frame the selection refuses", BoxLines::J1939Frame(0, 65262, {120, 0xFF}), 1, 0},
      {"a J1708 message the selection refuses", BoxLines::J1708Message({128, 84, 100}), 2, 0},
      {"the box's version", BoxLines::Version("QX201 2.1"), 0, 0},
      {"the box's J1939 statistics", BoxLines::J1939Statistics(10, 0, 0), 0, 0},
      {"the box's J1708 statistics", BoxLines::J1708Statistics(9, 1, 2, 3, 4), 0, 0},
      {"the box's status message", BoxLines::BoxStatus(10, 0, 0), 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    g_nCommDatabus = c.databus;
    const uint32_t before = delivered();
    source.ProcessLine(c.line);
    EXPECT_EQ(delivered() - before, c.counted);
  }
  // An open zeroes the link's counters, not this one.
  g_nCommDatabus = 0;
  const uint32_t before = delivered();
  ASSERT_GT(before, 0u);
  source.SetPortName("/dev/tyrna-test-no-such-port");
  source.Open();
  EXPECT_EQ(source.Snapshot().m_nBytesReceived, 0u);
  EXPECT_EQ(delivered(), before);
}

// The watch reads the data source as it stands: its status, its counts, and whether it replays.
TEST(LinkWatch, ItReadsTheDataSource) {
  LinkGlobals globals;
  TempWorkDir dir;
  {
    J1708DataSource source;
    source.ProcessLine(BoxLines::J1708Message({128, 190, 0x40, 0x1F}));
    const LinkWatch::Reading reading = LinkWatch::Read(source);
    EXPECT_EQ(reading.status, kLinkOk);
    EXPECT_EQ(reading.nMessages, 1u);
    EXPECT_FALSE(reading.bReplay);
  }
  DemoDataSource demo;
  WriteFileBytes("drive.txt", BoxLines::EngineSpeedLine(900));
  demo.SetPortName("drive.txt");
  demo.SetMode(kModeUsb);
  demo.Poll();
  const LinkWatch::Reading reading = LinkWatch::Read(demo);
  EXPECT_EQ(reading.status, kLinkOk);
  EXPECT_EQ(reading.nMessages, 1u);
  EXPECT_EQ(reading.nBytes, BoxLines::EngineSpeedLine(900).size());
  EXPECT_TRUE(reading.bReplay);
}

}  // namespace

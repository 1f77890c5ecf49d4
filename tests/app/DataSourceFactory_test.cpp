// Which data source a run gets: the recorded drive named after "demo=" (its name exactly as typed,
// even an empty one), else the live link on the configured port.

#include "app/DataSourceFactory.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>

#include "generators/BoxLines.h"
#include "tests/support/TempWorkDir.h"
#include "vehicle/VehicleGlobals.h"
#include "vehicle/j1939/J1939Parser.h"
#include "vehicle/link/DemoDataSource.h"
#include "vehicle/link/J1708DataSource.h"
#include "vehicle/link/RawLogRecorder.h"

namespace {

// Two files whose names differ only in case let the test prove the exact name is opened: parameter
// 190 must read 1500, not 700.
TEST(DataSourceFactory, ADemonstrationFileIsReplayedUnderTheNameAsTyped) {
  TempWorkDir dir;
  // Two files whose names differ only in case.
  MakeFolder("Drives");
  WriteFileBytes("Drives/Night.TXT", BoxLines::EngineSpeedLine(1500));
  WriteFileBytes("Drives/night.txt", BoxLines::EngineSpeedLine(700));

  // Set first, so the later check shows that creating a replay clears the raw log name.
  g_strRawLogFileName = "rawlog.tyr";
  // The first argument is the optional demonstration name; the second is the port for the live
  // link.
  std::unique_ptr<J1708DataSource> source = DataSourceFactory::Create("Drives/Night.TXT", "/dev/ttyUSB0");
  ASSERT_NE(dynamic_cast<DemoDataSource*>(source.get()), nullptr);
  EXPECT_EQ(source->GetPortName(), "Drives/Night.TXT");
  EXPECT_EQ(g_strRawLogFileName, "") << "a replay offers no raw log";

  source->SetMode(kModeUsb);
  ASSERT_TRUE(source->IsOpen());
  source->Poll();
  EXPECT_EQ(g_pJ1939Parser->GetValue(190), 1500.0f);
}

// An empty string still counts as a demonstration name. The replay fails to open with
// kLinkPortFailure rather than falling back to the live link.
TEST(DataSourceFactory, AnEmptyDemonstrationNameIsAReplayThatFailsNotTheBox) {
  TempWorkDir dir;
  std::unique_ptr<J1708DataSource> source = DataSourceFactory::Create(std::string(), "/dev/ttyUSB0");
  ASSERT_NE(dynamic_cast<DemoDataSource*>(source.get()), nullptr);
  EXPECT_EQ(source->GetPortName(), "");
  source->SetMode(kModeUsb);
  EXPECT_FALSE(source->IsOpen());
  EXPECT_EQ(source->GetLinkStatus(), kLinkPortFailure);
}

TEST(DataSourceFactory, WithoutADemonstrationFileTheLiveLinkGetsThePortSetting) {
  // Cleared first, so the later check shows that Create itself sets the name.
  g_strRawLogFileName.clear();
  // std::nullopt selects the live link on the given port; Create does not open it.
  std::unique_ptr<J1708DataSource> source = DataSourceFactory::Create(std::nullopt, "/dev/serial/by-id/usb-QUB");
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(dynamic_cast<DemoDataSource*>(source.get()), nullptr);
  EXPECT_EQ(source->GetPortName(), "/dev/serial/by-id/usb-QUB");
  EXPECT_EQ(g_strRawLogFileName, "rawlog.tyr");
  EXPECT_FALSE(source->IsOpen()) << "made, not yet opened";
}

}  // namespace

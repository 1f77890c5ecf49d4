// The settings, meters and screen files the program ships for its first start: they load without
// any message, say what a first start needs (a USB box, no engine file to fail on, no automatic
// logging, a screen in the Default palette), and are exactly what the program's own saves write,
// so the next save changes only what the user changed.

#include <gtest/gtest.h>

#include <string>

#include "app/LifetimeMeters.h"
#include "app/ScreenFile.h"
#include "app/VColorPalette.h"
#include "app/ShellGlobals.h"
#include "app/ShellSettings.h"
#include "tests/support/RecordingUserInterface.h"
#include "tests/support/TempWorkDir.h"
#include "tools/VDataLog.h"
#include "vehicle/VehicleGlobals.h"

namespace {

std::string Shipped(const std::string& name) {
  return ReadFileBytes(std::string(TYRNA_SOURCE_DIR) + "/resources/data/" + name);
}

TEST(ShippedFiles, FirstStartLoadsThemQuietlyAndSavesThemUnchanged) {
  TempWorkDir dir;
  RecordingUserInterface ui;
  const std::string settingsFile = Shipped(ShellSettings::kFileName);
  const std::string metersFile = Shipped(LifetimeMeters::kFileName);
  WriteFileBytes(ShellSettings::kFileName, settingsFile);
  WriteFileBytes(LifetimeMeters::kFileName, metersFile);

  ShellSettings settings;
  VDataLog log;
  g_dTotalMiles = 5.0;
  EXPECT_EQ(LifetimeMeters::LoadOdometer(), 0);
  EXPECT_EQ(settings.LoadSettings(log), ShellSettings::Source::MainFile);
  EXPECT_TRUE(ui.Messages().empty());

  EXPECT_EQ(g_dTotalMiles, 0.0);
  EXPECT_EQ(settings.m_byQubType, 1);
  EXPECT_EQ(settings.m_strPort, "/dev/ttyUSB0");
  EXPECT_TRUE(settings.m_strEngineName.empty());
  EXPECT_FALSE(settings.m_bAutoDataLog);
  EXPECT_TRUE(settings.m_bPlacementRead);
  EXPECT_EQ(settings.m_placement.showCmd, WindowPlacement::kShowMaximized);
  EXPECT_EQ(g_byEngineModel, 'C');

  ASSERT_TRUE(settings.SaveSettings(log));
  ASSERT_TRUE(LifetimeMeters::SaveOdometer());
  EXPECT_EQ(ReadFileBytes(ShellSettings::kFileName), settingsFile);
  EXPECT_EQ(ReadFileBytes(LifetimeMeters::kFileName), metersFile);

  g_byEngineModel = 0;
  g_byOdometerPid = 245;
  g_bGaugeLock = false;
}

TEST(ShippedFiles, TheFirstScreenLoadsQuietlyAndSavesUnchanged) {
  TempWorkDir dir;
  RecordingUserInterface ui;
  const std::string screenFile = Shipped(ShellSettings::kDefaultScreenFile);
  WriteFileBytes(ShellSettings::kDefaultScreenFile, screenFile);

  DeletePalette();
  ScreenFile screen;
  int panels = 0;
  EXPECT_EQ(screen.Load(ShellSettings::kDefaultScreenFile, [&](char, int, const auto&) { ++panels; }),
            ScreenFile::LoadResult::Loaded);
  EXPECT_TRUE(ui.Messages().empty());
  ASSERT_NE(g_pPalette, nullptr);
  EXPECT_EQ(g_pPalette->m_crMainBack, VColorPalette::kPresetSchemes[0].crMainBack);
  EXPECT_EQ(screen.FlaggedPaletteChoice(), 0);

  ASSERT_TRUE(screen.Save(ShellSettings::kDefaultScreenFile, g_pPalette->m_nShaderPos, nullptr));
  EXPECT_EQ(ReadFileBytes(ShellSettings::kDefaultScreenFile), screenFile);
  EXPECT_EQ(panels, 0);
  DeletePalette();
}

}  // namespace

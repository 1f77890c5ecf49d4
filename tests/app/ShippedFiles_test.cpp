// The settings, meters and screen files the program ships for its first start: they load without
// any message, say what a first start needs (a USB box, an engine file that is shipped, no automatic
// logging, a screen in the Default palette whose gauges show parameters of the shipped catalogue),
// and are exactly what the program's own saves write, so the next save changes only what the user
// changed.

#include <gtest/gtest.h>
#include <string>
#include <tinyxml2.h>
#include <utility>
#include <vector>

#include "app/LifetimeMeters.h"
#include "app/ScreenFile.h"
#include "app/ShellGlobals.h"
#include "app/ShellSettings.h"
#include "app/VColorPalette.h"
#include "gauges/PanelXml.h"
#include "gauges/SimpleGaugeSettings.h"
#include "tests/support/RecordingUserInterface.h"
#include "tests/support/TempWorkDir.h"
#include "tools/VDataLog.h"
#include "vehicle/VehicleGlobals.h"
#include "vehicle/catalog/VParameterList.h"

namespace {

std::string Shipped(const std::string& name) { return ReadFileBytes(ShippedDataPath(name)); }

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
  // The engine is one the program ships beside it, and a whole curve.
  EXPECT_EQ(ReadFileBytes(std::string(TYRNA_SOURCE_DIR) + "/resources/engines/" + settings.m_strEngineName).size(),
            size_t{72});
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
  CopyShippedData({kParamFileName});
  g_parameterList.RemoveAll();
  ASSERT_EQ(VParameter().LoadParameters(), kParamLoadOk);

  // Each panel as a simple gauge reads it.
  DeletePalette();
  ScreenFile screen;
  std::vector<std::pair<PanelXml::Common, SimpleGaugeSettings>> gauges;
  int others = 0;
  EXPECT_EQ(screen.Load(ShellSettings::kDefaultScreenFile,
                        [&](char cType, const tinyxml2::XMLElement* panel) {
                          if (cType != SimpleGaugeSettings::kType) {
                            ++others;
                            return;
                          }
                          PanelXml::Common common;
                          common.cType = cType;
                          PanelXml::ReadCommon(panel, common);
                          SimpleGaugeSettings settings = SimpleGaugeSettings::BeforeReading();
                          SimpleGaugeSettings::Read(panel, settings);
                          gauges.emplace_back(common, settings);
                        }),
            ScreenFile::LoadResult::Loaded);
  EXPECT_TRUE(ui.Messages().empty());
  ASSERT_NE(g_pPalette, nullptr);
  EXPECT_EQ(g_pPalette->m_crMainBack, VColorPalette::kPresetSchemes[0].crMainBack);
  EXPECT_EQ(screen.FlaggedPaletteChoice(), 0);
  EXPECT_EQ(others, 0);
  ASSERT_EQ(gauges.size(), size_t{10});
  for (const auto& [common, settings] : gauges) {
    EXPECT_NE(FindParameter(settings.m_wPid), nullptr) << settings.m_wPid;
    // Inside the view of a 1280 x 800 window under its menu bar.
    EXPECT_GE(common.rect.left, 0);
    EXPECT_GE(common.rect.top, 0);
    EXPECT_LE(common.rect.right, 1280);
    EXPECT_LE(common.rect.bottom, 760);
    EXPECT_EQ(common.crBack, g_pPalette->m_crGaugeBack);
  }

  // Saved again as the view saves its panels: the same bytes.
  ASSERT_TRUE(screen.Save(ShellSettings::kDefaultScreenFile, g_pPalette->m_nShaderPos,
                          [&](tinyxml2::XMLDocument& doc, tinyxml2::XMLElement* screenElements) {
                            int nNumber = 0;
                            for (const auto& [common, settings] : gauges) {
                              tinyxml2::XMLElement* panel =
                                  ScreenFile::AppendPanelElement(doc, screenElements, ++nNumber);
                              PanelXml::WriteCommon(doc, panel, common);
                              SimpleGaugeSettings::Write(doc, panel, settings);
                            }
                            return nNumber;
                          }));
  EXPECT_EQ(ReadFileBytes(ShellSettings::kDefaultScreenFile), screenFile);
  DeletePalette();
  g_parameterList.RemoveAll();
}

}  // namespace

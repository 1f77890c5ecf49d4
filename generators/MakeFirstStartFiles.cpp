// Writes the settings, meters and screen files the program ships for its first start, with the
// program's own saves, into the working folder (Settings.xml, Odometer.xml, default.scr.xml and
// their copies under backup/; the copies are not shipped). A first start then needs no fall-back
// and shows no message: a USB box on the first USB serial port, both buses, the window maximised,
// the default engine of the "Additional Engines" folder (resources/engines/), no automatic
// logging, the meters at 0, and a screen in the Default palette (amber and orange on dark grey,
// on black) laid out for a window of 1280 x 800: road speed and engine speed large across the
// top, then rows of three with the engine's temperatures and oil pressure, and boost, fuel rate
// and fuel economy, then the transmission's temperature and the battery; each gauge centred,
// with its warning lamp. The space below is left for further panels.

#include <cstdio>
#include <tinyxml2.h>

#include "app/LifetimeMeters.h"
#include "app/ScreenFile.h"
#include "app/ShellGlobals.h"
#include "app/ShellSettings.h"
#include "app/VColorPalette.h"
#include "gauges/PanelXml.h"
#include "gauges/SimpleGaugeSettings.h"
#include "tools/VDataLog.h"
#include "vehicle/VehicleGlobals.h"

namespace {

// The engine file of resources/engines/ that a first start loads (MakeEngineFiles.cpp writes it).
constexpr const char* kShippedEngine = "Heavy Diesel 13L 450hp.eng";

struct Gauge {
  uint16_t wPid;
  PanelRect rect;
};

// Columns of two and of three on the 8-pixel grid, 8 pixels apart, with a margin of 8.
constexpr int kLeftOfTwo[] = {8, 644};
constexpr int kWidthOfTwo = 628;
constexpr int kLeftOfThree[] = {8, 432, 856};
constexpr int kWidthOfThree = 416;
constexpr int kBigTop = 8;
constexpr int kBigHeight = 224;
constexpr int kSmallHeight = 120;
constexpr int kRowGap = 8;

constexpr PanelRect InTwo(int column, int top, int height) {
  return {kLeftOfTwo[column], top, kLeftOfTwo[column] + kWidthOfTwo, top + height};
}
constexpr PanelRect InThree(int column, int row) {
  const int top = kBigTop + kBigHeight + kRowGap + row * (kSmallHeight + kRowGap);
  return {kLeftOfThree[column], top, kLeftOfThree[column] + kWidthOfThree, top + kSmallHeight};
}
constexpr int kBottomRowTop = kBigTop + kBigHeight + kRowGap + 2 * (kSmallHeight + kRowGap);

const Gauge kGauges[] = {
    {84, InTwo(0, kBigTop, kBigHeight)},           // road speed
    {190, InTwo(1, kBigTop, kBigHeight)},          // engine speed
    {110, InThree(0, 0)},                          // coolant temperature
    {100, InThree(1, 0)},                          // oil pressure
    {175, InThree(2, 0)},                          // oil temperature
    {102, InThree(0, 1)},                          // boost
    {183, InThree(1, 1)},                          // fuel rate
    {184, InThree(2, 1)},                          // instant fuel economy
    {177, InTwo(0, kBottomRowTop, kSmallHeight)},  // transmission oil temperature
    {168, InTwo(1, kBottomRowTop, kSmallHeight)},  // battery voltage
};

// The gauges as the view saves them, front to back: each a Panel element numbered from 1 with the
// shared part (the background the Default palette paints, the base and own colours a new panel
// has) and the gauge's settings: lamp, name, value, unit and bar, centred, in English units.
int WriteGauges(tinyxml2::XMLDocument& doc, tinyxml2::XMLElement* screenElements) {
  int nNumber = 0;
  for (const Gauge& gauge : kGauges) {
    tinyxml2::XMLElement* panel = ScreenFile::AppendPanelElement(doc, screenElements, ++nNumber);
    PanelXml::Common common;
    common.cType = SimpleGaugeSettings::kType;
    common.rect = gauge.rect;
    common.crBack = VColorPalette::kPresetSchemes[0].crGaugeBack;
    PanelXml::WriteCommon(doc, panel, common);
    SimpleGaugeSettings settings;
    settings.m_wPid = gauge.wPid;
    settings.m_bShowSpot = true;
    settings.m_nFormat = 1;
    SimpleGaugeSettings::Write(doc, panel, settings);
  }
  return nNumber;
}

}  // namespace

int main() {
  ShellSettings settings;
  VDataLog log;
  settings.SetDefaults(log);
  settings.m_strPort = "/dev/ttyUSB0";
  settings.m_byQubType = 1;
  settings.m_strEngineName = kShippedEngine;
  settings.m_placement.showCmd = WindowPlacement::kShowMaximized;
  settings.m_placement.rcNormalPosition = {80, 60, 1104, 660};
  g_bGaugeLock = false;
  const bool settingsSaved = settings.SaveSettings(log);

  g_dTotalMiles = g_dTotalHours = g_dTotalFuel = 0.0;
  const bool metersSaved = LifetimeMeters::SaveOdometer();

  // The palette chosen by its flag, the shader where a new palette starts.
  ScreenFile screen;
  screen.m_bUseDefPal = true;
  const bool screenSaved = screen.Save(ShellSettings::kDefaultScreenFile, 4, WriteGauges);
  std::printf("wrote %s: %s, %s: %s, %s: %s\n", ShellSettings::kFileName, settingsSaved ? "ok" : "FAILED",
              LifetimeMeters::kFileName, metersSaved ? "ok" : "FAILED", ShellSettings::kDefaultScreenFile,
              screenSaved ? "ok" : "FAILED");
  return settingsSaved && metersSaved && screenSaved ? 0 : 1;
}

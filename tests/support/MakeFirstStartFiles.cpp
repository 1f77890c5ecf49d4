// Writes the settings, meters and screen files the program ships for its first start, with the
// program's own saves, into the working folder (Settings.xml, Odometer.xml, default.scr.xml and
// their copies under backup/; the copies are not shipped). A first start then needs no fall-back
// and shows no message: a USB box on the first USB serial port, both buses, the window maximised,
// no engine file yet, no automatic logging, the meters at 0, and a screen in the Default palette.

#include <cstdio>

#include "app/LifetimeMeters.h"
#include "app/ScreenFile.h"
#include "app/ShellGlobals.h"
#include "app/ShellSettings.h"
#include "tools/VDataLog.h"
#include "vehicle/VehicleGlobals.h"

int main() {
  ShellSettings settings;
  VDataLog log;
  settings.SetDefaults(log);
  settings.m_strPort = "/dev/ttyUSB0";
  settings.m_byQubType = 1;
  settings.m_strEngineName.clear();
  settings.m_placement.showCmd = WindowPlacement::kShowMaximized;
  settings.m_placement.rcNormalPosition = {80, 60, 1104, 660};
  g_bGaugeLock = false;
  const bool settingsSaved = settings.SaveSettings(log);

  g_dTotalMiles = g_dTotalHours = g_dTotalFuel = 0.0;
  const bool metersSaved = LifetimeMeters::SaveOdometer();

  // No panels yet; the palette chosen by its flag, the shader where a new palette starts.
  ScreenFile screen;
  screen.m_bUseDefPal = true;
  const bool screenSaved = screen.Save(ShellSettings::kDefaultScreenFile, 4, nullptr);
  std::printf("wrote %s: %s, %s: %s, %s: %s\n", ShellSettings::kFileName, settingsSaved ? "ok" : "FAILED",
              LifetimeMeters::kFileName, metersSaved ? "ok" : "FAILED", ShellSettings::kDefaultScreenFile,
              screenSaved ? "ok" : "FAILED");
  return settingsSaved && metersSaved && screenSaved ? 0 : 1;
}

/*
 * Seeds the working folder from shipped files, loads the settings, overwrites the link fields and
 * saves.
 */
#include "tests/support/WifiSettings.h"

#include "app/ShellSettings.h"
#include "tests/support/TempWorkDir.h"
#include "tools/VDataLog.h"

bool WriteWifiSettings(uint16_t port, const std::function<void(ShellSettings&)>& change) {
  CopyShippedData({"ParamData.xml", "Settings.xml"});
  CopyShippedScreen();
  ShellSettings settings;
  VDataLog log;
  // Only settings loaded from the main file go on; any other source returns false with nothing
  // saved.
  if (settings.LoadSettings(log) != ShellSettings::Source::MainFile) return false;
  settings.m_byQubType = 2;
  settings.m_strIpAddress = "127.0.0.1";
  settings.m_nIpPort = port;
  if (change) change(settings);
  return settings.SaveSettings(log);
}

// The settings reader over arbitrary file contents (the file, or its copy when the first input
// byte is odd). What it reads is saved, read again and saved again: both saves must be the same.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "app/ShellSettings.h"
#include "tests/fuzz/FuzzScratch.h"
#include "tools/VDataLog.h"

namespace {
std::string SaveAndRead(const ShellSettings& settings, const VDataLog& log) {
  settings.SaveSettings(log);
  return fuzz::ReadFile("Settings.xml");
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!fuzz::EnterScratchFolder() || size == 0) return 0;
  fuzz::RemoveKeptFiles();
  std::remove("Settings.xml");
  std::remove("backup/Settings.xml");
  fuzz::WriteInput((data[0] & 1) ? "backup/Settings.xml" : "Settings.xml", data + 1, size - 1);

  ShellSettings settings;
  VDataLog log;
  settings.LoadSettings(log);
  const std::string first = SaveAndRead(settings, log);

  std::remove("backup/Settings.xml");
  ShellSettings again;
  VDataLog againLog;
  if (again.LoadSettings(againLog) != ShellSettings::Source::MainFile) __builtin_trap();
  if (SaveAndRead(again, againLog) != first) __builtin_trap();
  return 0;
}

#pragma once
// What the trip panels' Qt tests (odometer, tank minder) set and look at: the lifetime meters the
// panels read, and the files in the working folder, where the panels write theirs.

#include <filesystem>
#include <set>
#include <string>

#include "app/ShellGlobals.h"
#include "gauges/MeterReading.h"

namespace trippanels {

// The lifetime meters as the program keeps them, with whether each had a reading.
inline void SetMeters(const MeterReading& m) {
  g_dTotalMiles = m.dMiles;
  g_dTotalHours = m.dHours;
  g_dTotalFuel = m.dGallons;
  g_bTotalMilesRead = m.bMilesRead;
  g_bTotalHoursRead = m.bHoursRead;
  g_bTotalFuelRead = m.bGallonsRead;
}

// The names of the files in the working folder.
inline std::set<std::string> FilesHere() {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(".")) names.insert(entry.path().filename().string());
  return names;
}

}  // namespace trippanels

// The meters reader over arbitrary file contents (the file, or its copy when the first input
// byte is odd). The meters are always numbers, and what is saved reads back exactly.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "app/LifetimeMeters.h"
#include "app/ShellGlobals.h"
#include "tests/fuzz/FuzzScratch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!fuzz::EnterScratchFolder() || size == 0) return 0;
  fuzz::RemoveKeptFiles();
  std::remove("Odometer.xml");
  std::remove("backup/Odometer.xml");
  fuzz::WriteInput((data[0] & 1) ? "backup/Odometer.xml" : "Odometer.xml", data + 1, size - 1);

  LifetimeMeters::LoadOdometer();
  const double miles = g_dTotalMiles, hours = g_dTotalHours, fuel = g_dTotalFuel;
  if (!std::isfinite(miles) || !std::isfinite(hours) || !std::isfinite(fuel)) __builtin_trap();
  LifetimeMeters::SaveOdometer();
  if (LifetimeMeters::LoadOdometer() != 0) __builtin_trap();
  if (g_dTotalMiles != miles || g_dTotalHours != hours || g_dTotalFuel != fuel) __builtin_trap();
  return 0;
}

#pragma once
// The value store for panel tests, its clock standing still: what a test stores stays a value
// however long the test runs (a value not received for the stale time has none).

#include <cstdint>

#include "vehicle/VehicleGlobals.h"
#include "vehicle/j1939/J1939Parser.h"

inline J1939Parser& EnsureStillValueStore() {
  J1939Parser& store = EnsureValueStore();
  store.SetClock([] { return int64_t{0}; });
  return store;
}

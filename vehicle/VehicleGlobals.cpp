/*
 * Defines the shared atomics with their start values, and the functions that create, find and
 * delete the value store, the J1587 decoder and the tire table. Each object is created only while
 * its pointer is null, and each deletion resets its pointer, so a later create builds it again.
 */
#include "vehicle/VehicleGlobals.h"

#include "vehicle/j1587/J1587Decoder.h"
#include "vehicle/j1939/J1939Parser.h"
#include "vehicle/tires/TTireTable.h"

J1939Parser* g_pJ1939Parser = nullptr;
std::atomic<uint8_t> g_byCruiseState{0};
std::atomic<uint8_t> g_byPid85Text{kCruiseNoData};
std::atomic<char> g_chSelectedGear{'?'};
std::atomic<char> g_chAttainedGear{'?'};
std::atomic<uint8_t> g_bFaultActive{0};
std::atomic<uint8_t> g_byEngineModel{0};
std::atomic<uint8_t> g_byOdometerPid{245};
std::atomic<uint8_t> cfg_databus{0xFF};

J1939Parser& EnsureValueStore() {
  if (!g_pJ1939Parser) g_pJ1939Parser = new J1939Parser;
  return *g_pJ1939Parser;
}

void DeleteValueStore() {
  delete g_pJ1939Parser;
  g_pJ1939Parser = nullptr;
}

// The fault store lives inside the value store, so this pointer is good only until
// DeleteValueStore.
FaultStore* GetFaultStore() { return g_pJ1939Parser ? &g_pJ1939Parser->Faults() : nullptr; }

const char* GetPid85Text() {
  static const char* const kTexts[] = {"No Data", "Off", "On", "Set"};
  const uint8_t i = g_byPid85Text.load(std::memory_order_relaxed);
  // Any index outside 0 to 3 shows as "No Data" instead of reading past the table.
  return i < 4 ? kTexts[i] : kTexts[0];
}

void CreateVehicleObjects() {
  EnsureValueStore();
  if (!g_pJ1587Decoder) g_pJ1587Decoder = new J1587Decoder;
  if (!g_pTireTable) g_pTireTable = new TTireTable;
}

void DeleteVehicleObjects() {
  DeleteValueStore();
  delete g_pJ1587Decoder;
  g_pJ1587Decoder = nullptr;
  delete g_pTireTable;
  g_pTireTable = nullptr;
}

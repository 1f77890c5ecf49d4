#pragma once
// State that lives beside the value store and is shared between the reader thread (which writes
// it while decoding) and the user-interface thread (which shows it). Every item is an atomic
// read and written whole; texts are published as an index into constant texts.

#include <atomic>
#include <cstdint>

class FaultStore;
class J1939Parser;

// The value store. Created once and never deleted while the program runs: a change of the bus
// selection resets it in place.
extern J1939Parser* g_pJ1939Parser;
// Creates the value store when there is none; returns it.
J1939Parser& EnsureValueStore();
// Deletes the value store (program end, tests).
void DeleteValueStore();
// The recent faults of both buses and their history lines (FaultStore): the value store's, which
// lives and resets with it; nullptr while there is no value store. Who captures a fault (the J1587
// decoder; the J1939 decoder's DM1 records into its own) and the diagnostics windows reach it here.
FaultStore* GetFaultStore();
// Creates the value store, the J1587 decoder and the tire table where they are missing; the data
// source's destructor deletes all three.
void CreateVehicleObjects();
void DeleteVehicleObjects();

// Parameter 85: bit 1 set while cruise control is active, bit 0 while its switch is on.
extern std::atomic<uint8_t> g_byCruiseState;

// The cruise text, as an index into "No Data", "Off", "On", "Set".
enum : uint8_t { kCruiseNoData = 0, kCruiseOff = 1, kCruiseOn = 2, kCruiseSet = 3 };
extern std::atomic<uint8_t> g_byPid85Text;
const char* GetPid85Text();

// The selected range and the attained gear, '?' until the transmission reports them.
extern std::atomic<char> g_chSelectedGear;
extern std::atomic<char> g_chAttainedGear;

// 1 while the bus reports an active fault.
extern std::atomic<uint8_t> g_bFaultActive;

// The engine model letter of Settings.xml; kept and saved, used by nothing else.
extern std::atomic<uint8_t> g_byEngineModel;

// The parameter that feeds the distance meter and the economy windows: 245 or 244.
extern std::atomic<uint8_t> g_byOdometerPid;

// The bus heard last: 1 after a J1708 message, 0 after a J1939 frame, 0xFF before either.
extern std::atomic<uint8_t> cfg_databus;

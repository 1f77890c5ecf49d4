#pragma once
// The vehicle's lifetime meters (g_dTotalMiles, g_dTotalHours, g_dTotalFuel) and Odometer.xml,
// which keeps them between runs with a copy under backup/. The main view loads them once at
// start-up and updates them from the value store on every tick, handing the file to its saver
// thread; everything here runs on the user-interface thread.

#include <string>

class BackgroundSaver;
class J1939Parser;
class ReplayMeters;

class LifetimeMeters {
public:
  static constexpr const char* kFileName = "Odometer.xml";

  // Sets the meters to 0 and reads Odometer.xml. A file that does not load, or that lacks a
  // meter or holds one that is not a number, is replaced by its copy under backup/ (the user is
  // told). Returns 0 when a file gave all three meters, -1 otherwise; the meters then hold what
  // the newest readable file gave before the first missing one, the rest 0 and not read
  // (g_bTotalMilesRead and the others) until the bus gives them.
  static int LoadOdometer();

  // Takes engine hours (247), the distance of the odometer parameter (245 when g_byOdometerPid
  // is 245, otherwise 244) and fuel used (250) from store into the meters, each only while its
  // parameter has data; when any had data, hands the file of the three meters to saver, which
  // writes it and its copy unless they already hold it. No store: nothing happens. True when the
  // file was handed over. With replay (a recorded drive plays) each reading goes through it, so
  // the meters drive on from where they stand instead of taking the recording's readings.
  static bool UpdateOdometer(const J1939Parser* store, BackgroundSaver& saver, ReplayMeters* replay = nullptr);

  // Writes the three meters to Odometer.xml and then to its copy under backup/, each atomically,
  // on the calling thread. True when both were written.
  static bool SaveOdometer();

  // The whole Odometer.xml for the meters as they stand.
  static std::string OdometerFile();

  // The parameter that feeds the distance meter for the current g_byOdometerPid.
  static unsigned OdometerParameter();
};

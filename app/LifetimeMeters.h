#pragma once
// The vehicle's lifetime meters (g_dTotalMiles, g_dTotalHours, g_dTotalFuel) and Odometer.xml,
// which keeps them between runs with a copy under backup/. The main view loads them once at
// start-up and updates them from the value store on every tick, handing the file to its saver
// thread at most once a second (SaveRhythm); everything here runs on the user-interface thread.

#include <string>

#include "platform/SaveRhythm.h"

class BackgroundSaver;
class J1939Parser;
class ReplayMeters;

class LifetimeMeters {
public:
  static constexpr const char* kFileName = "Odometer.xml";

  // Sets the meters to 0 and reads Odometer.xml. A file that does not load, or that lacks a
  // meter or holds one that is not a number, is replaced by its copy under backup/ (the user is
  // told); the file is kept aside as damaged (or left as it is when it cannot be read) and a copy
  // that gave the meters is written back in its place (FileWithCopy). Returns 0 when a file gave
  // all three meters, -1 otherwise; the meters then hold what the newest readable file gave
  // before the first missing one, the rest 0 and not read (g_bTotalMilesRead and the others)
  // until the bus gives them. A meter the file marks as never read (OdometerFile) keeps its
  // figure but is not read either. A folder with neither the file nor its copy has no meters yet:
  // all three stay 0 and unread, nothing is said, and the result is 0.
  static int LoadOdometer();

  // Takes engine hours (247), the distance of the odometer parameter (245 when g_byOdometerPid
  // is 245, otherwise 244) and fuel used (250) from store into the meters, each only while its
  // parameter has data. True when any had data; no store: nothing happens. With replay (a
  // recorded drive plays) each meter follows the totals that each bus gave (J1939Parser::
  // LastTotal; the stored value where neither bus gave one) through it, so the meters drive on
  // from where they stand by what was driven instead of taking the recording's readings.
  static bool TakeMeters(const J1939Parser* store, ReplayMeters* replay = nullptr);

  // The tick at now: takes the meters (TakeMeters) and, when any had data, hands the file of the
  // three meters to saver as rhythm allows: at once after a quiet second, else once the second
  // since the last hand-over is over (on a later tick, with the meters as they are then). The
  // saver writes the file and its copy unless they already hold it. True when the file was
  // handed over.
  static bool UpdateOdometer(const J1939Parser* store, BackgroundSaver& saver, SaveRhythm& rhythm,
                             SaveRhythm::Clock::time_point now, ReplayMeters* replay = nullptr);

  // A stop: hands the meters that rhythm holds back to saver at once. True when any were held.
  static bool HandOverHeldBack(BackgroundSaver& saver, SaveRhythm& rhythm);

  // Writes the three meters to Odometer.xml and then to its copy under backup/, each atomically,
  // on the calling thread. True when both were written.
  static bool SaveOdometer();

  // The whole Odometer.xml for the meters as they stand; each meter the bus has not given yet
  // (g_bTotalMilesRead and the others) is marked so after the three (a file of three readings
  // carries no mark).
  static std::string OdometerFile();

  // The parameter that feeds the distance meter for the current g_byOdometerPid.
  static unsigned OdometerParameter();
};

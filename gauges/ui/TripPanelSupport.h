#pragma once
// What the trip odometer and the tank minder share besides their painting: the meters as they
// stand, the local time their new trip file names are made of, whether a name is taken on disk,
// and how a trip file's failure is told.
//
// User-interface thread only.

#include <ctime>
#include <string>

#include "gauges/MeterReading.h"
#include "gauges/TripFile.h"
#include "platform/SaveError.h"

class TripPanelSupport {
public:
  // The shell's lifetime meters now.
  static MeterReading CurrentMeters();
  // The local time now.
  static std::tm LocalNow();
  // Whether anything stands under the name: a file, a folder, a link (a broken one too).
  static bool AnythingNamed(const std::string& path);
  // Whether a trip file that did not load may take a new start: nothing stands under its name any
  // more (it was never there, or it went aside as damaged) and the name is a trip file's. A file
  // kept in place from saves, or anything else there, is left alone.
  static bool FreeForNewStart(const std::string& path);
  // An error box, shown after the handler that raised it has returned (a screen being loaded, a
  // timer, a double click), so no timer or paint waits behind it.
  static void ReportError(const std::string& text, const char* caption);
  // Saves start, with the starts of it that wait for a first reading, as the trip file path and
  // tells, as ReportError does, a save that did not succeed (naming the file and the reason) and a
  // damaged file the save kept aside first. True when saved.
  template <class Start>
  static bool SaveTripFile(const std::string& path, const Start& start, const UnreadMeters& waits) {
    SaveError error;
    std::string kept;
    const TripFile::SaveResult result = TripFile::Save(path, start, &error, &kept, waits);
    ReportSave(path, result, error, kept);
    return result == TripFile::SaveResult::Saved;
  }

private:
  static void ReportSave(const std::string& path, TripFile::SaveResult result, const SaveError& error,
                         const std::string& kept);
};

#pragma once
// The trip files that keep the start points of the trip odometers and the tank minders between
// runs, and the names of new ones. Both are small XML files without a copy under backup/:
//
// - an odometer's: Root, Version "V4.0" and Odo-Trip-Data with Start-Fuel, Start-Hours,
//   Start-Miles, Start-Liters and Start-Km;
// - a tank minder's: the comment "DO NOT MODIFY THE CONENTS OF THIS FILE UNLESS YOU KNOW WHAT YOU
//   ARE DOING!!!" ahead of Root, Version "V4.0" and Trip-Data with Start-Fuel, Start-Miles,
//   Start-Liters, Start-Km and Fill-Fuel (the fuel meter at the fill; a file written before it
//   was kept reads it as Start-Fuel, which it then equalled unless a level had been entered);
//
// each value a double written with "%.17g", so it reads back to the same bits. A start taken while
// a meter had never been read waits for that meter's first reading (UnreadMeters); the file says
// so with a flag of 1 after the values, for each start that waits: Waits-Miles (Start-Miles and
// Start-Km), Waits-Hours (Start-Hours, an odometer's), Waits-Fuel (Start-Fuel and Start-Liters)
// and Waits-Fill (Fill-Fuel, a tank's). A file without them (every file whose starts were taken
// from read meters, and every file written before they were kept) waits for nothing: its starts
// are the user's. After the flags an odometer's file keeps the starts of its averages that are not
// the trip's (OdometerStart): Economy-Start-Miles, Economy-Start-Fuel, Speed-Start-Miles and
// Speed-Start-Hours, each a reading in English units; one that is missing (every file of a trip
// whose meters were read together) is the trip's. Relative names lie in the working folder.
//
// A trip file's name comes from a screen file or a chooser, so a save writes only where it can do
// no harm: over a file of the panel's own kind, or where nothing of that name is and the name ends
// in ".trp.xml". A file there that is not XML at all is moved aside as "<name>.bad" (or the next
// free name) first (when the name ends in ".trp.xml"); anything else (the other kind of trip
// file, another XML file, something that is not a regular file or cannot be read) is refused and
// left as it is. Saves are atomic.

#include <ctime>
#include <functional>
#include <string>

#include "gauges/UnreadMeters.h"
#include "platform/SaveError.h"

struct OdometerStart;
struct TankStart;

class TripFile {
public:
  enum class Kind { Odometer, Tank };

  // What a trip file name holds now.
  enum class Content {
    OwnKind,    // XML whose root holds the section of the panel's kind (complete or not)
    Missing,    // nothing of that name
    NotXml,     // a regular file that does not parse as XML
    OtherData,  // anything else: another kind of XML file, a folder, a device, a file that cannot
                // be read or is larger than any trip file (WholeFile's bound)
  };
  static Content Probe(const std::string& path, Kind kind);

  // Reads the start values, and into pWaits (when given) the starts that wait for a first reading.
  // True only when the file is of the kind and holds every value as a finite number (start and
  // *pWaits stay as they were otherwise); a tank's Fill-Fuel alone may be missing. A
  // file that is there and fails is dealt with at once (FileLoad): when its name ends in ".trp.xml"
  // and it is not XML, or of this kind but incomplete, it is moved aside as "<name>.bad" (or the
  // next free name); one that cannot be read stays as it is and no save writes over it; any other
  // file is left alone. problem (when given) then receives the lines the user's message adds for
  // it, naming the file kept; it is empty when the load succeeded, nothing was there, or the file
  // was left alone.
  static bool Load(const std::string& path, OdometerStart& start, std::string* problem = nullptr,
                   UnreadMeters* pWaits = nullptr);
  static bool Load(const std::string& path, TankStart& start, std::string* problem = nullptr,
                   UnreadMeters* pWaits = nullptr);

  enum class SaveResult {
    Saved,
    Refused,  // the name holds something that is not this kind of trip file, or lacks ".trp.xml"
    Failed,   // the file could not be written
  };
  // Saves the start values and which of them wait for a first reading. pError, when given, says
  // why a save Failed; pKept, when given, receives the lines naming a file that was not XML and
  // was moved aside first (FileLoad::SettleBeforeSave).
  static SaveResult Save(const std::string& path, const OdometerStart& start, SaveError* pError = nullptr,
                         std::string* pKept = nullptr, const UnreadMeters& waits = {});
  static SaveResult Save(const std::string& path, const TankStart& start, SaveError* pError = nullptr,
                         std::string* pKept = nullptr, const UnreadMeters& waits = {});

  // What the user is told when a save did not succeed (the reason given by Save for a failed
  // one); empty for Saved.
  static std::string SaveFailureText(const std::string& path, SaveResult result, const std::string& reason = {});
  // The caption of that message.
  static constexpr const char* kSaveFailureCaption = "Tyrna Error";

  // The file's contents as a save writes them.
  static std::string Text(const OdometerStart& start, const UnreadMeters& waits = {});
  static std::string Text(const TankStart& start, const UnreadMeters& waits = {});

  // A new trip file name, prefix followed by two numbers and suffix ("Odo" ... ".trp.xml", "Tnk"
  // ... ".trp"): A = year x 365 + month x 30 + day and B = hour x 3600 + minute x 60 + second of
  // the local time local. While isTaken says a name is taken, B counts up, so no new file takes
  // another panel's (two panels made in the same second; the 31st of a month and the 1st of the
  // next give the same A). Empty when no free name was found.
  static std::string NewName(const char* prefix, const char* suffix, const std::tm& local,
                             const std::function<bool(const std::string&)>& isTaken);

  // Whether a name ends in ".trp.xml" (any case): the names of trip files the program makes.
  static bool HasTripExtension(const std::string& path);
};

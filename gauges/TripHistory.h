#pragma once
// The trip history file beside a trip odometer's trip file: a text file that gets one line (of 47
// bytes as a rule) for every finished trip, below a header that names English units. The user may
// add notes to it; a history file that is missing is never made again, and a line is written whole
// or not at all.
//
// A line, on the template "##/##/##,     #.#,   #:##,   #.#,   #.#,  #.#\r\n", holds the end date
// (month/day/two-digit year), the distance, the run time as hours:minutes, the fuel, the average
// speed and the economy, in the panel's unit system, as the panel has them (OdometerValues: each
// average over its own span). Each field is right-aligned; a figure wider than its field widens
// the line rather than lose a digit. A figure that rests on a meter never read is "--".

#include <string>

#include "platform/SaveError.h"

struct OdometerValues;

class TripHistory {
public:
  // The date a line ends with: four-digit year, month 1 to 12, day 1 to 31.
  struct Date {
    int nYear = 0;
    int nMonth = 0;
    int nDay = 0;
  };
  // The local date now.
  static Date Today();

  // The history file of a trip file: its name with the trailing run of the characters '.', 'x',
  // 'm' and 'l' cut off, followed by ".TXT" (Odo73886547107.trp.xml gives Odo73886547107.trp.TXT;
  // mall.xml gives ma.TXT).
  static std::string FileNameFor(const std::string& tripFileName);

  // The header a new history file starts with.
  static std::string Header();

  // One line for a trip that ended on date (47 bytes while every figure fits its field):
  // kilometres, litres, km/h and L/100 km with bMetric, else miles, gallons, mph and MPG.
  static std::string Line(const OdometerValues& trip, bool bMetric, const Date& date);

  // Makes a history file with its header where nothing of that name exists. False when something
  // was there or the file could not be made.
  static bool Create(const std::string& historyFileName);
  // Appends a line to an existing history file, whole or not at all. False when the file is
  // missing or the write failed; *pError, when given, then says why.
  static bool Append(const std::string& historyFileName, const std::string& line, SaveError* pError = nullptr);
};

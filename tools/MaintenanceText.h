#pragma once
// Texts of the maintenance records, the same in the file and in the dialogs: local dates as
// month/day/year, miles with a '.' decimal point whatever the process locale, and the actions as
// one block of lines.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class MaintenanceText {
public:
  // "%.2d/%.2d/%.4d" of the local month, day and year of t; "00/00/0000" when t has no local time.
  static std::string DateText(int64_t t);
  // A date as month/day/year with an optional time ("h:mmAM" or "h:mmPM"; without one, noon):
  // the local time it names, the system deciding on daylight saving time. None when the text
  // does not form a date and time: a part missing, a year before 1900, a month outside 1 to 12, a
  // day beyond its month, an hour beyond 23 or a minute beyond 59.
  static std::optional<int64_t> ParseDate(std::string_view text);
  // A number of miles with decimals digits after the point ("%.0f", "%.1f").
  static std::string Miles(double miles, int decimals);
  // The actions as one text: the lines joined by CR LF, no line end after the last.
  static std::string JoinActions(const std::vector<std::string>& actions);
  // The actions a text gives (as the user types them into an actions box): the text is cut at
  // each CR, each piece loses every CR and LF, and a piece that a CR ended also loses one blank
  // at its end. An empty text gives none; a text ending with a line end gives a last, empty one.
  static std::vector<std::string> SplitActions(std::string_view text);
};

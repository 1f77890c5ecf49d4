#include "gauges/TripHistory.h"

#include <ctime>

#include "gauges/OdometerTrip.h"
#include "platform/AtomicFile.h"
#include "platform/FileAppend.h"
#include "platform/NumberText.h"

namespace {

constexpr const char kTemplate[] = "##/##/##,     #.#,   #:##,   #.#,   #.#,  #.#\r\n";
static_assert(sizeof kTemplate - 1 == TripHistory::kLineLength);

// Puts text right-aligned into the field of width bytes at position at; a longer text keeps its
// last characters.
void PutField(std::string& line, size_t at, size_t width, const std::string& text) {
  const std::string padded = std::string(width, ' ') + text;
  line.replace(at, width, padded, padded.size() - width, width);
}

}  // namespace

TripHistory::Date TripHistory::Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return Date{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

std::string TripHistory::FileNameFor(const std::string& tripFileName) {
  const size_t end = tripFileName.find_last_not_of(".xml");
  std::string name = end == std::string::npos ? std::string() : tripFileName.substr(0, end + 1);
  return name + ".TXT";
}

std::string TripHistory::Header() {
  return "Trip History File\r\nFeel free to add notes to this file, but do not move or delete.\r\n"
         "End Date    Miles    Time   Fuel  Speed   MPG\r\n" +
         std::string(45, '=') + "\r\n";
}

std::string TripHistory::Line(const OdometerValues& trip, bool bMetric, const Date& date) {
  std::string line(kTemplate);
  PutField(line, 0, 2, std::to_string(date.nMonth));
  PutField(line, 3, 2, std::to_string(date.nDay));
  PutField(line, 6, 2, std::to_string(date.nYear));
  PutField(line, 9, 8, FormatFixed(bMetric ? trip.dKm : trip.dMiles, 1));
  PutField(line, 19, 3, std::to_string(OdometerTrip::WholeHours(trip.dHours)));
  const int nMinutes = OdometerTrip::Minutes(trip.dHours);
  PutField(line, 23, 2, (nMinutes < 10 ? "0" : "") + std::to_string(nMinutes));
  PutField(line, 26, 6, FormatFixed(bMetric ? trip.dLiters : trip.dGallons, 1));
  PutField(line, 33, 6, FormatFixed(bMetric ? trip.dKph : trip.dMph, 1));
  PutField(line, 40, 5, FormatFixed(bMetric ? trip.dLper100Km : trip.dMpg, 1));
  return line;
}

bool TripHistory::Create(const std::string& historyFileName) { return CreateFileIfMissing(historyFileName, Header()); }

bool TripHistory::Append(const std::string& historyFileName, const std::string& line, SaveError* pError) {
  return AppendToExistingFile(historyFileName, line, pError);
}

#include "gauges/TripHistory.h"

#include <ctime>

#include "gauges/OdometerTrip.h"
#include "platform/AtomicFile.h"
#include "platform/FileAppend.h"
#include "platform/NumberText.h"
#include "vehicle/catalog/ValueFormat.h"

namespace {

// A line has the columns of this template: "##/##/##,     #.#,   #:##,   #.#,   #.#,  #.#\r\n".
// Each figure stands right-aligned in its column; one wider than its column widens the line
// rather than lose a digit.
std::string Column(size_t width, const std::string& text) {
  return text.size() < width ? std::string(width - text.size(), ' ') + text : text;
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
  // The year keeps its last two digits: the column holds the year of the century.
  const std::string year = std::to_string(date.nYear);
  const std::string shortYear = year.size() > 2 ? year.substr(year.size() - 2) : year;
  // A figure that rests on a meter never read is not there.
  const auto figure = [](bool bHas, double value) { return bHas ? FormatFixed(value, 1) : std::string(kNoValueText); };
  std::string time = Column(6, kNoValueText);
  if (trip.HasTime()) {
    const int nMinutes = OdometerTrip::Minutes(trip.dHours);
    time = Column(3, std::to_string(OdometerTrip::WholeHours(trip.dHours))) + ":" + (nMinutes < 10 ? "0" : "") +
           std::to_string(nMinutes);
  }
  return Column(2, std::to_string(date.nMonth)) + "/" + Column(2, std::to_string(date.nDay)) + "/" +
         Column(2, shortYear) + "," + Column(8, figure(trip.HasDistance(), bMetric ? trip.dKm : trip.dMiles)) + ", " +
         time + "," + Column(6, figure(trip.HasFuel(), bMetric ? trip.dLiters : trip.dGallons)) + "," +
         Column(6, figure(trip.HasDistance() && trip.HasTime(), bMetric ? trip.dKph : trip.dMph)) + "," +
         Column(5, figure(trip.HasDistance() && trip.HasFuel(), bMetric ? trip.dLper100Km : trip.dMpg)) + "\r\n";
}

bool TripHistory::Create(const std::string& historyFileName) { return CreateFileIfMissing(historyFileName, Header()); }

bool TripHistory::Append(const std::string& historyFileName, const std::string& line, SaveError* pError) {
  return AppendToExistingFile(historyFileName, line, pError);
}

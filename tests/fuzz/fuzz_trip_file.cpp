// The trip file reader over arbitrary file contents, as an odometer's and as a tank minder's, and
// the trip panels' screen elements over the same bytes. Whatever reads as a trip file holds
// finite numbers (the starts of an odometer's averages too), saves over itself, and reads back to
// the same bits and the same text; whatever
// is not of a kind is never written over. Settings read back as they were written.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <tinyxml2.h>

#include "gauges/OdometerSettings.h"
#include "gauges/OdometerTrip.h"
#include "gauges/TankMinderSettings.h"
#include "gauges/TankTrip.h"
#include "gauges/TripFile.h"
#include "platform/AtomicFile.h"
#include "tests/fuzz/FuzzScratch.h"

namespace {

constexpr const char* kPath = "fuzz.trp.xml";

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

template <class Start, size_t N>
void Check(TripFile::Kind kind, const uint8_t* data, size_t size, double Start::*const (&members)[N]) {
  fuzz::RemoveKeptFiles();
  std::remove(kPath);
  fuzz::WriteInput(kPath, data, size);
  const std::string input = fuzz::ReadFile(kPath);
  const TripFile::Content content = TripFile::Probe(kPath, kind);
  Start start;
  if (!TripFile::Load(kPath, start)) {
    // Not this kind: a save leaves the file as it was (a file that is not XML, or of this kind but
    // incomplete, went aside when the load found it).
    const TripFile::SaveResult result = TripFile::Save(kPath, Start{});
    if (content == TripFile::Content::OtherData &&
        (result != TripFile::SaveResult::Refused || fuzz::ReadFile(kPath) != input))
      __builtin_trap();
    return;
  }
  if (content != TripFile::Content::OwnKind) __builtin_trap();
  for (const auto member : members)
    if (!std::isfinite(start.*member)) __builtin_trap();
  if (TripFile::Save(kPath, start) != TripFile::SaveResult::Saved) __builtin_trap();
  Start again;
  if (!TripFile::Load(kPath, again)) __builtin_trap();
  for (const auto member : members)
    if (!SameBits(again.*member, start.*member)) __builtin_trap();
  if (fuzz::ReadFile(kPath) != TripFile::Text(start)) __builtin_trap();
  // An odometer's starts of its averages, where it has them, too.
  if constexpr (requires { start.economyMiles; })
    for (const auto member : {&Start::economyMiles, &Start::economyGallons, &Start::speedMiles, &Start::speedHours}) {
      if ((start.*member).has_value() != (again.*member).has_value()) __builtin_trap();
      if (start.*member && (!std::isfinite(*(start.*member)) || !SameBits(*(again.*member), *(start.*member))))
        __builtin_trap();
    }
}

template <class Settings>
void CheckSettings(const tinyxml2::XMLElement* panel) {
  Settings settings;
  Settings::Read(panel, settings);
  tinyxml2::XMLDocument doc;
  tinyxml2::XMLElement* written = doc.NewElement("Panel");
  doc.InsertEndChild(written);
  Settings::Write(doc, written, settings);
  tinyxml2::XMLDocument reread;
  if (reread.Parse(PrintXml(doc).c_str()) != tinyxml2::XML_SUCCESS) __builtin_trap();
  Settings back;
  Settings::Read(reread.FirstChildElement("Panel"), back);
  if (!(back == settings)) __builtin_trap();
}

constexpr double OdometerStart::*kOdometerMembers[] = {&OdometerStart::dGallons, &OdometerStart::dHours,
                                                       &OdometerStart::dMiles, &OdometerStart::dLiters,
                                                       &OdometerStart::dKm};
constexpr double TankStart::*kTankMembers[] = {&TankStart::dGallons, &TankStart::dMiles, &TankStart::dLiters,
                                               &TankStart::dKm, &TankStart::dFillGallons};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!fuzz::EnterScratchFolder()) return 0;
  Check<OdometerStart>(TripFile::Kind::Odometer, data, size, kOdometerMembers);
  Check<TankStart>(TripFile::Kind::Tank, data, size, kTankMembers);
  fuzz::RemoveKeptFiles();

  tinyxml2::XMLDocument doc;
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (doc.Parse(text.c_str(), text.size()) != tinyxml2::XML_SUCCESS) return 0;
  const tinyxml2::XMLElement* panel = doc.RootElement();
  CheckSettings<OdometerSettings>(panel);
  CheckSettings<TankMinderSettings>(panel);
  return 0;
}

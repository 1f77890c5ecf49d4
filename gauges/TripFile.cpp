#include "gauges/TripFile.h"

#include <optional>
#include <tinyxml2.h>

#include "gauges/OdometerTrip.h"
#include "gauges/TankTrip.h"
#include "platform/AsciiText.h"
#include "platform/AtomicFile.h"
#include "platform/FileLoad.h"
#include "platform/NumberText.h"
#include "platform/PanelElementCursor.h"
#include "platform/WholeFile.h"
#include "platform/XmlText.h"

using namespace tinyxml2;

namespace {

// The tank minder's files have always carried the comment spelt so.
constexpr const char* kTankComment = "DO NOT MODIFY THE CONENTS OF THIS FILE UNLESS YOU KNOW WHAT YOU ARE DOING!!!";
constexpr const char* kExtension = ".trp.xml";
// How far the second number of a new name counts up to find a free name.
constexpr int kMaxNameTries = 100000;

template <class Start>
struct Field {
  const char* name;
  double Start::*member;
  // A field added to the file later: where it is missing (or holds no number) it takes the value
  // of this one. Null for a field every file has.
  double Start::*absentAs = nullptr;
};

// A start of an average after the flags, written only where it is not the trip's start.
template <class Start>
struct AverageStart {
  const char* name;
  std::optional<double> Start::*member;
};

// A flag after the values: the start it names waits for its meter's first reading.
struct WaitFlag {
  const char* name;
  bool UnreadMeters::*member;
};
constexpr WaitFlag kWaitsMiles{"Waits-Miles", &UnreadMeters::bMiles};
constexpr WaitFlag kWaitsHours{"Waits-Hours", &UnreadMeters::bHours};
constexpr WaitFlag kWaitsFuel{"Waits-Fuel", &UnreadMeters::bGallons};
constexpr WaitFlag kWaitsFill{"Waits-Fill", &UnreadMeters::bFillGallons};

// Each kind: its section, its values in the order of its file, the flags it may carry after them
// and (an odometer's) the starts of its averages after those.
struct OdometerFile {
  static constexpr TripFile::Kind kKind = TripFile::Kind::Odometer;
  static constexpr const char* kSection = "Odo-Trip-Data";
  static constexpr Field<OdometerStart> kFields[] = {{"Start-Fuel", &OdometerStart::dGallons},
                                                     {"Start-Hours", &OdometerStart::dHours},
                                                     {"Start-Miles", &OdometerStart::dMiles},
                                                     {"Start-Liters", &OdometerStart::dLiters},
                                                     {"Start-Km", &OdometerStart::dKm}};
  static constexpr WaitFlag kWaits[] = {kWaitsMiles, kWaitsHours, kWaitsFuel};
  static constexpr AverageStart<OdometerStart> kAverageStarts[] = {
      {"Economy-Start-Miles", &OdometerStart::economyMiles},
      {"Economy-Start-Fuel", &OdometerStart::economyGallons},
      {"Speed-Start-Miles", &OdometerStart::speedMiles},
      {"Speed-Start-Hours", &OdometerStart::speedHours}};
};
struct TankFile {
  static constexpr TripFile::Kind kKind = TripFile::Kind::Tank;
  static constexpr const char* kSection = "Trip-Data";
  static constexpr Field<TankStart> kFields[] = {{"Start-Fuel", &TankStart::dGallons},
                                                 {"Start-Miles", &TankStart::dMiles},
                                                 {"Start-Liters", &TankStart::dLiters},
                                                 {"Start-Km", &TankStart::dKm},
                                                 {"Fill-Fuel", &TankStart::dFillGallons, &TankStart::dGallons}};
  static constexpr WaitFlag kWaits[] = {kWaitsMiles, kWaitsFuel, kWaitsFill};
};

const char* SectionOf(TripFile::Kind kind) {
  return kind == TripFile::Kind::Odometer ? OdometerFile::kSection : TankFile::kSection;
}

// What bytes read from a trip file's name hold for kind; doc holds them parsed.
TripFile::Content ContentOf(XMLDocument& doc, std::string_view bytes, TripFile::Kind kind) {
  if (!ParseXml(doc, bytes) || !doc.RootElement()) return TripFile::Content::NotXml;
  return doc.RootElement()->FirstChildElement(SectionOf(kind)) ? TripFile::Content::OwnKind
                                                               : TripFile::Content::OtherData;
}

template <class File, class Start>
bool LoadStart(const std::string& path, Start& start, std::string* problem, UnreadMeters* pWaits) {
  TripFile::Content content = TripFile::Content::Missing;
  Start read;
  UnreadMeters waits;
  FileLoad file(path, FileLoad::Role::File, [&](std::string_view bytes, FileLoad::Role) {
    XMLDocument doc;
    content = ContentOf(doc, bytes, File::kKind);
    if (content != TripFile::Content::OwnKind) return false;
    PanelElementCursor cursor(doc.RootElement()->FirstChildElement(File::kSection));
    for (const auto& field : File::kFields) {
      if (cursor.ReadDouble(field.name, read.*field.member)) continue;
      if (!field.absentAs) return false;
      read.*field.member = read.*field.absentAs;
    }
    // Flags that are missing, or hold no number, wait for nothing.
    for (const WaitFlag& flag : File::kWaits) cursor.ReadBool(flag.name, waits.*flag.member);
    // A start of an average that is missing, or holds no number, is the trip's.
    if constexpr (requires { File::kAverageStarts; })
      for (const auto& average : File::kAverageStarts) {
        double value = 0.0;
        if (cursor.ReadDouble(average.name, value)) read.*average.member = value;
      }
    return true;
  });
  if (file.Loaded()) {
    file.Settle();
    start = read;
    if (pWaits) *pWaits = waits;
    return true;
  }
  // A trip file of the program's that is damaged (not XML, or of this kind but incomplete) goes
  // aside before a save writes a new one; one that cannot be read stays as it is, kept from saves;
  // any other file (another kind of trip file, a file not named as a trip file) is none of this
  // panel's and is left alone, without a word (no save writes over it).
  const bool bOurs = TripFile::HasTripExtension(path) && content != TripFile::Content::OtherData;
  const std::string note = file.GetState() != FileLoad::State::Damaged || bOurs ? file.Settle() : std::string();
  if (problem) *problem = note;
  return false;
}

template <class File, class Start>
std::string TextOf(const Start& start, const UnreadMeters& waits) {
  XMLDocument doc;
  XMLElement* root = doc.NewElement("Root");
  doc.InsertEndChild(root);
  if (File::kKind == TripFile::Kind::Tank) doc.InsertFirstChild(doc.NewComment(kTankComment));
  AppendTextElement(doc, root, "Version", kFileVersion);
  XMLElement* section = doc.NewElement(File::kSection);
  root->InsertEndChild(section);
  for (const auto& field : File::kFields)
    AppendTextElement(doc, section, field.name, FormatDouble17g(start.*field.member));
  // Only the starts that wait: a file of starts taken from read meters is as it always was.
  for (const WaitFlag& flag : File::kWaits)
    if (waits.*flag.member) AppendFlagElement(doc, section, flag.name, true);
  // Only the averages' starts that are not the trip's: every other file is as it always was.
  if constexpr (requires { File::kAverageStarts; })
    for (const auto& average : File::kAverageStarts)
      if (const std::optional<double>& value = start.*average.member)
        AppendTextElement(doc, section, average.name, FormatDouble17g(*value));
  return PrintXml(doc);
}

TripFile::SaveResult SaveText(const std::string& path, TripFile::Kind kind, const std::string& text, SaveError* pError,
                              std::string* pKept) {
  switch (TripFile::Probe(path, kind)) {
    case TripFile::Content::OwnKind:
      break;
    case TripFile::Content::Missing:
      if (!TripFile::HasTripExtension(path)) return TripFile::SaveResult::Refused;
      break;
    case TripFile::Content::NotXml: {
      // Kept aside for whoever wants to look at it, and said; never overwritten (one that cannot
      // be moved stays, and the save below is refused).
      if (!TripFile::HasTripExtension(path)) return TripFile::SaveResult::Refused;
      const std::string kept =
          FileLoad::SettleBeforeSave(path, FileLoad::Role::File, [kind](std::string_view bytes, FileLoad::Role) {
            XMLDocument doc;
            return ContentOf(doc, bytes, kind) != TripFile::Content::NotXml;
          });
      if (pKept) *pKept += kept;
      break;
    }
    case TripFile::Content::OtherData:
      return TripFile::SaveResult::Refused;
  }
  return WriteFileAtomically(path, text, pError) ? TripFile::SaveResult::Saved : TripFile::SaveResult::Failed;
}

}  // namespace

TripFile::Content TripFile::Probe(const std::string& path, Kind kind) {
  const WholeFile file = WholeFile::Read(path);
  switch (file.GetState()) {
    case WholeFile::State::Missing:
      return Content::Missing;
    case WholeFile::State::Unreadable:
    case WholeFile::State::TooBig:
      return Content::OtherData;
    case WholeFile::State::Read:
      break;
  }
  XMLDocument doc;
  return ContentOf(doc, file.Bytes(), kind);
}

bool TripFile::Load(const std::string& path, OdometerStart& start, std::string* problem, UnreadMeters* pWaits) {
  return LoadStart<OdometerFile>(path, start, problem, pWaits);
}

bool TripFile::Load(const std::string& path, TankStart& start, std::string* problem, UnreadMeters* pWaits) {
  return LoadStart<TankFile>(path, start, problem, pWaits);
}

std::string TripFile::Text(const OdometerStart& start, const UnreadMeters& waits) {
  return TextOf<OdometerFile>(start, waits);
}

std::string TripFile::Text(const TankStart& start, const UnreadMeters& waits) { return TextOf<TankFile>(start, waits); }

TripFile::SaveResult TripFile::Save(const std::string& path, const OdometerStart& start, SaveError* pError,
                                    std::string* pKept, const UnreadMeters& waits) {
  return SaveText(path, Kind::Odometer, Text(start, waits), pError, pKept);
}

TripFile::SaveResult TripFile::Save(const std::string& path, const TankStart& start, SaveError* pError,
                                    std::string* pKept, const UnreadMeters& waits) {
  return SaveText(path, Kind::Tank, Text(start, waits), pError, pKept);
}

std::string TripFile::SaveFailureText(const std::string& path, SaveResult result, const std::string& reason) {
  switch (result) {
    case SaveResult::Saved:
      break;
    case SaveResult::Refused:
      return "Failed to save Trip file " + path +
             "\nThat name holds other data, or it does not end in .trp.xml; the file was left as it is.";
    case SaveResult::Failed:
      return "Failed to save Trip file " + path + (reason.empty() ? std::string() : ": " + reason + ".");
  }
  return std::string();
}

std::string TripFile::NewName(const char* prefix, const char* suffix, const std::tm& local,
                              const std::function<bool(const std::string&)>& isTaken) {
  const long long a = (local.tm_year + 1900LL) * 365 + (local.tm_mon + 1LL) * 30 + local.tm_mday;
  const long long b = local.tm_hour * 3600LL + local.tm_min * 60LL + local.tm_sec;
  for (int i = 0; i < kMaxNameTries; ++i) {
    std::string name = prefix + std::to_string(a) + std::to_string(b + i) + suffix;
    if (!isTaken || !isTaken(name)) return name;
  }
  return std::string();
}

bool TripFile::HasTripExtension(const std::string& path) { return EndsWithNoCase(path, kExtension); }

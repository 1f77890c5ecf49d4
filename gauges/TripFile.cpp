#include "gauges/TripFile.h"

#include <sys/stat.h>
#include <tinyxml2.h>

#include "gauges/OdometerTrip.h"
#include "gauges/TankTrip.h"
#include "platform/AsciiText.h"
#include "platform/AtomicFile.h"
#include "platform/FileAppend.h"
#include "platform/NumberText.h"
#include "platform/PanelElementCursor.h"
#include "platform/XmlText.h"

using namespace tinyxml2;

namespace {

// The tank minder's files have always carried the comment spelt so.
constexpr const char* kTankComment = "DO NOT MODIFY THE CONENTS OF THIS FILE UNLESS YOU KNOW WHAT YOU ARE DOING!!!";
constexpr const char* kExtension = ".trp.xml";
// Trip files hold a few hundred bytes; anything far larger is not one and is not read.
constexpr off_t kMaxFileSize = 1 << 20;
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

// Each kind: its section and its values in the order of its file.
struct OdometerFile {
  static constexpr TripFile::Kind kKind = TripFile::Kind::Odometer;
  static constexpr const char* kSection = "Odo-Trip-Data";
  static constexpr Field<OdometerStart> kFields[] = {{"Start-Fuel", &OdometerStart::dGallons},
                                                     {"Start-Hours", &OdometerStart::dHours},
                                                     {"Start-Miles", &OdometerStart::dMiles},
                                                     {"Start-Liters", &OdometerStart::dLiters},
                                                     {"Start-Km", &OdometerStart::dKm}};
};
struct TankFile {
  static constexpr TripFile::Kind kKind = TripFile::Kind::Tank;
  static constexpr const char* kSection = "Trip-Data";
  static constexpr Field<TankStart> kFields[] = {{"Start-Fuel", &TankStart::dGallons},
                                                 {"Start-Miles", &TankStart::dMiles},
                                                 {"Start-Liters", &TankStart::dLiters},
                                                 {"Start-Km", &TankStart::dKm},
                                                 {"Fill-Fuel", &TankStart::dFillGallons, &TankStart::dGallons}};
};

const char* SectionOf(TripFile::Kind kind) {
  return kind == TripFile::Kind::Odometer ? OdometerFile::kSection : TankFile::kSection;
}

// Loads path into doc when it is a regular file of a trip file's size and parses as XML.
TripFile::Content LoadDocument(const std::string& path, XMLDocument& doc) {
  struct stat st {};
  if (path.empty() || ::lstat(path.c_str(), &st) != 0) return TripFile::Content::Missing;
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > kMaxFileSize)
    return TripFile::Content::OtherData;
  if (doc.LoadFile(path.c_str()) != XML_SUCCESS || !doc.RootElement()) return TripFile::Content::NotXml;
  return TripFile::Content::OwnKind;
}

const XMLElement* Section(const XMLDocument& doc, TripFile::Kind kind) {
  return doc.RootElement()->FirstChildElement(SectionOf(kind));
}

template <class File, class Start>
bool LoadStart(const std::string& path, Start& start) {
  XMLDocument doc;
  if (LoadDocument(path, doc) != TripFile::Content::OwnKind) return false;
  const XMLElement* section = Section(doc, File::kKind);
  if (!section) return false;
  PanelElementCursor cursor(section);
  Start read;
  for (const auto& field : File::kFields) {
    if (cursor.ReadDouble(field.name, read.*field.member)) continue;
    if (!field.absentAs) return false;
    read.*field.member = read.*field.absentAs;
  }
  start = read;
  return true;
}

template <class File, class Start>
std::string TextOf(const Start& start) {
  XMLDocument doc;
  XMLElement* root = doc.NewElement("Root");
  doc.InsertEndChild(root);
  if (File::kKind == TripFile::Kind::Tank) doc.InsertFirstChild(doc.NewComment(kTankComment));
  AppendTextElement(doc, root, "Version", kFileVersion);
  XMLElement* section = doc.NewElement(File::kSection);
  root->InsertEndChild(section);
  for (const auto& field : File::kFields)
    AppendTextElement(doc, section, field.name, FormatDouble17g(start.*field.member));
  return PrintXml(doc);
}

TripFile::SaveResult SaveText(const std::string& path, TripFile::Kind kind, const std::string& text,
                              SaveError* pError) {
  switch (TripFile::Probe(path, kind)) {
    case TripFile::Content::OwnKind:
      break;
    case TripFile::Content::Missing:
      if (!TripFile::HasTripExtension(path)) return TripFile::SaveResult::Refused;
      break;
    case TripFile::Content::NotXml:
      // Kept aside for whoever wants to look at it; never overwritten.
      if (!TripFile::HasTripExtension(path) || MoveAsideAsBad(path).empty()) return TripFile::SaveResult::Refused;
      break;
    case TripFile::Content::OtherData:
      return TripFile::SaveResult::Refused;
  }
  return WriteFileAtomically(path, text, pError) ? TripFile::SaveResult::Saved : TripFile::SaveResult::Failed;
}

}  // namespace

TripFile::Content TripFile::Probe(const std::string& path, Kind kind) {
  XMLDocument doc;
  const Content content = LoadDocument(path, doc);
  if (content != Content::OwnKind) return content;
  return Section(doc, kind) ? Content::OwnKind : Content::OtherData;
}

bool TripFile::Load(const std::string& path, OdometerStart& start) { return LoadStart<OdometerFile>(path, start); }

bool TripFile::Load(const std::string& path, TankStart& start) { return LoadStart<TankFile>(path, start); }

std::string TripFile::Text(const OdometerStart& start) { return TextOf<OdometerFile>(start); }

std::string TripFile::Text(const TankStart& start) { return TextOf<TankFile>(start); }

TripFile::SaveResult TripFile::Save(const std::string& path, const OdometerStart& start, SaveError* pError) {
  return SaveText(path, Kind::Odometer, Text(start), pError);
}

TripFile::SaveResult TripFile::Save(const std::string& path, const TankStart& start, SaveError* pError) {
  return SaveText(path, Kind::Tank, Text(start), pError);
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

#include "app/LifetimeMeters.h"

#include <cstdint>
#include <optional>
#include <tinyxml2.h>

#include "app/ReplayMeters.h"
#include "app/ShellGlobals.h"
#include "platform/AtomicFile.h"
#include "platform/BackgroundSaver.h"
#include "platform/FileWithCopy.h"
#include "platform/NumberText.h"
#include "platform/UserInterface.h"
#include "platform/XmlText.h"
#include "vehicle/VehicleGlobals.h"
#include "vehicle/j1939/J1939Parser.h"

using namespace tinyxml2;

namespace {

constexpr const char* kCaption = "Tyrna Load Error";

struct Meters {
  double miles = 0.0;
  double hours = 0.0;
  double fuel = 0.0;
  int read = 0;  // how many of them, in file order, the file gave
  // Those the file gave but marks as never read from the bus (their figure stands in for none).
  bool bMilesUnread = false;
  bool bHoursUnread = false;
  bool bFuelUnread = false;
};

// The marks of a meter saved before the bus ever gave it, after the three meters. A file without
// them (every earlier one) holds three readings.
constexpr const char* kMilesUnread = "Odometer-Unread";
constexpr const char* kHoursUnread = "Hourmeter-Unread";
constexpr const char* kFuelUnread = "Fuelmeter-Unread";

bool MarkedUnread(const XMLElement* data, const char* name) {
  long long value = 0;
  return ReadIntegerElement(data->FirstChildElement(name), value) && value != 0;
}

enum class FileState { NotLoaded, NoRoot, Incomplete, Complete };

// Reads one meters file's bytes. The meters are taken in file order; reading stops at the first
// one that is missing or not a number, leaving it and those after it at 0.
FileState ReadMeters(std::string_view bytes, Meters& meters) {
  meters = Meters{};
  XMLDocument doc(true, PRESERVE_WHITESPACE);
  if (!ParseXml(doc, bytes)) return FileState::NotLoaded;
  const XMLElement* root = doc.RootElement();
  if (!root) return FileState::NoRoot;
  const XMLElement* data = root->FirstChildElement("Odometer-Data");
  const XMLElement* e = data ? data->FirstChildElement("Odometer") : nullptr;
  if (!e || !ReadDoubleElement(e, meters.miles)) return FileState::Incomplete;
  meters.read = 1;
  e = e->NextSiblingElement("Hourmeter");
  if (!e || !ReadDoubleElement(e, meters.hours)) return FileState::Incomplete;
  meters.read = 2;
  e = e->NextSiblingElement("Fuelmeter");
  if (!e || !ReadDoubleElement(e, meters.fuel)) return FileState::Incomplete;
  meters.read = 3;
  meters.bMilesUnread = MarkedUnread(data, kMilesUnread);
  meters.bHoursUnread = MarkedUnread(data, kHoursUnread);
  meters.bFuelUnread = MarkedUnread(data, kFuelUnread);
  return FileState::Complete;
}

// What the store's reading of parameter makes of a meter that stands at current (bRead: a reading,
// not a stand-in for none). A replay follows each bus's own totals, and the stored value where
// neither bus gave one (a value stored directly).
double MeterFor(ReplayMeters* replay, const J1939Parser& store, uint32_t storeRun, unsigned parameter, double current,
                bool bRead) {
  const double stored = store.GetValue(parameter);
  if (!replay) return stored;
  ReplayMeters::Readings readings;
  if (const std::optional<float> total = store.LastTotal(parameter, J1939Parser::Bus::J1939)) readings[0] = *total;
  if (const std::optional<float> total = store.LastTotal(parameter, J1939Parser::Bus::J1587)) readings[1] = *total;
  if (!readings[0] && !readings[1]) readings[2] = stored;
  return replay->Follow(parameter, storeRun, readings, bRead ? std::optional<double>(current) : std::nullopt);
}

void SetMeters(const Meters& m) {
  g_dTotalMiles = m.read >= 1 ? m.miles : 0.0;
  g_dTotalHours = m.read >= 2 ? m.hours : 0.0;
  g_dTotalFuel = m.read >= 3 ? m.fuel : 0.0;
  g_bTotalMilesRead = m.read >= 1 && !m.bMilesUnread;
  g_bTotalHoursRead = m.read >= 2 && !m.bHoursUnread;
  g_bTotalFuelRead = m.read >= 3 && !m.bFuelUnread;
}

}  // namespace

int LifetimeMeters::LoadOdometer() {
  SetMeters(Meters{});
  Meters main, copy;
  FileState mainState = FileState::NotLoaded, copyState = FileState::NotLoaded;
  FileWithCopy file(kFileName, [&](std::string_view bytes, FileLoad::Role role) {
    const bool bFile = role == FileLoad::Role::File;
    FileState& state = bFile ? mainState : copyState;
    state = ReadMeters(bytes, bFile ? main : copy);
    return state == FileState::Complete;
  });
  // A file or copy that did not give all three is kept aside (or, unreadable, left where it is)
  // before any save.
  const FileWithCopy::Notes notes = file.Settle();
  if (file.GetSource() == FileWithCopy::Source::File) {
    SetMeters(main);
    return 0;
  }
  // A folder that never had meters (a new one, its truck not yet heard): nothing failed, and the
  // meters wait for their first readings.
  if (file.File().GetState() == FileLoad::State::Missing && file.Copy() &&
      file.Copy()->GetState() == FileLoad::State::Missing)
    return 0;

  // Whatever went wrong with the file, the copy may still hold good meters.
  ShowMessageBox("Failed to load Meters File, Attempting Backup" + notes.file, kCaption);
  if (file.GetSource() == FileWithCopy::Source::Copy) {
    SetMeters(copy);
    return 0;
  }
  switch (copyState) {
    case FileState::NotLoaded:
      ShowMessageBox("Could Not Load Odometer Information" + notes.copy, kCaption);
      break;
    case FileState::NoRoot:
      ShowMessageBox("Failed to load Odometer.xml" + notes.copy, kCaption);
      break;
    case FileState::Incomplete:
      if (!notes.copy.empty()) ShowMessageBox("Failed to load Odometer.xml" + notes.copy, kCaption);
      break;
    case FileState::Complete:
      break;
  }
  // Neither file is whole: keep what the newer of the two readable files gave.
  SetMeters(mainState == FileState::Incomplete ? main : copy);
  return -1;
}

unsigned LifetimeMeters::OdometerParameter() {
  return g_byOdometerPid.load(std::memory_order_relaxed) == 245 ? 245u : 244u;
}

bool LifetimeMeters::TakeMeters(const J1939Parser* store, ReplayMeters* replay) {
  if (!store) return false;
  const unsigned odometer = OdometerParameter();
  // Before the totals: a store that began anew after this reading shows in the next tick's.
  const uint32_t storeRun = store->ResetCount();
  bool any = false;
  if (store->IsValid(247)) {
    g_dTotalHours = MeterFor(replay, *store, storeRun, 247, g_dTotalHours, g_bTotalHoursRead);
    g_bTotalHoursRead = true;
    any = true;
  }
  if (store->IsValid(odometer)) {
    g_dTotalMiles = MeterFor(replay, *store, storeRun, odometer, g_dTotalMiles, g_bTotalMilesRead);
    g_bTotalMilesRead = true;
    any = true;
  }
  if (store->IsValid(250)) {
    g_dTotalFuel = MeterFor(replay, *store, storeRun, 250, g_dTotalFuel, g_bTotalFuelRead);
    g_bTotalFuelRead = true;
    any = true;
  }
  return any;
}

bool LifetimeMeters::UpdateOdometer(const J1939Parser* store, BackgroundSaver& saver, SaveRhythm& rhythm,
                                    SaveRhythm::Clock::time_point now, ReplayMeters* replay) {
  if (!rhythm.Due(TakeMeters(store, replay), now)) return false;
  saver.Save(kFileName, OdometerFile());
  return true;
}

bool LifetimeMeters::HandOverHeldBack(BackgroundSaver& saver, SaveRhythm& rhythm) {
  if (!rhythm.TakeHeldBack()) return false;
  saver.Save(kFileName, OdometerFile());
  return true;
}

bool LifetimeMeters::SaveOdometer() { return SaveWithBackup(kFileName, OdometerFile()); }

std::string LifetimeMeters::OdometerFile() {
  XMLDocument doc;
  XMLElement* data = NewProgramDocument(doc, "Odometer-Data");
  AppendTextElement(doc, data, "Odometer", FormatDouble17g(g_dTotalMiles));
  AppendTextElement(doc, data, "Hourmeter", FormatDouble17g(g_dTotalHours));
  AppendTextElement(doc, data, "Fuelmeter", FormatDouble17g(g_dTotalFuel));
  // A meter the bus has not given yet is saved with a mark, so the next start does not take its
  // figure for a reading (its trips and tanks still wait for the first one).
  if (!g_bTotalMilesRead) AppendFlagElement(doc, data, kMilesUnread, true);
  if (!g_bTotalHoursRead) AppendFlagElement(doc, data, kHoursUnread, true);
  if (!g_bTotalFuelRead) AppendFlagElement(doc, data, kFuelUnread, true);
  return PrintXml(doc);
}

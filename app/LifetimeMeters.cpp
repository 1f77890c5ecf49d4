#include "app/LifetimeMeters.h"

#include <tinyxml2.h>

#include "app/ReplayMeters.h"
#include "app/ShellGlobals.h"
#include "platform/AtomicFile.h"
#include "platform/BackgroundSaver.h"
#include "platform/FileAppend.h"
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
};

enum class FileState { NotLoaded, NoRoot, Incomplete, Complete };

// Reads one meters file. The meters are taken in file order; reading stops at the first one that
// is missing or not a number, leaving it and those after it at 0.
FileState ReadMetersFile(const std::string& path, Meters& meters) {
  meters = Meters{};
  XMLDocument doc(true, PRESERVE_WHITESPACE);
  if (doc.LoadFile(path.c_str()) != XML_SUCCESS) return FileState::NotLoaded;
  const XMLElement* root = doc.RootElement();
  if (!root) return FileState::NoRoot;
  const XMLElement* data = root->FirstChildElement("Odometer-Data");
  const XMLElement* e = data ? data->FirstChildElement("Odometer") : nullptr;
  if (!e || !ReadDoubleElement(e, meters.miles)) return FileState::Incomplete;
  e = e->NextSiblingElement("Hourmeter");
  if (!e || !ReadDoubleElement(e, meters.hours)) return FileState::Incomplete;
  e = e->NextSiblingElement("Fuelmeter");
  if (!e || !ReadDoubleElement(e, meters.fuel)) return FileState::Incomplete;
  return FileState::Complete;
}

// A meters file that is there but cannot be read or holds no document is moved aside before any
// save writes over it; the line the message adds for it (empty when nothing was moved).
std::string KeepAsideIfUnreadable(FileState state, const std::string& path, const char* what) {
  if (state != FileState::NotLoaded && state != FileState::NoRoot) return {};
  const std::string bad = MoveAsideAsBad(path);
  return bad.empty() ? std::string() : std::string("\n") + what + " has been kept as " + bad + ".";
}

// What a reading of parameter makes of a meter that stands at current.
double MeterFor(ReplayMeters* replay, unsigned parameter, double reading, double current) {
  return replay ? replay->Follow(parameter, reading, current) : reading;
}

void SetMeters(const Meters& m) {
  g_dTotalMiles = m.miles;
  g_dTotalHours = m.hours;
  g_dTotalFuel = m.fuel;
}

}  // namespace

int LifetimeMeters::LoadOdometer() {
  SetMeters(Meters{});
  Meters main;
  const FileState mainState = ReadMetersFile(kFileName, main);
  if (mainState == FileState::Complete) {
    SetMeters(main);
    return 0;
  }

  // Whatever went wrong with the file, the copy may still hold good meters.
  ShowMessageBox("Failed to load Meters File, Attempting Backup" +
                     KeepAsideIfUnreadable(mainState, kFileName, "The file that failed"),
                 kCaption);
  Meters copy;
  const std::string copyPath = BackupPathFor(kFileName);
  const FileState copyState = ReadMetersFile(copyPath, copy);
  switch (copyState) {
    case FileState::Complete:
      SetMeters(copy);
      return 0;
    case FileState::NotLoaded:
      ShowMessageBox(
          "Could Not Load Odometer Information" + KeepAsideIfUnreadable(copyState, copyPath, "The copy that failed"),
          kCaption);
      break;
    case FileState::NoRoot:
      ShowMessageBox("Failed to load Odometer.xml" + KeepAsideIfUnreadable(copyState, copyPath, "The copy that failed"),
                     kCaption);
      break;
    case FileState::Incomplete:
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
  const double hours = store->GetValue(247);
  const double miles = store->GetValue(odometer);
  const double fuel = store->GetValue(250);
  bool any = false;
  if (store->IsValid(247)) {
    g_dTotalHours = MeterFor(replay, 247, hours, g_dTotalHours);
    any = true;
  }
  if (store->IsValid(odometer)) {
    g_dTotalMiles = MeterFor(replay, odometer, miles, g_dTotalMiles);
    any = true;
  }
  if (store->IsValid(250)) {
    g_dTotalFuel = MeterFor(replay, 250, fuel, g_dTotalFuel);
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
  return PrintXml(doc);
}

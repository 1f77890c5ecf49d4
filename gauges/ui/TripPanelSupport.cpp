/*
 * Wraps the shell's global meters, the local clock, disk checks and error boxes for the trip
 * panels. Save failures become one error box that names the file and reason, with any kept-aside
 * text appended.
 */
#include "gauges/ui/TripPanelSupport.h"

#include <filesystem>

#include "app/ShellGlobals.h"
#include "app/ui/kit/QtUserInterface.h"
#include "platform/UserInterface.h"

MeterReading TripPanelSupport::CurrentMeters() {
  return MeterReading{g_dTotalMiles,     g_dTotalHours,     g_dTotalFuel,
                      g_bTotalMilesRead, g_bTotalHoursRead, g_bTotalFuelRead};
}

std::tm TripPanelSupport::LocalNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // localtime_r fills the caller's struct instead of shared static storage.
  localtime_r(&now, &local);
  return local;
}

bool TripPanelSupport::AnythingNamed(const std::string& path) {
  // symlink_status does not follow links, so a broken link still counts as something there. A
  // status error yields a status for which exists is false.
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

bool TripPanelSupport::FreeForNewStart(const std::string& path) {
  return TripFile::HasTripExtension(path) && !AnythingNamed(path);
}

void TripPanelSupport::ReportError(const std::string& text, const char* caption) {
  // The guard lives until the box returns, which defers the message as the header describes.
  const QtUserInterface::DeferMessages defer;
  ShowMessageBox(text, caption, MB_OK | MB_ICONERROR);
}

void TripPanelSupport::ReportSave(const std::string& path, TripFile::SaveResult result, const SaveError& error,
                                  const std::string& kept) {
  // When the save succeeded, the kept-aside note is shown by itself without its first character,
  // which otherwise joins it to the failure text.
  if (result != TripFile::SaveResult::Saved)
    ReportError(TripFile::SaveFailureText(path, result, error.reason) + kept, TripFile::kSaveFailureCaption);
  else if (!kept.empty())
    ReportError(kept.substr(1), TripFile::kSaveFailureCaption);
}

/*
 * Builds the menu bar and the accelerator table once each, as function-local statics, so every
 * call returns a reference to the same vector, which lives until the program ends. The helpers
 * below fill Entry's fields in declaration order. Only a command carries an id. Pop-ups and
 * separators carry kNone, and only a pop-up has items.
 */
#include "app/MainMenu.h"

namespace {

using Entry = MainMenu::Entry;
using Kind = MainMenu::Entry::Kind;

// A command entry: its text with the '&' mnemonic, its id and an empty item list.
Entry Item(const char* text, unsigned id) { return Entry{Kind::Command, text, id, {}}; }
Entry Separator() { return Entry{Kind::Separator, "", MainMenu::kNone, {}}; }
// The items are moved into the pop-up rather than copied once more.
Entry Popup(const char* text, std::vector<Entry> items) {
  return Entry{Kind::Popup, text, MainMenu::kNone, std::move(items)};
}

}  // namespace

const std::vector<MainMenu::Entry>& MainMenu::Bar() {
  // Initialised on the first call only; later calls return the same vector without rebuilding it.
  static const std::vector<Entry> bar = {
      Popup("Layout", {Item("&New", kLayoutNew), Item("&Open", kLayoutOpen), Item("&Save", kLayoutSave),
                       Item("Save &As", kLayoutSaveAs), Item("E&xit", kAppExit)}),
      Popup("&Gauges",
            {Item("New Simple &Gauge", kNewSimpleGauge), Item("New &Scan Gauge", kNewScanGauge),
             Item("New &Odometer", kNewOdometer), Item("New &Transmission Indicator", kNewTransmission),
             Item("New Tank M&inder", kNewTankMinder), Item("New &Multibar", kNewMultibar),
             Item("New &Histogram", kNewHistogram), Item("New &Clock", kNewClock),
             Item("New Message &Box", kNewMessageBox), Item("New &Picture", kNewPicture),
             Item("New Diagnostics Gauge", kNewDiagnosticsGauge), Item("New Te&xt", kNewText), Separator(),
             Item("Delete Gauge", kDeleteGauge), Item("Copy Gauge", kCopyGauge), Item("Paste Gauge", kPasteGauge)}),
      Item("Diagnostics", kDiagnostics),
      Item("&Maintenance", kMaintenance),
      Popup("&Tires", {Item("&Status", kTireStatus), Item("New &Gauge", kNewTireGauge)}),
      Popup("&Advanced",
            {Item("&Communications", kCommunications), Item("Engine &Type", kEngineType), Item("&Messages", kMessages),
             Item("Audible &Alarms", kAlarms), Item("Data &Logging", kDataLogging), Item("&Wallpaper", kWallpaper),
             Item("&Raw Log", kRawLog), Item("&Engine Corrections", kEngineCorrections),
             Item("&PID Sniffer", kPidSniffer), Item("Parameter Editor", kParameterEditor),
             Item("Lock Gauges", kLockGauges)}),
      Popup("Day/Night", {Item("Day", kDay), Item("Night", kNight), Item("On Timer", kDayNightTimer),
                          Item("Color Pallete Options", kColorPaletteOptions)}),
      Item("Full Screen", kFullScreen),
      Popup("&Help", {Item("Tyrna Manual", kHelpManual), Item("Tyrna FAQ", kHelpFaq),
                      Item("Quillbrook Website", kHelpWebsite), Item("&About Tyrna...", kAppAbout)}),
      // The bar ends in an empty item that gives no command.
      Item("", kNone),
  };
  return bar;
}

const std::vector<MainMenu::Accelerator>& MainMenu::Accelerators() {
  // Copy, Paste and Esc send ids of their own (kCopyGaugeKey, kPasteGaugeKey, kFullScreenKey),
  // which differ from their menu items' ids, while Ctrl+O and Ctrl+S send the same ids as Layout
  // Open and Layout Save.
  static const std::vector<Accelerator> keys = {
      {"Ctrl+C", kCopyGaugeKey}, {"Esc", kFullScreenKey},    {"Ctrl+O", kLayoutOpen},
      {"Ctrl+S", kLayoutSave},   {"Ctrl+V", kPasteGaugeKey},
  };
  return keys;
}

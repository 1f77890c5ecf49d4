#pragma once
// The main window's menu bar and accelerator keys as data: every pop-up, item, text (with its
// '&' mnemonic), separator and command id in order, and the keys with the commands they give.
// The frame builds its menu bar and shortcuts from these; the view handles the commands by id.
// No Qt.

#include <string>
#include <vector>

class MainMenu {
public:
  // Command ids: the menu's items and the accelerators. Where a key has an id of its own it runs
  // the same handler as its menu item.
  enum CommandId : unsigned {
    kNone = 0,
    kLayoutNew = 57600,
    kLayoutOpen = 57601,
    kLayoutSave = 57603,
    kLayoutSaveAs = 57604,
    kAppExit = 57665,
    kNewSimpleGauge = 32772,
    kNewScanGauge = 32773,
    kNewOdometer = 32774,
    kNewTransmission = 32775,
    kNewTankMinder = 32793,
    kNewMultibar = 32778,
    kNewHistogram = 32779,
    kNewClock = 32780,
    kNewMessageBox = 32802,
    kNewPicture = 32782,
    kNewDiagnosticsGauge = 32837,
    kNewText = 32783,
    kNewTireGauge = 32799,
    kDeleteGauge = 32788,
    kCopyGauge = 32833,
    kCopyGaugeKey = 32825,
    kPasteGauge = 32834,
    kPasteGaugeKey = 32826,
    kDiagnostics = 32812,
    kMaintenance = 32781,
    kTireStatus = 32798,
    kCommunications = 32776,
    kEngineType = 32795,
    kMessages = 32801,
    kAlarms = 32791,
    kDataLogging = 32777,
    kWallpaper = 32784,
    kRawLog = 32785,
    kEngineCorrections = 32790,
    kPidSniffer = 32794,
    kParameterEditor = 32803,
    kLockGauges = 32822,
    kDay = 32810,
    kNight = 32811,
    kDayNightTimer = 32830,
    kColorPaletteOptions = 32829,
    kFullScreen = 32814,
    kFullScreenKey = 32831,
    kHelpManual = 32838,
    kHelpFaq = 32839,
    kHelpWebsite = 32840,
    kAppAbout = 57664,
  };

  struct Entry {
    enum class Kind { Command, Popup, Separator };
    Kind kind;
    std::string text;          // with '&' before the mnemonic; empty for a separator
    unsigned id;               // the command; kNone for pop-ups and separators
    std::vector<Entry> items;  // a pop-up's entries
  };

  struct Accelerator {
    const char* keys;  // as Qt's key sequences spell them: "Ctrl+C", "Esc"
    unsigned id;
  };

  // The menu bar, left to right: pop-ups and the commands that sit directly on it.
  static const std::vector<Entry>& Bar();
  // Whether a menu-bar entry can be used, given which commands are: a command as it is, a
  // pop-up when at least one of its commands is (nested pop-ups count by the same rule), so a
  // pop-up that could only show disabled items is disabled itself.
  template <class IsCommandEnabled>
  static bool IsEnabled(const Entry& entry, const IsCommandEnabled& isCommandEnabled) {
    switch (entry.kind) {
      case Entry::Kind::Command:
        return isCommandEnabled(entry.id);
      case Entry::Kind::Popup:
        for (const Entry& item : entry.items)
          if (IsEnabled(item, isCommandEnabled)) return true;
        return false;
      case Entry::Kind::Separator:
        break;
    }
    return false;
  }
  static const std::vector<Accelerator>& Accelerators();
};

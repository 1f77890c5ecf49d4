#pragma once
// The data logger: appends one row of chosen parameter values to a text file at a fixed interval.
// This class holds the logger's state and its DataLog-Settings element of Settings.xml. One
// instance, g_pDataLog, made at start-up and deleted at shutdown by the main view; it lives on
// the user-interface thread only.

#include <array>
#include <cstdint>
#include <string>

namespace tinyxml2 {
class XMLDocument;
class XMLElement;
}  // namespace tinyxml2

class VDataLog {
public:
  // Room for logged parameter numbers, and how many of them the dialog, the view and a settings
  // file may fill.
  static constexpr int kPidCapacity = 100;
  static constexpr int kMaxPidCount = 99;

  VDataLog() = default;

  // Reads DataLog-Settings (under Root, Settings) of the settings document that the settings
  // reader loaded, whichever file that came from. A document without a root element shows
  // "Failed to load log file" and changes nothing; a missing DataLog-Settings changes nothing.
  // A missing or non-numeric Frequency, Num-Pids or File-Name leaves that setting as it is; the
  // count is clamped to kMaxPidCount and to the Log-Pid elements that are there.
  void LoadSettings(const tinyxml2::XMLDocument& doc);
  // Appends Frequency, Num-Pids, one Log-Pid per logged number and File-Name to parent.
  void SaveSettings(tinyxml2::XMLDocument& doc, tinyxml2::XMLElement* parent) const;

  // The logged numbers that count: m_nPidCount clamped to 0..kMaxPidCount.
  int PidCount() const;

  std::string m_strFileName = "DefaultLog.txt";  // the log file
  uint32_t m_nFrequency = 60;                    // seconds between rows
  bool m_bActive = false;                        // logging is on
  bool m_bLogWhenEngineOff = false;              // also log while the engine is stopped
  int m_nPidCount = 0;                           // number of logged parameters
  std::array<uint16_t, kPidCapacity> m_wPids{};  // the logged parameter numbers, in order
  uint32_t m_nElapsedMs = 0;                     // milliseconds counted towards the next row
};

// The program's logger; set by the main view.
extern VDataLog* g_pDataLog;

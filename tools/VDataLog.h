#pragma once
// The data logger: appends one row of chosen parameter values to a text file at a fixed interval.
// This class holds the logger's state, its DataLog-Settings element of Settings.xml and the tick
// that writes the rows (DataLogFile holds the file's lines and names). One instance, g_pDataLog,
// made at start-up, ticked every 100 ms and deleted at shutdown by the main view; it lives on the
// user-interface thread only and reads the value store, which the reader thread writes, through
// the parameter definitions.

#include <array>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

#include "platform/SaveError.h"
#include "tools/DataLogSettings.h"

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
  // Seconds between rows, as the dialog and a settings file may set them.
  static constexpr uint32_t kMinFrequency = 1;
  static constexpr uint32_t kMaxFrequency = 3600;
  // The engine counts as running above this engine speed (parameter 190, rpm).
  static constexpr uint16_t kEngineSpeedPid = 190;
  static constexpr float kEngineRunningRpm = 1.0f;

  VDataLog() = default;

  // Reads DataLog-Settings (under Root, Settings) of the settings document that the settings
  // reader loaded, whichever file that came from. A document without a root element shows
  // "Failed to load log file" and changes nothing; a missing DataLog-Settings changes nothing.
  // A missing or non-numeric Frequency, Num-Pids or File-Name leaves that setting as it is; the
  // frequency is clamped to kMinFrequency..kMaxFrequency, the count to kMaxPidCount and to the
  // Log-Pid elements that are there.
  void LoadSettings(const tinyxml2::XMLDocument& doc);
  // Appends Frequency, Num-Pids, one Log-Pid per logged number and File-Name to parent.
  void SaveSettings(tinyxml2::XMLDocument& doc, tinyxml2::XMLElement* parent) const;

  // The logged numbers that count: m_nPidCount clamped to 0..kMaxPidCount.
  int PidCount() const;
  // The logger's settings (the automatic start is the main view's: false here).
  DataLogSettings Settings() const;
  // Takes the logged parameters (the first kMaxPidCount), the interval (clamped as ClampFrequency
  // does), the file name and whether to log with the engine off; whether it logs stays as it is.
  void TakeSettings(const DataLogSettings& settings);
  // A number of seconds limited to kMinFrequency..kMaxFrequency.
  static uint32_t ClampFrequency(long long seconds);

  // Turns logging on into m_strFileName (a name the caller has checked): the file is made with its
  // first lines when nothing of its name is there, and one that is there is tried for appending.
  // When rows cannot go into it the user is told why (see Tick), and logging stays on.
  void Start();
  // The main view's tick: elapsedMs more have passed. While logging is on (and the engine runs,
  // unless logging with the engine off is chosen) the time counts, and once more than a whole
  // interval has been counted one row is appended to the file and the interval starts again,
  // keeping what was counted beyond it. With the engine stopped the time does not count, so the
  // first row after a start comes one full interval later.
  //
  // A row that cannot be written (the folder or the file is gone, the file is read-only, the disk
  // full) is lost and the interval still restarts: the next interval tries again, making the file
  // anew when it is not there, so logging goes on by itself once it can. The user is told when
  // rows stop going in, once for each reason, not at every interval.
  void Tick(unsigned elapsedMs);
  // Whether the logger logs: it is on and its file took the last row (or, before the first row,
  // was ready for rows when logging started).
  bool IsWriting() const { return m_bActive && !m_failure; }
  // One row, without its line end: the local hour, minute and second of now (each -1 when the
  // local time cannot be had), then each logged parameter's value with one decimal and a '.'
  // point (an empty field for a number the catalogue has no definition of, and for a value that
  // is not there: the value store has none), every field followed by a comma.
  // "9,5,3,12.5,1800.0,"
  std::string FormatRow() const;
  std::string FormatRow(std::time_t now) const;
  // Whether the engine counts as running: the value of parameter 190 is above 1 rpm (not without
  // a value, nor with a catalogue without its definition).
  static bool EngineRunning();

  std::string m_strFileName = "DefaultLog.txt";  // the log file
  uint32_t m_nFrequency = 60;                    // seconds between rows
  bool m_bActive = false;                        // logging is on
  bool m_bLogWhenEngineOff = false;              // also log while the engine is stopped
  int m_nPidCount = 0;                           // number of logged parameters
  std::array<uint16_t, kPidCapacity> m_wPids{};  // the logged parameter numbers, in order
  uint32_t m_nElapsedMs = 0;                     // milliseconds counted towards the next row

private:
  // What came of the last try to make the file ready or write a row: a failure not told before is
  // told; a success forgets the failure.
  void TookRow(bool bWritten, const SaveError& error);

  std::optional<SaveError> m_failure;  // why the last try failed; none after a success
};

// The program's logger; set by the main view.
extern VDataLog* g_pDataLog;

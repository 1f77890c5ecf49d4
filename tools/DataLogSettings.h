#pragma once
// What Advanced, Data Logging sets: the logged parameters, the seconds between rows, the log file,
// whether logging goes on with the engine stopped, and whether it starts with the program (the
// Auto-Data-Log-Flag setting, which the main view keeps). The logger gives and takes the rest
// (VDataLog::Settings, VDataLog::TakeSettings); the dialog shows and returns it all
// (VLogDlg::SetSettings, VLogDlg::Settings).

#include <cstdint>
#include <string>
#include <vector>

struct DataLogSettings {
  std::vector<uint16_t> m_pids;      // the logged parameter numbers, in order
  uint32_t m_nFrequency = 60;        // seconds between rows
  std::string m_strFileName;         // the log file
  bool m_bLogWhenEngineOff = false;  // also log while the engine is stopped
  bool m_bAutoStart = false;         // start logging with the program
};

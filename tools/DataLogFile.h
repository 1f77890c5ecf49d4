#pragma once
// The data logger's file: plain text, lines ended by CR LF, starting with "Log File" and the
// column line ("Hr","Min","Sec", and each logged parameter's abbreviation, every field followed by
// a comma), then one row per interval appended by the logger.
//
// The file's name comes from Settings.xml or the user, so what the program writes is confined to
// what a log file is: a name ending in ".txt" (in any case) that is not one of the program's own
// data files (DIAGNOSTICS.TXT ends in ".txt" too). Rows go only into a file whose first line is
// "Log File": a text file of the user's that happens to bear the name is never written to.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/SaveError.h"

class VDataLog;

class DataLogFile {
public:
  static constexpr const char* kExtension = ".txt";
  // The first line of every log the logger makes.
  static constexpr const char* kFirstLine = "Log File";

  // The first two lines for the logger's parameters. A logged number without a definition in the
  // catalogue is named by its number.
  static std::string Header(const VDataLog& log);
  // The first two lines for a list of parameter numbers.
  static std::string Header(std::span<const uint16_t> pids);
  // The file a typed name logs into: its last part lower-cased (the folders keep their case),
  // with ".txt" appended unless it already ends in ".txt". "Logs/Log1" gives "Logs/log1.txt".
  static std::string LogFileName(std::string_view typed);
  // True when name may be created as a new log file: not empty and ending in ".txt".
  static bool IsNewLogFileName(const std::string& name);
  // True when the logger may write to name: a log file's name that is none of the program's own
  // data files.
  static bool IsLogFileName(const std::string& name);
  // True when a typed name, or the log file it gives, is one of the program's own data files.
  static bool IsProgramDataFile(std::string_view typed);
  // Why the logger may not take a typed name, for a message to the user: the log file it gives is
  // one of the program's data files, or it gives no file name at all ("", "Logs/"). Empty when
  // the name may be taken.
  static std::string RefusedName(std::string_view typed);
  // True when name is a regular file whose first line is "Log File": a log the logger made.
  static bool HoldsLog(const std::string& name);
  // True when the logger may log into name: a log file's name with either nothing of that name
  // there yet (it is created) or a log the logger made (rows go after what it holds).
  static bool MayLogInto(const std::string& name);
  // Why the logger may not log into name, for a message to the user (see MayLogInto); empty when
  // it may.
  static std::string RefusedLog(const std::string& name);
  // Creates the logger's file with its first two lines when nothing of its name exists and the
  // name is a log file's; otherwise (and when creating fails) nothing happens. True when created.
  static bool CreateIfMissing(const VDataLog& log, SaveError* pError = nullptr);
  // Whether rows can go into the logger's file now: it is created with its first two lines when
  // nothing of its name is there; a file there must be a log the logger made that may be opened
  // for appending (nothing is written to it). False, with *pError saying why, when rows cannot go.
  static bool ReadyForRows(const VDataLog& log, SaveError* pError = nullptr);
  // Creates name anew with the first two lines for pids, replacing what the file held (in one
  // step: the old file or the new one, never a part). False, and nothing written, when name is
  // not a log file's or the write failed.
  static bool Recreate(const std::string& name, std::span<const uint16_t> pids, SaveError* pError = nullptr);
  // Appends one row and its CR LF to an existing log file, whole or not at all. A file that ends
  // in the middle of a line (cut short) gets a line end first, so the row starts a line of its
  // own. False when the name is not a log file's, the file is not there or is no log the logger
  // made, or the write failed.
  static bool AppendRow(const std::string& name, const std::string& row, SaveError* pError = nullptr);
};

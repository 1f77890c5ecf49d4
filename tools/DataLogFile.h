#pragma once
// The data logger's file: plain text, lines ended by CR LF, starting with "Log File" and the
// column line ("Hr","Min","Sec", and each logged parameter's abbreviation, every field followed by
// a comma), then one row per interval appended by the logger.
//
// The file's name comes from Settings.xml, so what the program creates is confined to what a log
// file is: a new file whose name ends in ".txt" (in any case). An existing file is never
// replaced here.

#include <string>

class VDataLog;

class DataLogFile {
public:
  static constexpr const char* kExtension = ".txt";

  // The first two lines for the logger's parameters. A logged number without a definition in the
  // catalogue is named by its number.
  static std::string Header(const VDataLog& log);
  // True when name may be created as a new log file: not empty and ending in ".txt".
  static bool IsNewLogFileName(const std::string& name);
  // Creates the logger's file with its first two lines when nothing of its name exists and the
  // name is a log file's; otherwise (and when creating fails) nothing happens. True when created.
  static bool CreateIfMissing(const VDataLog& log);
};

#pragma once
// The program's command line: the words after the program's name, joined by blanks. The shell
// keeps it twice, lower-cased in g_strCommandLine (where markers are looked for) and as typed in
// g_strCommandLineAsTyped (where file names are taken from, since Linux file names keep their
// case).

#include <optional>
#include <string>
#include <vector>

class CommandLine {
public:
  // "demo=" followed by a file name, which ends at the first blank or at the end of the line.
  static constexpr const char* kDemoMarker = "demo=";

  // The arguments after the program's name, joined by single blanks.
  static std::string Join(const std::vector<std::string>& arguments);
  // Sets g_strCommandLineAsTyped to asTyped and g_strCommandLine to it lower-cased.
  static void Install(const std::string& asTyped);
  // The file name after the first "demo=" of asTyped (found in any case), exactly as typed; none
  // when the marker is not there. "demo=" at the very end gives an empty name.
  static std::optional<std::string> DemoFileName(const std::string& asTyped);
};

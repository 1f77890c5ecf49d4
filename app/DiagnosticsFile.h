#pragma once
// DIAGNOSTICS.TXT, the fault history in the working folder: a header that the program writes
// when the file is missing at start-up (and that Clear History writes again), then one line per
// captured fault, appended by the fault capture to a file that exists.

#include <string>

class DiagnosticsFile {
public:
  static constexpr const char* kFileName = "DIAGNOSTICS.TXT";

  // The header's three blocks, lines ended by CR LF: the two title lines (90 bytes), the column
  // header (79) and the rule (79).
  static std::string Header();
  // Creates the file with its header when nothing of that name is there; an existing file (or
  // anything else of that name) is left as it is. Failures are not reported. True when the file
  // was created.
  static bool CreateIfMissing();
};

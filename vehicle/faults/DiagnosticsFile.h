#pragma once
// DIAGNOSTICS.TXT, the fault history in the working folder, and its one owner: a header that
// start-up writes when the file is missing (or, when start-up could not, FaultHistory at its next
// try) and Clear History writes anew, then one line per
// captured fault, appended (through FaultHistory) to a file that exists. The program never reads
// it. The three writers exclude each other, so Clear History on the window's thread and an append
// on the reader thread never interleave: a line lands wholly in the old file or wholly in the new.

#include <string>
#include <string_view>

#include "platform/SaveError.h"

class DiagnosticsFile {
public:
  static constexpr const char* kFileName = "DIAGNOSTICS.TXT";

  // The header's three blocks, lines ended by CR LF: the two title lines (90 bytes), the column
  // header (79) and the rule (79).
  static std::string Header();
  // Creates the file with its header when nothing of that name is there; an existing file (or
  // anything else of that name, also one made at the same moment) is left as it is. True when
  // something of the name is there afterwards, made now or found; false when nothing is, as it
  // could not be made, and *pError (when given) then says why.
  static bool CreateIfMissing(SaveError* pError = nullptr);
  // Clear History: the file holds the header alone, whatever it held (lines and notes go). A file
  // this user may not write, or anything but a regular file, in its place stays as it is; false
  // then, and *pError (when given) says why.
  static bool CreateAnew(SaveError* pError = nullptr);
  // What became of a line.
  enum class Append {
    Written,
    Missing,  // no file of the name: the history the user deleted, nothing written
    Refused,  // the file is there and did not take it (*pError says why)
  };
  // Appends line and CR LF at the end of the file, in one write, only when the file exists (a
  // history the user deleted stays deleted until start-up or Clear History makes it again) and
  // is a regular file; a line that does not fit whole leaves the file as it was.
  static Append AppendLine(std::string_view line, SaveError* pError = nullptr);
};

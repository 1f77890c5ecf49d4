#include "app/DiagnosticsFile.h"

#include "platform/AtomicFile.h"

std::string DiagnosticsFile::Header() {
  std::string header = "Diagnostic History File\r\n";
  header += "Feel free to add notes to this file, but do not move or delete.\r\n";
  header += "SRC TPE  ID MD COMPONENT                      MODE             MM/DD/YY HH:MM\r\n";
  header += std::string(77, '=') + "\r\n";
  return header;
}

bool DiagnosticsFile::CreateIfMissing() {
  // Anything of the name, also a link or a file this user may not write, stays untouched: the
  // notes the user keeps in it are worth more than a header.
  return CreateFileIfMissing(kFileName, Header());
}

#pragma once
// Which failed saves are news to the user: the first failure of a file, and a failure for another
// reason than the one last told. While a file keeps failing for the same reason it is not news, so
// code that saves on every tick, or writes a line at every capture, says it once; a save of the
// file that succeeds forgets it, and a later failure is news again. Not locked: its owner guards
// it.

#include <map>
#include <string>

#include "platform/SaveError.h"

class FailedSaves {
public:
  // The save of path failed with error (which may name another file of the save, its copy):
  // remembered, and true when it is news.
  bool Failed(const std::string& path, const SaveError& error);
  // The save of path succeeded: its next failure is news.
  void Saved(const std::string& path);
  // Every failure forgotten.
  void Clear();

private:
  std::map<std::string, SaveError> m_failing;  // by path: how its last save failed
};

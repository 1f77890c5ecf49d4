// The alarm and message files over arbitrary contents (the file, or its copy when the first input
// byte is odd; which of the two files by its second bit). What a load gives is saved, loaded
// again and saved again: both saves must be the same.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "tests/fuzz/FuzzScratch.h"
#include "tools/AlarmFile.h"
#include "tools/AlarmList.h"
#include "tools/MessageFile.h"
#include "tools/MessageList.h"

namespace {

struct RuleFileKind {
  const char* name;
  const char* copy;
  void (*load)();
  bool (*save)();  // false, and said, when the file was not written
};

const RuleFileKind kKinds[] = {
    {"AlarmData.xml", "backup/AlarmData.xml", AlarmFile::LoadAlarms, AlarmFile::SaveAlarms},
    {"Messages.xml", "backup/Messages.xml", MessageFile::LoadMessages, MessageFile::SaveMessages},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!fuzz::EnterScratchFolder() || size == 0) return 0;
  const RuleFileKind& kind = kKinds[(data[0] >> 1) & 1];
  std::remove(kind.name);
  fuzz::RemoveKeptFiles();
  std::remove(kind.copy);
  fuzz::WriteInput((data[0] & 1) ? kind.copy : kind.name, data + 1, size - 1);

  kind.load();
  // The pass and the evaluation over whatever was read.
  PlayAlarmSounds();
  EvaluateMessages();
  kind.save();
  const std::string first = fuzz::ReadFile(kind.name);

  std::remove(kind.copy);
  kind.load();
  kind.save();
  if (fuzz::ReadFile(kind.name) != first) __builtin_trap();
  ClearAlarms();
  ClearMessages();
  return 0;
}

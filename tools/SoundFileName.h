#pragma once
// The sound file of an alarm, as a name in AlarmData.xml or in the Sound Effect dialog: often
// written on Windows ("C:\Tyrna\ahooga.WAV"), so read here by these rules:
// - '\' separates folders as '/' does;
// - a relative name is found in the working folder;
// - a name that starts with a drive letter ("C:") and names nothing here is looked for by its
//   file name in the working folder;
// - the kind is told by the extension (from the last dot of the file name), without regard to case.

#include <string>
#include <string_view>

class SoundFileName {
public:
  enum class Kind { Other, Wave, Mp3 };

  static Kind KindOf(std::string_view name);
  // The absolute path to play the name from; empty for an empty name.
  static std::string Resolve(std::string_view name);
  // What a list shows of the name: its text after the last '/' or '\'.
  static std::string DisplayName(std::string_view name);
};

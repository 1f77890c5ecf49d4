/*
 * Reads alarm sound names written with either folder separator and possibly a drive letter. KindOf
 * picks the player by extension, Resolve turns a name into an absolute local path, and DisplayName
 * gives the list text; all three split at the last '/' or '\'.
 */
#include "tools/SoundFileName.h"

#include <filesystem>
#include <system_error>

#include "platform/AsciiText.h"

namespace {

std::string_view AfterLastSeparator(std::string_view name) {
  const size_t slash = name.find_last_of("/\\");
  return slash == std::string_view::npos ? name : name.substr(slash + 1);
}

bool StartsWithDriveLetter(std::string_view name) {
  return name.size() >= 2 && name[1] == ':' &&
         ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'));
}

}  // namespace

SoundFileName::Kind SoundFileName::KindOf(std::string_view name) {
  const std::string_view file = AfterLastSeparator(name);
  // The dot is looked for only after the last separator, so "sounds.v2/beep" has no extension,
  // while "ahooga.WAV" gives ".wav".
  const size_t dot = file.rfind('.');
  if (dot == std::string_view::npos) return Kind::Other;
  const std::string extension = AsciiLower(file.substr(dot));
  if (extension == ".wav") return Kind::Wave;
  if (extension == ".mp3") return Kind::Mp3;
  return Kind::Other;
}

std::string SoundFileName::Resolve(std::string_view name) {
  if (name.empty()) return {};
  std::string path(name);
  for (char& c : path)
    if (c == '\\') c = '/';
  std::error_code error;
  // "C:/Tyrna/ahooga.wav" that does not exist becomes "ahooga.wav", looked for in the working
  // folder; an error from exists counts as not there.
  if (StartsWithDriveLetter(path) && !std::filesystem::exists(path, error))
    path = std::string(AfterLastSeparator(path.substr(2)));
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  // If absolute fails, the name is returned as it stands after the steps above.
  return error ? path : absolute.lexically_normal().string();
}

std::string SoundFileName::DisplayName(std::string_view name) { return std::string(AfterLastSeparator(name)); }

#include "platform/MimeApplications.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/AsciiText.h"
#include "platform/WholeFile.h"

namespace {

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, separator))
    if (!part.empty()) parts.push_back(part);
  return parts;
}

// A relative folder in the variables does not count (the rules say so).
std::vector<std::string> Folders(const std::string& first, const std::string& list, const std::string& defaults) {
  std::vector<std::string> folders;
  if (!first.empty() && first.front() == '/') folders.push_back(first);
  for (const std::string& folder : Split(list.empty() ? defaults : list, ':'))
    if (folder.front() == '/') folders.push_back(folder);
  return folders;
}

// The values of one key of one group of a desktop-style file ("a.desktop;b.desktop;").
std::vector<std::string> ValuesOf(const std::string& bytes, const std::string& wantedGroup, const std::string& key) {
  std::vector<std::string> values;
  std::istringstream in(bytes);
  std::string line;
  std::string group;
  while (std::getline(in, line)) {
    line = std::string(AsciiTrimmed(line));
    if (line.empty() || line.front() == '#') continue;
    if (line.front() == '[') {
      group = line.substr(1, line.find(']') == std::string::npos ? std::string::npos : line.find(']') - 1);
      continue;
    }
    if (group != wantedGroup) continue;
    const size_t equals = line.find('=');
    if (equals == std::string::npos || AsciiTrimmed(std::string_view(line).substr(0, equals)) != key) continue;
    for (const std::string& value : Split(line.substr(equals + 1), ';'))
      if (const std::string_view v = AsciiTrimmed(value); !v.empty()) values.emplace_back(v);
  }
  return values;
}

std::string ReadText(const std::string& path) {
  const WholeFile file = WholeFile::Read(path);
  return file.GetState() == WholeFile::State::Read ? file.Bytes() : std::string();
}

bool IsExecutable(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// A program named by TryExec: a path, or a name on PATH.
bool ProgramThere(const std::string& program) {
  if (program.find('/') != std::string::npos) return IsExecutable(program);
  for (const std::string& folder : Split(Env("PATH"), ':'))
    if (IsExecutable(folder + "/" + program)) return true;
  return false;
}

// Whether the desktop entry of an id is installed in one of the applications folders and may be
// used. An id "vendor-app.desktop" may also stand in a subfolder, as "vendor/app.desktop".
bool Usable(const std::string& id, const std::vector<std::string>& applicationFolders) {
  std::vector<std::string> names{id};
  for (size_t dash = id.find('-'); dash != std::string::npos; dash = id.find('-', dash + 1)) {
    std::string nested = id;
    nested[dash] = '/';
    names.push_back(nested);
  }
  for (const std::string& folder : applicationFolders) {
    for (const std::string& name : names) {
      const WholeFile entry = WholeFile::Read(folder + "/" + name);
      if (entry.GetState() != WholeFile::State::Read) continue;
      // The first entry found for an id is the one that counts.
      const std::string& bytes = entry.Bytes();
      const auto hidden = ValuesOf(bytes, "Desktop Entry", "Hidden");
      if (!hidden.empty() && AsciiLower(hidden.front()) == "true") return false;
      const auto tryExec = ValuesOf(bytes, "Desktop Entry", "TryExec");
      if (!tryExec.empty() && !ProgramThere(tryExec.front())) return false;
      return true;
    }
  }
  return false;
}

}  // namespace

MimeApplications::Environment MimeApplications::Environment::FromProcess() {
  Environment environment;
  environment.home = Env("HOME");
  environment.configHome = Env("XDG_CONFIG_HOME");
  environment.configDirs = Env("XDG_CONFIG_DIRS");
  environment.dataHome = Env("XDG_DATA_HOME");
  environment.dataDirs = Env("XDG_DATA_DIRS");
  environment.currentDesktop = Env("XDG_CURRENT_DESKTOP");
  return environment;
}

std::vector<std::string> MimeApplications::For(const std::string& mimeType, const Environment& environment) {
  const std::string home = environment.home;
  const std::string configHome =
      !environment.configHome.empty() ? environment.configHome : (home.empty() ? std::string() : home + "/.config");
  const std::string dataHome =
      !environment.dataHome.empty() ? environment.dataHome : (home.empty() ? std::string() : home + "/.local/share");
  const std::vector<std::string> configFolders = Folders(configHome, environment.configDirs, "/etc/xdg");
  std::vector<std::string> applicationFolders;
  for (const std::string& folder : Folders(dataHome, environment.dataDirs, "/usr/local/share:/usr/share"))
    applicationFolders.push_back(folder + "/applications");

  // The lists, the most important first: the configuration folders, then the applications
  // folders; in each, the running desktop's own lists before the plain one.
  std::vector<std::string> lists;
  const auto addLists = [&](const std::string& folder) {
    for (const std::string& desktop : Split(environment.currentDesktop, ':'))
      lists.push_back(folder + "/" + AsciiLower(desktop) + "-mimeapps.list");
    lists.push_back(folder + "/mimeapps.list");
  };
  for (const std::string& folder : configFolders) addLists(folder);
  for (const std::string& folder : applicationFolders) addLists(folder);

  std::vector<std::string> candidates;
  std::set<std::string> removed;
  const auto add = [&](const std::vector<std::string>& ids) {
    for (const std::string& id : ids)
      if (!removed.count(id) && std::find(candidates.begin(), candidates.end(), id) == candidates.end())
        candidates.push_back(id);
  };
  for (const std::string& list : lists) {
    const std::string bytes = ReadText(list);
    if (bytes.empty()) continue;
    add(ValuesOf(bytes, "Default Applications", mimeType));
    add(ValuesOf(bytes, "Added Associations", mimeType));
    for (const std::string& id : ValuesOf(bytes, "Removed Associations", mimeType)) removed.insert(id);
  }
  for (const std::string& folder : applicationFolders)
    add(ValuesOf(ReadText(folder + "/mimeinfo.cache"), "MIME Cache", mimeType));

  std::vector<std::string> usable;
  for (const std::string& id : candidates)
    if (Usable(id, applicationFolders)) usable.push_back(id);
  return usable;
}

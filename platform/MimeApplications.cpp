#include "platform/MimeApplications.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/AsciiText.h"
#include "platform/WholeFile.h"

namespace {

// The terminal emulators an opener starts a terminal program in: Debian's alternative and the
// launcher of the XDG proposal, which the shell opener and newer GIO ask for, then the emulators
// GIO looks for by name.
constexpr std::array kTerminals{"x-terminal-emulator",
                                "xdg-terminal-exec",
                                "kgx",
                                "gnome-terminal",
                                "mate-terminal",
                                "xfce4-terminal",
                                "tilix",
                                "konsole",
                                "nxterm",
                                "color-xterm",
                                "rxvt",
                                "dtterm",
                                "xterm"};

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

// The value of each line "key=value" of one group of a desktop-style file, trimmed, in order.
std::vector<std::string> LinesOf(const std::string& bytes, const std::string& wantedGroup, const std::string& key) {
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
    values.emplace_back(AsciiTrimmed(std::string_view(line).substr(equals + 1)));
  }
  return values;
}

// The values of one key as a list ("a.desktop;b.desktop;").
std::vector<std::string> ValuesOf(const std::string& bytes, const std::string& wantedGroup, const std::string& key) {
  std::vector<std::string> values;
  for (const std::string& line : LinesOf(bytes, wantedGroup, key))
    for (const std::string& value : Split(line, ';'))
      if (const std::string_view v = AsciiTrimmed(value); !v.empty()) values.emplace_back(v);
  return values;
}

// The value of one key of a desktop entry; empty where it has none.
std::string EntryValue(const std::string& bytes, const std::string& key) {
  const std::vector<std::string> lines = LinesOf(bytes, "Desktop Entry", key);
  return lines.empty() ? std::string() : lines.front();
}

bool IsTrue(const std::string& value) { return value == "true" || value == "1"; }

std::string ReadText(const std::string& path) {
  const WholeFile file = WholeFile::Read(path);
  return file.GetState() == WholeFile::State::Read ? file.Bytes() : std::string();
}

bool IsExecutable(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// A program: a path, or a name found in the folders of PATH.
bool ProgramThere(const std::string& program, const MimeApplications::Environment& environment) {
  if (program.empty()) return false;
  if (program.find('/') != std::string::npos) return IsExecutable(program);
  for (const std::string& folder : Split(environment.path.empty() ? "/bin:/usr/bin" : environment.path, ':'))
    if (IsExecutable(folder + "/" + program)) return true;
  return false;
}

// The program an Exec line starts: its first word, with the quotes and escapes of the desktop
// entry rules taken away.
std::string ProgramOf(const std::string& exec) {
  std::string program;
  char quote = 0;
  for (size_t i = 0; i < exec.size(); ++i) {
    const char c = exec[i];
    if (quote) {
      if (c == quote) {
        quote = 0;
      } else if (c == '\\' && quote == '"' && i + 1 < exec.size()) {
        program += exec[++i];
      } else {
        program += c;
      }
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == ' ' || c == '\t') {
      if (!program.empty()) break;
    } else if (c == '\\' && i + 1 < exec.size()) {
      program += exec[++i];
    } else {
      program += c;
    }
  }
  return program;
}

// A desktop entry as the opener finds it.
struct Entry {
  bool usable = false;    // installed, an application, not hidden, its programs there
  bool terminal = false;  // runs in a terminal
};

// The installed entry of an id, from the first applications folder that holds it. An id
// "vendor-app.desktop" may also stand in a subfolder, as "vendor/app.desktop".
Entry Find(const std::string& id, const std::vector<std::string>& applicationFolders,
           const MimeApplications::Environment& environment) {
  std::vector<std::string> names{id};
  for (size_t dash = id.find('-'); dash != std::string::npos; dash = id.find('-', dash + 1)) {
    std::string nested = id;
    nested[dash] = '/';
    names.push_back(nested);
  }
  for (const std::string& folder : applicationFolders) {
    for (const std::string& name : names) {
      const WholeFile file = WholeFile::Read(folder + "/" + name);
      if (file.GetState() != WholeFile::State::Read) continue;
      // The first entry found for an id is the one that counts.
      const std::string& bytes = file.Bytes();
      Entry entry;
      entry.terminal = IsTrue(AsciiLower(EntryValue(bytes, "Terminal")));
      const std::string tryExec = EntryValue(bytes, "TryExec");
      const std::string exec = EntryValue(bytes, "Exec");
      entry.usable = EntryValue(bytes, "Type") == "Application" && !IsTrue(AsciiLower(EntryValue(bytes, "Hidden"))) &&
                     (tryExec.empty() || ProgramThere(tryExec, environment)) &&
                     (exec.empty() || ProgramThere(ProgramOf(exec), environment));
      return entry;
    }
  }
  return {};
}

// The usable entries for mimeType in the opener's order, each with what it needs to run.
std::vector<std::pair<std::string, Entry>> Candidates(const std::string& mimeType,
                                                      const MimeApplications::Environment& environment) {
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

  // Every default of every list comes before the associations; a removal takes an association
  // away from the lists of less weight and the caches, never a default.
  std::vector<std::string> defaults;
  std::vector<std::string> associations;
  std::set<std::string> removed;
  const auto add = [](std::vector<std::string>& to, const std::vector<std::string>& ids,
                      const std::set<std::string>& skipped) {
    for (const std::string& id : ids)
      if (!skipped.count(id) && std::find(to.begin(), to.end(), id) == to.end()) to.push_back(id);
  };
  for (const std::string& list : lists) {
    const std::string bytes = ReadText(list);
    if (bytes.empty()) continue;
    add(defaults, ValuesOf(bytes, "Default Applications", mimeType), {});
    add(associations, ValuesOf(bytes, "Added Associations", mimeType), removed);
    for (const std::string& id : ValuesOf(bytes, "Removed Associations", mimeType)) removed.insert(id);
  }
  for (const std::string& folder : applicationFolders)
    add(associations, ValuesOf(ReadText(folder + "/mimeinfo.cache"), "MIME Cache", mimeType), removed);

  std::vector<std::string> ordered = defaults;
  add(ordered, associations, {});
  std::vector<std::pair<std::string, Entry>> usable;
  for (const std::string& id : ordered)
    if (const Entry entry = Find(id, applicationFolders, environment); entry.usable) usable.emplace_back(id, entry);
  return usable;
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
  environment.path = Env("PATH");
  return environment;
}

std::vector<std::string> MimeApplications::For(const std::string& mimeType, const Environment& environment) {
  std::vector<std::string> ids;
  for (const auto& [id, entry] : Candidates(mimeType, environment)) ids.push_back(id);
  return ids;
}

std::optional<std::string> MimeApplications::Opener(const std::string& mimeType, const Environment& environment) {
  const auto candidates = Candidates(mimeType, environment);
  if (candidates.empty()) return std::nullopt;
  // The opener starts its first choice or nothing: a terminal program without a terminal fails,
  // and no other entry is tried.
  const auto& [id, entry] = candidates.front();
  if (entry.terminal && !HasTerminal(environment)) return std::nullopt;
  return id;
}

bool MimeApplications::HasTerminal(const Environment& environment) {
  return std::any_of(kTerminals.begin(), kTerminals.end(),
                     [&](const char* terminal) { return ProgramThere(terminal, environment); });
}

#pragma once
// Whether the desktop has a program that shows a kind of file (a MIME type such as
// "application/pdf" or "text/plain"), as the desktop's own opener finds and starts one: the
// associations of the mimeapps.list files along the configuration and data folders (the user's
// first, then the system's; each "<desktop>-mimeapps.list" of the running desktop before the plain
// one) and the caches of the installed programs' desktop entries (applications/mimeinfo.cache).
//
// The opener takes its first choice and no other: the first default that is installed and usable
// (a default counts whatever a list removes), else the first usable association that no list of
// more weight removes. An entry is usable when it is installed, is an application, is not hidden,
// and the programs it names (TryExec, and the first word of Exec) are there. A program that runs
// in a terminal (Terminal=true) shows the file only where a terminal emulator is installed for the
// opener to start it in; without one the opener says it started and nothing shows.
//
// Only files are read, a few small ones, and no program is started: the window's thread may ask.
// The folders are those of the XDG base directory rules, from the environment or given.

#include <optional>
#include <string>
#include <vector>

class MimeApplications {
public:
  // The folders and the desktop that decide: each as its environment variable gives it, empty
  // where unset (the rules' defaults then apply: ~/.config, /etc/xdg, ~/.local/share,
  // /usr/local/share:/usr/share; and /bin:/usr/bin for programs).
  struct Environment {
    std::string home;            // HOME
    std::string configHome;      // XDG_CONFIG_HOME
    std::string configDirs;      // XDG_CONFIG_DIRS, colon-separated
    std::string dataHome;        // XDG_DATA_HOME
    std::string dataDirs;        // XDG_DATA_DIRS, colon-separated
    std::string currentDesktop;  // XDG_CURRENT_DESKTOP, colon-separated names
    std::string path;            // PATH: where programs named without a folder are found
    static Environment FromProcess();
  };

  // The desktop entries (ids such as "org.gnome.Evince.desktop") that open mimeType, the opener's
  // first choice first, each once; only those that are installed and usable.
  static std::vector<std::string> For(const std::string& mimeType, const Environment& environment);
  // The entry the desktop's opener starts for a file of mimeType; none when it starts nothing
  // that shows the file (no usable entry, or its first choice needs a terminal and there is none).
  static std::optional<std::string> Opener(const std::string& mimeType, const Environment& environment);
  static bool Opens(const std::string& mimeType, const Environment& environment) {
    return Opener(mimeType, environment).has_value();
  }
  // Whether a terminal emulator is installed that the openers start a terminal program in (the
  // Debian alternative x-terminal-emulator, xdg-terminal-exec, or one of the emulators GIO knows).
  static bool HasTerminal(const Environment& environment);
};

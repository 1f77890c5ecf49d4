#pragma once
// Whether the desktop has a program for a kind of file (a MIME type such as "application/pdf"), as
// the desktop's own opener finds one: the associations of the mimeapps.list files along the
// configuration and data folders (the user's first, then the system's; each
// "<desktop>-mimeapps.list" of the running desktop before the plain one) and the caches of the
// installed programs' desktop entries (applications/mimeinfo.cache). An association that a more
// important list removes does not count, nor one whose desktop entry is not installed, is hidden,
// or names a program (TryExec) that is not there.
//
// Only files are read, a few small ones, and no program is started: the window's thread may ask.
// The folders are those of the XDG base directory rules, from the environment or given.

#include <string>
#include <vector>

class MimeApplications {
public:
  // The folders and the desktop that decide: each as its environment variable gives it, empty
  // where unset (the rules' defaults then apply: ~/.config, /etc/xdg, ~/.local/share,
  // /usr/local/share:/usr/share).
  struct Environment {
    std::string home;            // HOME
    std::string configHome;      // XDG_CONFIG_HOME
    std::string configDirs;      // XDG_CONFIG_DIRS, colon-separated
    std::string dataHome;        // XDG_DATA_HOME
    std::string dataDirs;        // XDG_DATA_DIRS, colon-separated
    std::string currentDesktop;  // XDG_CURRENT_DESKTOP, colon-separated names
    static Environment FromProcess();
  };

  // The desktop entries (ids such as "org.gnome.Evince.desktop") that open mimeType, the most
  // preferred first, each once; only those that are installed and usable.
  static std::vector<std::string> For(const std::string& mimeType, const Environment& environment);
  static bool AnyFor(const std::string& mimeType, const Environment& environment) {
    return !For(mimeType, environment).empty();
  }
};

#pragma once
// A desktop of the test's own for the life of the object: the XDG configuration and data folders
// (XDG_CONFIG_HOME, XDG_CONFIG_DIRS, XDG_DATA_HOME, XDG_DATA_DIRS) point into a temporary folder
// and the running desktop's name (XDG_CURRENT_DESKTOP) is unset, so the desktop has a program for
// a kind of file only where the test installs one. At the end the variables are as they were.

#include <optional>
#include <string>
#include <utility>
#include <vector>

class TestDesktop {
public:
  TestDesktop();
  ~TestDesktop();
  TestDesktop(const TestDesktop&) = delete;
  TestDesktop& operator=(const TestDesktop&) = delete;

  // Installs a program that shows files of mimeType ("application/pdf"): its desktop entry, whose
  // program is there, and the installed programs' cache naming it (for that kind alone: a second
  // call replaces the first).
  void InstallProgramFor(const std::string& mimeType);
  const std::string& Path() const { return m_path; }

private:
  std::string m_path;
  std::vector<std::pair<const char*, std::optional<std::string>>> m_previous;
};

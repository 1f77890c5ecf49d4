/*
 * Builds a temporary XDG tree and points the process's XDG variables into it, keeping each
 * variable's previous value or its absence so the destructor puts them back before removing the
 * tree. InstallProgramFor writes a stub script, a desktop entry and a mimeinfo.cache into that
 * tree.
 */
#include "tests/support/TestDesktop.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <sys/stat.h>

#include "tests/support/TempWorkDir.h"

TestDesktop::TestDesktop() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "tyrna-desktop-XXXXXX").string();
  if (!::mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
  m_path = tmpl;
  // Every folder the variables or InstallProgramFor point at, share/applications included.
  for (const char* folder : {"config", "etc", "data", "share", "share/applications", "bin"})
    std::filesystem::create_directories(m_path + "/" + folder);
  // An empty value stands for unsetting the variable, as for XDG_CURRENT_DESKTOP.
  const std::pair<const char*, std::string> variables[] = {{"XDG_CONFIG_HOME", m_path + "/config"},
                                                           {"XDG_CONFIG_DIRS", m_path + "/etc"},
                                                           {"XDG_DATA_HOME", m_path + "/data"},
                                                           {"XDG_DATA_DIRS", m_path + "/share"},
                                                           {"XDG_CURRENT_DESKTOP", ""}};
  for (const auto& [name, value] : variables) {
    const char* previous = std::getenv(name);
    // nullopt marks a variable that was unset, so the destructor unsets it rather than setting it
    // empty.
    m_previous.emplace_back(name, previous ? std::optional<std::string>(previous) : std::nullopt);
    if (value.empty())
      ::unsetenv(name);
    else
      ::setenv(name, value.c_str(), 1);
  }
}

TestDesktop::~TestDesktop() {
  for (const auto& [name, value] : m_previous) {
    if (value)
      ::setenv(name, value->c_str(), 1);
    else
      ::unsetenv(name);
  }
  std::error_code error;
  std::filesystem::remove_all(m_path, error);
}

void TestDesktop::InstallProgramFor(const std::string& mimeType) {
  const std::string program = m_path + "/bin/reader";
  // The script is only a shebang line, so running it does nothing; 0755 makes it executable.
  WriteFileBytes(program, "#!/bin/sh\n");
  ::chmod(program.c_str(), 0755);
  WriteFileBytes(
      m_path + "/share/applications/reader.desktop",
      "[Desktop Entry]\nType=Application\nName=Reader\nExec=" + program + " %f\nMimeType=" + mimeType + ";\n");
  WriteFileBytes(m_path + "/share/applications/mimeinfo.cache", "[MIME Cache]\n" + mimeType + "=reader.desktop;\n");
}

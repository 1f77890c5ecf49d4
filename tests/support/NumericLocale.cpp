/*
 * Tries the German locale names in turn. If none is installed, it builds the locale with
 * localedef, points LOCPATH at the result and tries again.
 */
#include "tests/support/NumericLocale.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

bool TrySet() {
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE"})
    if (std::setlocale(LC_NUMERIC, name)) return true;
  return false;
}

}  // namespace

GermanNumericLocale::GermanNumericLocale() {
  if (TrySet()) {
    m_active = true;
    return;
  }
  const std::string dir = (std::filesystem::temp_directory_path() / "tyrna-locale").string();
  std::filesystem::create_directories(dir);
  const std::string command = "localedef -i de_DE -f UTF-8 '" + dir + "/de_DE.UTF-8' >/dev/null 2>&1";
  // Goes on when localedef succeeded or its output already exists; otherwise Active stays false.
  if (std::system(command.c_str()) != 0 && !std::filesystem::exists(dir + "/de_DE.UTF-8")) return;
  ::setenv("LOCPATH", dir.c_str(), 1);
  m_active = TrySet();
}

// Restores "C" even when the switch never happened.
GermanNumericLocale::~GermanNumericLocale() { std::setlocale(LC_NUMERIC, "C"); }

/*
 * Makes and enters a temporary working folder per object and removes it at the end, with
 * whole-file helpers and copiers that seed the current folder from resources/data/ and
 * resources/demo/seed/. The copiers write by bare file name, so they fill a TempWorkDir's folder
 * only while one is live.
 */
#include "tests/support/TempWorkDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

#include "app/FirstStartScreen.h"

TempWorkDir::TempWorkDir() {
  char cwd[4096];
  // A working folder whose path does not fit the buffer leaves m_previous empty, and the
  // destructor then does not change back.
  if (::getcwd(cwd, sizeof cwd)) m_previous = cwd;
  std::string tmpl = (std::filesystem::temp_directory_path() / "tyrna-test-XXXXXX").string();
  // mkdtemp replaces the six X's in place, which is why tmpl is a writable std::string.
  if (!::mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
  m_path = tmpl;
  if (::chdir(m_path.c_str()) != 0) throw std::runtime_error("chdir failed");
}

TempWorkDir::~TempWorkDir() {
  if (!m_previous.empty() && ::chdir(m_previous.c_str()) != 0) {
    // Nothing better to do in a destructor; the next test makes its own folder.
  }
  std::error_code ec;
  // The error_code overload keeps remove_all from throwing out of the destructor.
  std::filesystem::remove_all(m_path, ec);
}

std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  // A file that cannot be opened yields an empty string.
  out << in.rdbuf();
  return out.str();
}

void WriteFileBytes(const std::string& path, const std::string& bytes) {
  // trunc replaces an existing file whole.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

void MakeFolder(const std::string& path) { std::filesystem::create_directories(path); }

std::string ShippedDataPath(const std::string& name) {
  return std::string(TYRNA_SOURCE_DIR) + "/resources/data/" + name;
}

void CopyShippedData(std::initializer_list<const char*> names) {
  for (const char* name : names) {
    if (!std::filesystem::is_regular_file(ShippedDataPath(name)))
      throw std::runtime_error(std::string("resources/data/ ships no ") + name);
    WriteFileBytes(name, ReadFileBytes(ShippedDataPath(name)));
  }
}

std::vector<std::string> CopyAllShippedData() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(ShippedDataPath(""))) {
    if (!entry.is_regular_file()) continue;
    names.push_back(entry.path().filename().string());
    WriteFileBytes(names.back(), ReadFileBytes(entry.path().string()));
  }
  return names;
}

std::string DemoSeedPath(const std::string& name) {
  return std::string(TYRNA_SOURCE_DIR) + "/resources/demo/seed/" + name;
}

void CopyDemoSeed() {
  for (const auto& entry : std::filesystem::directory_iterator(DemoSeedPath("")))
    if (entry.is_regular_file()) WriteFileBytes(entry.path().filename().string(), ReadFileBytes(entry.path().string()));
  for (const auto& entry : std::filesystem::directory_iterator(ShippedDataPath(""))) {
    const std::string name = entry.path().filename().string();
    // exists looks in the working folder, as name is relative.
    if (entry.is_regular_file() && !std::filesystem::exists(name))
      WriteFileBytes(name, ReadFileBytes(entry.path().string()));
  }
}

void CopyShippedScreen(const std::string& name) {
  // The screen is the file of the first entry of FirstStartScreen::kSizes, written under name.
  WriteFileBytes(name, ReadFileBytes(ShippedDataPath(FirstStartScreen::kSizes[0].fileName)));
  for (const auto& entry : std::filesystem::directory_iterator(ShippedDataPath(""))) {
    const std::string file = entry.path().filename().string();
    // find matches ".trp." anywhere in the name, not only as the extension.
    if (entry.is_regular_file() && (file.find(".trp.") != std::string::npos || file == "Tire-Data.xml"))
      WriteFileBytes(file, ReadFileBytes(entry.path().string()));
  }
}

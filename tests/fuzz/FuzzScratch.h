#pragma once
// What the fuzzers share: message boxes answered silently, a scratch working folder (with backup/)
// entered once and cleared of the files loads kept aside, writing an input as a file and reading a
// file whole, and the check that no value
// in the store reads inf or NaN.
//
// The scratch folder lies in memory (/dev/shm) where the machine has it: the file formats' saves
// flush every file to the disk, which on a disk costs milliseconds a save and held those fuzzers to
// a few dozen inputs a second. In memory a flush costs nothing, and the saves still go the whole
// way (temporary file, rename, copy under backup/).

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/UserInterface.h"
#include "vehicle/j1939/J1939Parser.h"

namespace fuzz {

class QuietUi : public UserInterface {
public:
  int MessageBox(const std::string&, const std::string&, unsigned) override { return IDOK; }
};

// A fresh folder for this run's files, in memory where the machine has it; empty when none
// could be made.
inline std::string MakeScratchFolder() {
  for (const char* parent : {"/dev/shm", "/tmp"}) {
    std::string dir = std::string(parent) + "/tyrna-fuzz-XXXXXX";
    if (mkdtemp(dir.data())) return dir;
  }
  return {};
}

// Installs the quiet interface and enters a fresh scratch folder, which goes when the run ends
// (memory is not given back otherwise); true once that worked. A run that crashes leaves it.
inline bool EnterScratchFolder() {
  static QuietUi ui;
  static std::string dir;
  static const bool ready = [] {
    SetUserInterface(&ui);
    dir = MakeScratchFolder();
    if (dir.empty()) return false;
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(dir, ignored);
    });
    return chdir(dir.c_str()) == 0 && mkdir("backup", 0755) == 0;
  }();
  return ready;
}

// Removes the files that loads kept aside ("<name>.bad", "<name>.bad.1", ...) in the scratch
// folder and its backup/, so they do not pile up over the inputs.
inline void RemoveKeptFiles() {
  for (const char* folder : {".", "backup"}) {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored))
      if (entry.path().filename().string().find(".bad") != std::string::npos)
        std::filesystem::remove(entry.path(), ignored);
  }
}

// The bytes as the whole file path (no flush to disk: the fuzzers write thousands a second).
inline void WriteInput(const char* path, const uint8_t* data, size_t size) {
  if (FILE* f = std::fopen(path, "wb")) {
    std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
}

// The whole file; empty when it cannot be read.
inline std::string ReadFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Aborts, naming the number, when a value of the store reads inf or NaN, English or metric: each of
// `known` (the store's GetKnownNumbers(), which a caller checking after every frame keeps), the
// peaks and the cruise state (85), which the store answers for besides. `after` names what came
// last, for the message.
inline void CheckStoreFinite(const J1939Parser& store, const std::vector<uint16_t>& known,
                             const char* after = "the input") {
  const auto check = [&store, after](unsigned n) {
    const float english = store.GetValue(n), metric = store.GetMetricValue(n);
    if (std::isfinite(english) && std::isfinite(metric)) return;
    std::fprintf(stderr, "number %u holds %g / %g after %s\n", n, static_cast<double>(english),
                 static_cast<double>(metric), after);
    std::abort();
  };
  for (const uint16_t n : known) check(n);
  for (const uint16_t n : J1939Parser::kPeakNumbers) check(n);
  check(85);
}

inline void CheckStoreFinite(const J1939Parser& store) { CheckStoreFinite(store, store.GetKnownNumbers()); }

}  // namespace fuzz

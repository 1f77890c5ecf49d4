#pragma once
// What the file fuzzers share: message boxes answered silently, a scratch working folder (with
// backup/) entered once, and writing an input as a file.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/UserInterface.h"

namespace fuzz {

class QuietUi : public UserInterface {
public:
  int MessageBox(const std::string&, const std::string&, unsigned) override { return IDOK; }
};

// Installs the quiet interface and enters a fresh scratch folder; true once that worked.
inline bool EnterScratchFolder() {
  static QuietUi ui;
  static const bool ready = [] {
    SetUserInterface(&ui);
    char dir[] = "/tmp/tyrna-fuzz-XXXXXX";
    return mkdtemp(dir) && chdir(dir) == 0 && mkdir("backup", 0755) == 0;
  }();
  return ready;
}

// The bytes as the whole file path (no flush to disk: the fuzzers write thousands a second).
inline void WriteInput(const char* path, const uint8_t* data, size_t size) {
  if (FILE* f = std::fopen(path, "wb")) {
    std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
}

}  // namespace fuzz

#pragma once
// What the programs that write a shipped file share: their arguments ([--check] [path]) and writing
// the file, or with --check, failing when the kept file differs from what would be written.
// Header only.

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

struct GeneratorArgs {
  bool check = false;
  std::string path;  // a file or a folder, as the program writes
};

// "--check" anywhere; any other argument replaces the default path.
inline GeneratorArgs ReadGeneratorArgs(int argc, char** argv, std::string defaultPath) {
  GeneratorArgs args{false, std::move(defaultPath)};
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--check")
      args.check = true;
    else
      args.path = arg;
  }
  return args;
}

// Writes the bytes as the whole file, or when checking compares them with it; 0 when that worked,
// else 1 after a message naming the file (and `tool`, the program that writes it).
inline int WriteOrCheck(const std::string& path, const std::string& bytes, bool check, const char* tool) {
  if (check) {
    std::ifstream in(path, std::ios::binary);
    const std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (kept == bytes) return 0;
    std::fprintf(stderr, "%s is not what %s writes: run it and commit the file\n", path.c_str(), tool);
    return 1;
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  if (out.flush()) return 0;
  std::fprintf(stderr, "cannot write %s\n", path.c_str());
  return 1;
}

#include "app/CommandLine.h"

#include "app/ShellGlobals.h"
#include "platform/AsciiText.h"

std::string CommandLine::Join(const std::vector<std::string>& arguments) {
  std::string line;
  for (const std::string& argument : arguments) {
    if (!line.empty()) line += ' ';
    line += argument;
  }
  return line;
}

void CommandLine::Install(const std::string& asTyped) {
  g_strCommandLineAsTyped = asTyped;
  g_strCommandLine = AsciiLower(asTyped);
}

std::optional<std::string> CommandLine::DemoFileName(const std::string& asTyped) {
  // Lower-casing keeps every byte's position, so the marker found in the lowered line points
  // at the name as typed.
  const std::string marker = kDemoMarker;
  const auto at = AsciiLower(asTyped).find(marker);
  if (at == std::string::npos) return std::nullopt;
  const auto start = at + marker.size();
  const auto end = asTyped.find_first_of(" \t", start);
  return asTyped.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

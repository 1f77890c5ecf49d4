#include "app/CommandLine.h"

#include "app/ShellGlobals.h"

std::string CommandLine::Join(const std::vector<std::string>& arguments) {
  std::string line;
  for (const std::string& argument : arguments) {
    if (!line.empty()) line += ' ';
    line += argument;
  }
  return line;
}

std::string CommandLine::Lowered(const std::string& text) {
  std::string lowered = text;
  for (char& c : lowered)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lowered;
}

void CommandLine::Install(const std::string& asTyped) {
  g_strCommandLineAsTyped = asTyped;
  g_strCommandLine = Lowered(asTyped);
}

std::optional<std::string> CommandLine::DemoFileName(const std::string& asTyped) {
  // Lower-casing keeps every byte's position, so the marker found in the lowered line points
  // at the name as typed.
  const std::string marker = kDemoMarker;
  const auto at = Lowered(asTyped).find(marker);
  if (at == std::string::npos) return std::nullopt;
  const auto start = at + marker.size();
  const auto end = asTyped.find_first_of(" \t", start);
  return asTyped.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

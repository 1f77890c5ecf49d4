// The screen file reader over arbitrary file contents (the file, or its copy when the first input
// byte is odd), with each panel's shared part read as the panels read it. What it reads is saved,
// read again and saved again: both saves must be the same.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <tinyxml2.h>
#include <unistd.h>
#include <vector>

#include "app/ScreenFile.h"
#include "app/VColorPalette.h"
#include "gauges/PanelXml.h"
#include "tests/fuzz/FuzzScratch.h"

namespace {
std::string ReadAll(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::vector<PanelXml::Common> LoadPanels(ScreenFile& screen, ScreenFile::LoadResult& result) {
  std::vector<PanelXml::Common> panels;
  result = screen.Load("fuzz.scr.xml", [&](char cType, int nNumber, const tinyxml2::XMLDocument& doc) {
    if (cType != '0') return;
    PanelXml::Common common;
    PanelXml::ReadCommon(PanelXml::FindPanel(doc, nNumber), common);
    panels.push_back(common);
  });
  return panels;
}

std::string SaveAndRead(const ScreenFile& screen, const std::vector<PanelXml::Common>& panels) {
  screen.Save("fuzz.scr.xml", g_pPalette->m_nShaderPos, [&](tinyxml2::XMLDocument& doc, tinyxml2::XMLElement* e) {
    int n = 0;
    for (const PanelXml::Common& common : panels) PanelXml::WriteCommon(doc, ScreenFile::AppendPanelElement(doc, e, ++n), common);
    return n;
  });
  return ReadAll("fuzz.scr.xml");
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!fuzz::EnterScratchFolder() || size == 0) return 0;
  std::remove("fuzz.scr.xml");
  std::remove("backup/fuzz.scr.xml");
  fuzz::WriteInput((data[0] & 1) ? "backup/fuzz.scr.xml" : "fuzz.scr.xml", data + 1, size - 1);

  EnsureDefaultPalette();
  ScreenFile screen;
  ScreenFile::LoadResult result;
  const std::vector<PanelXml::Common> panels = LoadPanels(screen, result);
  if (result != ScreenFile::LoadResult::Loaded) return 0;
  const std::string first = SaveAndRead(screen, panels);

  std::remove("backup/fuzz.scr.xml");
  ScreenFile again;
  const std::vector<PanelXml::Common> againPanels = LoadPanels(again, result);
  if (result != ScreenFile::LoadResult::Loaded || againPanels != panels) __builtin_trap();
  if (SaveAndRead(again, againPanels) != first) __builtin_trap();
  return 0;
}

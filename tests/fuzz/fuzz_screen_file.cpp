// The screen file reader over arbitrary file contents (the file, or its copy when the first input
// byte is odd), with each panel's shared part read as the panels read it, and a simple gauge's and
// a diagnostics panel's settings too. What it reads is saved, read again and saved again: both saves must be the same.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <tinyxml2.h>
#include <vector>

#include "app/ScreenFile.h"
#include "app/VColorPalette.h"
#include "gauges/DiagPanelSettings.h"
#include "gauges/PanelXml.h"
#include "gauges/SimpleGaugeSettings.h"
#include "tests/fuzz/FuzzScratch.h"

namespace {
// A plain panel, or a simple gauge or a diagnostics panel with its settings.
struct Panel {
  PanelXml::Common common;
  std::optional<SimpleGaugeSettings> gauge;
  std::optional<DiagPanelSettings> diagnostics;
  bool operator==(const Panel&) const = default;
};

std::vector<Panel> LoadPanels(ScreenFile& screen, ScreenFile::LoadResult& result) {
  std::vector<Panel> panels;
  result = screen.Load("fuzz.scr.xml", [&](char cType, const tinyxml2::XMLElement* element) {
    if (cType != '0' && cType != SimpleGaugeSettings::kType && cType != DiagPanelSettings::kType) return;
    Panel panel;
    panel.common.cType = cType;
    PanelXml::ReadCommon(element, panel.common);
    if (cType == SimpleGaugeSettings::kType) {
      panel.gauge = SimpleGaugeSettings::BeforeReading();
      SimpleGaugeSettings::Read(element, *panel.gauge);
    }
    if (cType == DiagPanelSettings::kType) {
      panel.diagnostics.emplace();
      DiagPanelSettings::Read(element, *panel.diagnostics);
    }
    panels.push_back(panel);
  });
  return panels;
}

std::string SaveAndRead(const ScreenFile& screen, const std::vector<Panel>& panels) {
  screen.Save("fuzz.scr.xml", g_pPalette->m_nShaderPos, [&](tinyxml2::XMLDocument& doc, tinyxml2::XMLElement* e) {
    int n = 0;
    for (const Panel& panel : panels) {
      tinyxml2::XMLElement* element = ScreenFile::AppendPanelElement(doc, e, ++n);
      PanelXml::WriteCommon(doc, element, panel.common);
      if (panel.gauge) SimpleGaugeSettings::Write(doc, element, *panel.gauge);
      if (panel.diagnostics) DiagPanelSettings::Write(doc, element, *panel.diagnostics);
    }
    return n;
  });
  return fuzz::ReadFile("fuzz.scr.xml");
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!fuzz::EnterScratchFolder() || size == 0) return 0;
  fuzz::RemoveKeptFiles();
  std::remove("fuzz.scr.xml");
  std::remove("backup/fuzz.scr.xml");
  fuzz::WriteInput((data[0] & 1) ? "backup/fuzz.scr.xml" : "fuzz.scr.xml", data + 1, size - 1);

  EnsureDefaultPalette();
  ScreenFile screen;
  ScreenFile::LoadResult result;
  const std::vector<Panel> panels = LoadPanels(screen, result);
  if (result != ScreenFile::LoadResult::Loaded) return 0;
  const std::string first = SaveAndRead(screen, panels);

  std::remove("backup/fuzz.scr.xml");
  ScreenFile again;
  const std::vector<Panel> againPanels = LoadPanels(again, result);
  if (result != ScreenFile::LoadResult::Loaded || againPanels != panels) __builtin_trap();
  if (SaveAndRead(again, againPanels) != first) __builtin_trap();
  return 0;
}

#pragma once
// The settings of a simple gauge (panel type '1') and their elements in a screen file. After the
// shared part of its Panel element (PanelXml), a simple gauge writes, in this order, each holding
// one decimal number: PID, Show-Spot, Show-Name, Show-Value, Show-Unit, Show-Graph,
// Show-Abbreviation, Show-In-Metric, Use-Static-Color and Format (the text alignment: 0 left,
// 1 centre, 2 right; written unsigned).

#include <cstdint>

namespace tinyxml2 {
class XMLDocument;
class XMLElement;
}  // namespace tinyxml2

struct SimpleGaugeSettings {
  static constexpr char kType = '1';

  uint16_t m_wPid = 84;      // the parameter shown
  bool m_bShowSpot = false;  // the warning lamp left of the name
  bool m_bShowName = true;
  bool m_bShowValue = true;
  bool m_bShowUnit = true;
  bool m_bShowGraph = true;          // the zone bar
  bool m_bShowAbbreviation = false;  // the name row shows the abbreviation instead of the name
  bool m_bShowInMetric = false;
  bool m_bUseStaticColor = false;  // "Use Unique Color": the panel's own background
  int m_nFormat = 0;               // text alignment

  bool operator==(const SimpleGaugeSettings&) const = default;

  // What a gauge read from a screen file starts with before its elements are read: a new
  // gauge's settings with PID 0.
  static SimpleGaugeSettings BeforeReading();

  // Reads the ten elements from a Panel element: PID first, then each the next sibling of the
  // one before that carries its name. An element that is missing or holds no number keeps the
  // value settings has (the next is then looked for after the last one found). Numbers are taken
  // as 32-bit values, signed or unsigned; the PID keeps its low 16 bits. Null changes nothing.
  static void Read(const tinyxml2::XMLElement* panel, SimpleGaugeSettings& settings);
  // Appends the ten elements to the Panel element, after what is there.
  static void Write(tinyxml2::XMLDocument& doc, tinyxml2::XMLElement* panel, const SimpleGaugeSettings& settings);
};

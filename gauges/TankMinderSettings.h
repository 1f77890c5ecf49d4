#pragma once
// The settings of a tank minder (panel type 'A') and their elements in a screen file. After the
// shared part of its Panel element (PanelXml), a tank minder writes, in this order, each with its
// value as text: Show-Fuel, Show-Miles-To-Empty, Show-MPG, Font-Format (the text alignment: 0
// left, 1 centre, 2 right), Show-Captions, Show-Units, Show-In-Metric, Use-Static-Color,
// Use-Rolling-MPG, Layout-Horizontal, Tank-Size and Tank-Size-Metric (doubles, "%.17g") and
// File-Name (the trip file's name without its ".xml").

#include <string>

namespace tinyxml2 {
class XMLDocument;
class XMLElement;
}  // namespace tinyxml2

struct TankMinderSettings {
  static constexpr char kType = 'A';

  bool m_bShowFuel = true;   // the fuel left
  bool m_bShowRange = true;  // the range to an empty tank (Show-Miles-To-Empty)
  bool m_bShowMpg = true;    // the economy the range rests on
  int m_nFontFormat = 0;     // text alignment
  bool m_bShowCaptions = true;
  bool m_bShowUnits = true;
  bool m_bShowInMetric = false;
  bool m_bUseStaticColor = false;  // "Use Unique Color": the panel's own background
  bool m_bUseRollingMpg = true;    // always the recent economy, never this tank's
  bool m_bLayoutHorizontal = false;
  // The tank's size on each side: the English display uses the one, the metric the other; a size
  // entered in the properties changes only the side they show.
  double m_dTankSize = 100.0;           // gallons
  double m_dTankSizeMetric = 378.5412;  // litres
  std::string m_strFileName;            // the trip file is this followed by ".xml"

  bool operator==(const TankMinderSettings&) const = default;

  // Reads the thirteen elements from a Panel element: Show-Fuel first, then each the next sibling
  // of the one before that carries its name. An element that is missing or holds no (finite)
  // number keeps the value settings has (the next is then looked for after the last one found); a
  // File-Name without text gives an empty name. Null changes nothing.
  static void Read(const tinyxml2::XMLElement* panel, TankMinderSettings& settings);
  // Appends the thirteen elements to the Panel element, after what is there.
  static void Write(tinyxml2::XMLDocument& doc, tinyxml2::XMLElement* panel, const TankMinderSettings& settings);
};

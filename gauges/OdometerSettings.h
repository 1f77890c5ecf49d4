#pragma once
// The settings of a trip odometer (panel type '3') and their elements in a screen file. After the
// shared part of its Panel element (PanelXml), a trip odometer writes, in this order, each with
// its value as text: Show-Fuel-Locked (the fuel flag in bit 0, the lock in bit 1), Show-Hours,
// Show-Miles, Show-MPG, Show-Speed, Font-Format (the text alignment: 0 left, 1 centre, 2 right),
// Show-Captions, Show-Units, Show-In-Metric, Use-Static-Color, Layout-Horizontal and File-Name
// (the trip file).

#include <string>

namespace tinyxml2 {
class XMLDocument;
class XMLElement;
}  // namespace tinyxml2

struct OdometerSettings {
  static constexpr char kType = '3';

  bool m_bShowFuel = true;
  bool m_bLocked = false;  // no reset, no Start From Day One, no change of trip file
  bool m_bShowHours = true;
  bool m_bShowMiles = true;
  bool m_bShowMpg = true;
  bool m_bShowSpeed = true;
  int m_nFontFormat = 0;  // text alignment
  bool m_bShowCaptions = true;
  bool m_bShowUnits = true;
  bool m_bShowInMetric = false;
  bool m_bUseStaticColor = false;    // "Use Unique Color": the panel's own background
  bool m_bLayoutHorizontal = false;  // the items side by side; else one row each
  std::string m_strFileName;         // the trip file; relative names lie in the working folder

  bool operator==(const OdometerSettings&) const = default;

  // Reads the twelve elements from a Panel element: Show-Fuel-Locked first, then each the next
  // sibling of the one before that carries its name. An element that is missing or holds no
  // number keeps the value settings has (the next is then looked for after the last one found);
  // a File-Name without text gives an empty name. Null changes nothing.
  static void Read(const tinyxml2::XMLElement* panel, OdometerSettings& settings);
  // Appends the twelve elements to the Panel element, after what is there.
  static void Write(tinyxml2::XMLDocument& doc, tinyxml2::XMLElement* panel, const OdometerSettings& settings);
};

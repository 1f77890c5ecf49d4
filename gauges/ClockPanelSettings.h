#pragma once
// The settings of a clock panel (panel type '7') and their elements in a screen file. After the
// shared part of its Panel element (PanelXml), a clock writes, in this order, each 0 or 1:
// Show-Date, Use-Static-Color and Show-AMPM.

namespace tinyxml2 {
class XMLDocument;
class XMLElement;
}  // namespace tinyxml2

struct ClockPanelSettings {
  static constexpr char kType = '7';

  bool m_bUseStaticColor = false;  // "Use Unique Color": the panel's own background
  bool m_bShowDate = false;        // the date after the time
  bool m_bShowAmPm = false;        // "AM" or "PM" after the time

  bool operator==(const ClockPanelSettings&) const = default;

  // Reads the three elements from a Panel element in the order above (PanelElementCursor); an
  // element that is missing or holds no number keeps the value settings has. Null changes nothing.
  static void Read(const tinyxml2::XMLElement* panel, ClockPanelSettings& settings);
  // Appends the three elements to the Panel element, after what is there.
  static void Write(tinyxml2::XMLDocument& doc, tinyxml2::XMLElement* panel, const ClockPanelSettings& settings);
};

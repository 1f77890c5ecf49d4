#pragma once
// The settings of a tire panel (panel type 'B') and their elements in a screen file. After the
// shared part of its Panel element (PanelXml), a tire panel writes, in this order, each 0 or 1:
// Show-Icon, Show-Value, Use-Static-Color and Detach-Towed. The tire layout itself is not part of
// the screen: it is Tire-Data.xml.

namespace tinyxml2 {
class XMLDocument;
class XMLElement;
}  // namespace tinyxml2

struct TirePanelSettings {
  static constexpr char kType = 'B';

  bool m_bShowIcon = true;         // the status disc
  bool m_bShowValue = true;        // the pressure
  bool m_bUseStaticColor = false;  // "Use Unique Color": the panel's own background
  bool m_bDetachTowed = false;     // the towed vehicle's axles (4 and 5) are not drawn

  bool operator==(const TirePanelSettings&) const = default;

  // Reads the four elements from a Panel element in the order above (PanelElementCursor); an
  // element that is missing or holds no number keeps the value settings has. Null changes nothing.
  static void Read(const tinyxml2::XMLElement* panel, TirePanelSettings& settings);
  // Appends the four elements to the Panel element, after what is there.
  static void Write(tinyxml2::XMLDocument& doc, tinyxml2::XMLElement* panel, const TirePanelSettings& settings);
};

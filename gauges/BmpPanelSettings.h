#pragma once
// The settings of a picture panel (panel type '8') and their element in a screen file. After the
// shared part of its Panel element (PanelXml), a picture panel writes BMP-File-Name: the full path
// of its bitmap file, empty for none. The name is kept as it was read or chosen, also when the
// file cannot be shown, so a screen saved again still names it.

#include <string>

namespace tinyxml2 {
class XMLDocument;
class XMLElement;
}  // namespace tinyxml2

struct BmpPanelSettings {
  static constexpr char kType = '8';

  std::string m_strFileName;  // UTF-8 as the file holds it; the file system's bytes on Linux

  bool operator==(const BmpPanelSettings&) const = default;

  // Reads BMP-File-Name (no text: an empty name); a missing element keeps the name settings has.
  // Null changes nothing.
  static void Read(const tinyxml2::XMLElement* panel, BmpPanelSettings& settings);
  // Appends BMP-File-Name to the Panel element, after what is there.
  static void Write(tinyxml2::XMLDocument& doc, tinyxml2::XMLElement* panel, const BmpPanelSettings& settings);
};

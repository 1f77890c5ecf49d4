#pragma once
// The settings of a text panel (panel type '9') and their elements in a screen file. After the
// shared part of its Panel element (PanelXml), a text panel writes, in this order: Font-Format
// (the alignment: 0 left, 1 centre, 2 right; written unsigned), Text-Length (the caption's length
// in characters modulo 256; written for older readers, never read back), Text (the caption) and
// Use-Static-Color (0 or 1).

#include <cstdint>
#include <string>
#include <string_view>

namespace tinyxml2 {
class XMLDocument;
class XMLElement;
}  // namespace tinyxml2

struct TextPanelSettings {
  static constexpr char kType = '9';

  bool m_bUseStaticColor = false;         // "Use Unique Color": the panel's own background
  std::string m_strText = "Sample Text";  // the caption, UTF-8
  int m_nAlignment = 0;                   // text alignment

  bool operator==(const TextPanelSettings&) const = default;

  // Reads the elements from a Panel element in the order above (PanelElementCursor): a Text
  // element without text gives an empty caption; an element that is missing or holds no number
  // keeps the value settings has. Null changes nothing.
  static void Read(const tinyxml2::XMLElement* panel, TextPanelSettings& settings);
  // Appends the four elements to the Panel element, after what is there.
  static void Write(tinyxml2::XMLDocument& doc, tinyxml2::XMLElement* panel, const TextPanelSettings& settings);

  // Text-Length: the number of characters of a UTF-8 text, modulo 256.
  static unsigned TextLength(std::string_view utf8);
};

#pragma once
// The settings of a transmission indicator (panel type '4'). In a screen file, after the shared
// part of its Panel element, each a decimal text: Show-Attained, Show-Selected, Use-Static-Color
// and Font-Format (the text alignment).

namespace tinyxml2 {
class XMLDocument;
class XMLElement;
}  // namespace tinyxml2

struct TransmissionSettings {
  static constexpr char kType = '4';

  bool m_bShowAttained = true;     // the attained gear, in the right half when both are shown
  bool m_bShowSelected = true;     // the selected range, in the left half when both are shown
  bool m_bUseStaticColor = false;  // "Use Unique Color": the panel's own background
  int m_nFontFormat = 1;           // text alignment: 0 left, 1 centre, 2 right

  bool operator==(const TransmissionSettings&) const = default;

  // Reads the four elements, each the next sibling of its name of the one before. What is
  // missing or holds no number keeps the value settings has. Null changes nothing.
  static void Read(const tinyxml2::XMLElement* panel, TransmissionSettings& settings);
  static void Write(tinyxml2::XMLDocument& doc, tinyxml2::XMLElement* panel, const TransmissionSettings& settings);
};

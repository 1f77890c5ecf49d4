#pragma once
// The settings of a diagnostics panel (panel type 'E') and their elements in a screen file. After
// the shared part of its Panel element (PanelXml), a diagnostics panel writes, in this order: PID
// (a decimal number, kept and saved only), Use-Static-Color (0 or 1: outside an alarm the panel's
// own colour, Explicit-Color, instead of the palette's) and Warning-Color (attributes Red, Green,
// Blue: the background while the alarm shows).

#include <cstdint>

#include "platform/ColorRef.h"

namespace tinyxml2 {
class XMLDocument;
class XMLElement;
}  // namespace tinyxml2

struct DiagPanelSettings {
  static constexpr char kType = 'E';

  uint16_t m_wPid = 84;
  bool m_bUseStaticColor = false;
  ColorRef m_crWarning{0x0000FF};  // red until the user picks another

  bool operator==(const DiagPanelSettings&) const = default;

  // Reads the three elements of a Panel element: PID first, then each the next sibling of the
  // one before that carries its name. What is missing or holds no number keeps the value
  // settings has (so a panel from a file that lacks them keeps a new panel's); a colour
  // attribute missing keeps its byte. Numbers are taken as 32-bit values; the PID keeps its low
  // 16 bits. Null changes nothing.
  static void Read(const tinyxml2::XMLElement* panel, DiagPanelSettings& settings);
  // Appends the three elements to the Panel element, after what is there.
  static void Write(tinyxml2::XMLDocument& doc, tinyxml2::XMLElement* panel, const DiagPanelSettings& settings);
};

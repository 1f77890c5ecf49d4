#pragma once
// The settings of a message panel (panel type 'C') and their elements in a screen file, and which
// messages the panel shows. After the shared part of its Panel element, a message panel writes,
// in this order, each holding one decimal number: Num-Lines, PID, PID-Limited and
// Use-Static-Color.

#include <cstdint>
#include <vector>

#include "tools/MessageList.h"

namespace tinyxml2 {
class XMLDocument;
class XMLElement;
}  // namespace tinyxml2

struct MessagePanelSettings {
  static constexpr char kType = 'C';
  // The panel's timer, and the ticks after its creation on which it repaints whatever happened.
  static constexpr int kTimerMs = 300;
  static constexpr int kStartupTicks = 10;
  // What the properties dialog takes for the number of lines.
  static constexpr int kMinLines = 1;
  static constexpr int kMaxLines = 99;

  uint8_t m_byNumLines = 5;        // lines of text the panel is divided into
  uint16_t m_wPid = 0;             // the parameter whose messages it shows when limited
  bool m_bPidLimited = false;      // only messages whose PID is m_wPid
  bool m_bUseStaticColor = false;  // "Use Unique Color": the panel's own background

  bool operator==(const MessagePanelSettings&) const = default;

  // The lines the panel is divided into: Num-Lines, and 1 for 0.
  int Lines() const { return m_byNumLines == 0 ? 1 : m_byNumLines; }
  // The messages shown, one a line from the top: the active ones (of the PID when limited), in
  // list order, no more than Lines().
  std::vector<const VMessage*> ShownMessages(const VMessageList& messages) const;

  // Reads Num-Lines (the Panel element's first child of that name), then PID, PID-Limited and
  // Use-Static-Color, each the next sibling of that name after the last one found. An element
  // that is missing or holds no number keeps the value settings has. Num-Lines keeps its low 8
  // bits, PID its low 16; the flags are set by any number but 0. Null changes nothing.
  static void Read(const tinyxml2::XMLElement* panel, MessagePanelSettings& settings);
  // Appends the four elements to the Panel element, after what is there.
  static void Write(tinyxml2::XMLDocument& doc, tinyxml2::XMLElement* panel, const MessagePanelSettings& settings);
};

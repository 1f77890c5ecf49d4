#pragma once
// The parameter list of the panels that show several parameters (scan gauge, multibar,
// histogram): at most 99 parameter numbers, never empty. In a screen file a count element comes
// first and then one empty Param element per entry, with the number in an attribute whose name
// each panel class has its own spelling of.

#include <cstdint>
#include <vector>

#include "platform/PanelElementCursor.h"

namespace tinyxml2 {
class XMLDocument;
class XMLElement;
}  // namespace tinyxml2

class PanelPidList {
public:
  // The most parameters a panel keeps (what its properties dialog can select).
  static constexpr int kMaxPids = 99;
  // The list of a new panel, and of one whose list came out empty: road speed.
  static constexpr uint16_t kDefaultPid = 84;

  static std::vector<uint16_t> Default() { return {kDefaultPid}; }

  // The list a panel takes from its properties dialog: the first kMaxPids, or the default list
  // when none was selected.
  static std::vector<uint16_t> OrDefault(const std::vector<uint16_t>& pids);

  // Reads nCount Param elements with the cursor (each the next sibling named Param of the last
  // element read), the number from the attribute as a 32-bit number kept in 16 bits (0 when it
  // holds none), and keeps the first kMaxPids. Reading stops at the first Param missing; the
  // cursor is left on the last Param read, where the writer put what follows the list. pids is
  // replaced only when at least one Param was read, so a count of 0 or less, or no Param at all,
  // leaves the list as it was.
  static void Read(PanelElementCursor& cursor, int32_t nCount, const char* attribute, std::vector<uint16_t>& pids);

  // Appends one empty Param element with the attribute per entry to parent; returns the last one
  // appended (null for an empty list).
  static tinyxml2::XMLElement* Write(tinyxml2::XMLDocument& doc, tinyxml2::XMLElement* parent, const char* attribute,
                                     const std::vector<uint16_t>& pids);
};

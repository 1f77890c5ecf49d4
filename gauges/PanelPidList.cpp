/*
 * Keeps a panel's parameter list to at most kMaxPids entries, falls back to the default list when
 * a dialog selects none, and moves the list to and from Param elements through the shared panel
 * cursor.
 */
#include "gauges/PanelPidList.h"

#include <algorithm>
#include <tinyxml2.h>

using namespace tinyxml2;

std::vector<uint16_t> PanelPidList::OrDefault(const std::vector<uint16_t>& pids) {
  if (pids.empty()) return Default();
  const size_t n = std::min(pids.size(), static_cast<size_t>(kMaxPids));
  return std::vector<uint16_t>(pids.begin(), pids.begin() + static_cast<std::ptrdiff_t>(n));
}

void PanelPidList::Read(PanelElementCursor& cursor, int32_t nCount, const char* attribute,
                        std::vector<uint16_t>& pids) {
  std::vector<uint16_t> read;
  // The elements bound the loop, whatever the count says.
  for (int32_t i = 0; i < nCount; ++i) {
    const XMLElement* param = cursor.Next("Param");
    if (!param) break;
    // Past kMaxPids entries the loop goes on consuming Param elements without keeping them, so the
    // cursor still ends on the last Param read.
    if (read.size() >= static_cast<size_t>(kMaxPids)) continue;
    int32_t v = 0;
    PanelElementCursor::ParseInt32Attribute(param, attribute, v);
    // The cast keeps the low 16 bits: 65537 becomes 1.
    read.push_back(static_cast<uint16_t>(v));
  }
  // Replaced only when something was read, so a count of 0 or no Param at all keeps the list.
  if (!read.empty()) pids = std::move(read);
}

XMLElement* PanelPidList::Write(XMLDocument& doc, XMLElement* parent, const char* attribute,
                                const std::vector<uint16_t>& pids) {
  XMLElement* last = nullptr;
  for (const uint16_t wPid : pids) {
    last = doc.NewElement("Param");
    last->SetAttribute(attribute, static_cast<int>(wPid));
    parent->InsertEndChild(last);
  }
  // Returning the last Param lets a caller nest what follows the list inside it.
  return last;
}

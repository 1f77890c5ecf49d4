/*
 * Maps the clock panel's three flags to their elements through one table, so reading and writing
 * walk the same names in the same file order.
 */
#include "gauges/ClockPanelSettings.h"

#include <tinyxml2.h>

#include "platform/PanelElementCursor.h"
#include "platform/XmlText.h"

using namespace tinyxml2;

namespace {

// The flags in the order of the file.
constexpr struct Flag {
  const char* name;
  // Pointer to the bool in ClockPanelSettings that this element holds.
  bool ClockPanelSettings::*member;
} kFlags[] = {
    {"Show-Date", &ClockPanelSettings::m_bShowDate},
    {"Use-Static-Color", &ClockPanelSettings::m_bUseStaticColor},
    {"Show-AMPM", &ClockPanelSettings::m_bShowAmPm},
};

}  // namespace

void ClockPanelSettings::Read(const XMLElement* panel, ClockPanelSettings& settings) {
  PanelElementCursor cursor(panel);
  // Reads in table order with one cursor, matching the order in which Write appends.
  for (const Flag& flag : kFlags) cursor.ReadBool(flag.name, settings.*flag.member);
}

void ClockPanelSettings::Write(XMLDocument& doc, XMLElement* panel, const ClockPanelSettings& settings) {
  for (const Flag& flag : kFlags) AppendFlagElement(doc, panel, flag.name, settings.*flag.member);
}

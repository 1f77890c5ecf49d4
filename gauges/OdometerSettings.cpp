/*
 * Reads and writes a trip odometer's own elements of a Panel element, with one table of names
 * shared by both directions, so Read looks for the elements in the order Write appends them. Read
 * moves a single cursor forward through the Panel element's children, so each element is looked
 * for after the last one found. Write appends after whatever the Panel element already holds.
 */
#include "gauges/OdometerSettings.h"

#include <cstdint>
#include <string>
#include <tinyxml2.h>

#include "platform/PanelElementCursor.h"
#include "platform/XmlText.h"

using namespace tinyxml2;

namespace {

constexpr const char* kShowFuelLocked = "Show-Fuel-Locked";
constexpr const char* kFontFormat = "Font-Format";
constexpr const char* kFileName = "File-Name";

// The flags between Show-Fuel-Locked and Font-Format, and those after it, in the order of the file.
struct Flag {
  const char* name;
  bool OdometerSettings::*member;
};
// The cursor only moves forward, so the order of these tables is the file's order; changing it
// changes what Read finds in files that Write produced.
constexpr Flag kFlagsBeforeFormat[] = {
    {"Show-Hours", &OdometerSettings::m_bShowHours},
    {"Show-Miles", &OdometerSettings::m_bShowMiles},
    {"Show-MPG", &OdometerSettings::m_bShowMpg},
    {"Show-Speed", &OdometerSettings::m_bShowSpeed},
};
constexpr Flag kFlagsAfterFormat[] = {
    {"Show-Captions", &OdometerSettings::m_bShowCaptions},
    {"Show-Units", &OdometerSettings::m_bShowUnits},
    {"Show-In-Metric", &OdometerSettings::m_bShowInMetric},
    {"Use-Static-Color", &OdometerSettings::m_bUseStaticColor},
    {"Layout-Horizontal", &OdometerSettings::m_bLayoutHorizontal},
};

}  // namespace

void OdometerSettings::Read(const XMLElement* panel, OdometerSettings& settings) {
  if (!panel) return;
  PanelElementCursor cursor(panel);
  int32_t v = 0;
  if (cursor.ReadInt32(kShowFuelLocked, v)) {
    // Bit 0 is the fuel flag and bit 1 the lock: 3 sets both, 2 only the lock, 0 neither.
    settings.m_bShowFuel = (v & 1) != 0;
    settings.m_bLocked = (v & 2) != 0;
  }
  for (const Flag& flag : kFlagsBeforeFormat) cursor.ReadBool(flag.name, settings.*flag.member);
  if (cursor.ReadInt32(kFontFormat, v)) settings.m_nFontFormat = v;
  for (const Flag& flag : kFlagsAfterFormat) cursor.ReadBool(flag.name, settings.*flag.member);
  cursor.ReadText(kFileName, settings.m_strFileName);
}

void OdometerSettings::Write(XMLDocument& doc, XMLElement* panel, const OdometerSettings& settings) {
  // Packs the two flags the way Read unpacks them: fuel shown and locked give 1 + 2 = 3.
  const int nFuelLocked = (settings.m_bShowFuel ? 1 : 0) + (settings.m_bLocked ? 2 : 0);
  AppendTextElement(doc, panel, kShowFuelLocked, std::to_string(nFuelLocked));
  for (const Flag& flag : kFlagsBeforeFormat) AppendFlagElement(doc, panel, flag.name, settings.*flag.member);
  AppendTextElement(doc, panel, kFontFormat, std::to_string(settings.m_nFontFormat));
  for (const Flag& flag : kFlagsAfterFormat) AppendFlagElement(doc, panel, flag.name, settings.*flag.member);
  AppendTextElement(doc, panel, kFileName, settings.m_strFileName);
}

/*
 * Loads and saves the tank minder's thirteen Panel child elements as text, in one fixed file
 * order. Three flags come first, then Font-Format, then six more flags from a second table, then
 * the two tank sizes and the file name. Read works through a cursor that looks for each name only
 * after the last element it found, so this sequence has to be the same in Read and Write. An
 * element that is missing leaves that setting as it was.
 */
#include "gauges/TankMinderSettings.h"

#include <cstdint>
#include <string>
#include <tinyxml2.h>

#include "platform/NumberText.h"
#include "platform/PanelElementCursor.h"
#include "platform/XmlText.h"

using namespace tinyxml2;

namespace {

constexpr const char* kFontFormat = "Font-Format";
constexpr const char* kTankSize = "Tank-Size";
constexpr const char* kTankSizeMetric = "Tank-Size-Metric";
constexpr const char* kFileName = "File-Name";

// The flags before Font-Format, and those after it, in the order of the file.
struct Flag {
  const char* name;
  bool TankMinderSettings::*member;
};
constexpr Flag kFlagsBeforeFormat[] = {
    {"Show-Fuel", &TankMinderSettings::m_bShowFuel},
    {"Show-Miles-To-Empty", &TankMinderSettings::m_bShowRange},
    {"Show-MPG", &TankMinderSettings::m_bShowMpg},
};
constexpr Flag kFlagsAfterFormat[] = {
    {"Show-Captions", &TankMinderSettings::m_bShowCaptions},
    {"Show-Units", &TankMinderSettings::m_bShowUnits},
    {"Show-In-Metric", &TankMinderSettings::m_bShowInMetric},
    {"Use-Static-Color", &TankMinderSettings::m_bUseStaticColor},
    {"Use-Rolling-MPG", &TankMinderSettings::m_bUseRollingMpg},
    {"Layout-Horizontal", &TankMinderSettings::m_bLayoutHorizontal},
};

}  // namespace

void TankMinderSettings::Read(const XMLElement* panel, TankMinderSettings& settings) {
  if (!panel) return;
  PanelElementCursor cursor(panel);
  for (const Flag& flag : kFlagsBeforeFormat) cursor.ReadBool(flag.name, settings.*flag.member);
  int32_t v = 0;
  // The value goes through an int32 temporary, so the setting is only changed when a number was
  // actually read.
  if (cursor.ReadInt32(kFontFormat, v)) settings.m_nFontFormat = v;
  for (const Flag& flag : kFlagsAfterFormat) cursor.ReadBool(flag.name, settings.*flag.member);
  // The two sizes are independent: reading one never derives the other, even when only one element
  // is there.
  cursor.ReadDouble(kTankSize, settings.m_dTankSize);
  cursor.ReadDouble(kTankSizeMetric, settings.m_dTankSizeMetric);
  cursor.ReadText(kFileName, settings.m_strFileName);
}

void TankMinderSettings::Write(XMLDocument& doc, XMLElement* panel, const TankMinderSettings& settings) {
  for (const Flag& flag : kFlagsBeforeFormat) AppendFlagElement(doc, panel, flag.name, settings.*flag.member);
  AppendTextElement(doc, panel, kFontFormat, std::to_string(settings.m_nFontFormat));
  for (const Flag& flag : kFlagsAfterFormat) AppendFlagElement(doc, panel, flag.name, settings.*flag.member);
  // Seventeen significant digits give a double back unchanged when read, so a size such as
  // 378.5412 survives saving.
  AppendTextElement(doc, panel, kTankSize, FormatDouble17g(settings.m_dTankSize));
  AppendTextElement(doc, panel, kTankSizeMetric, FormatDouble17g(settings.m_dTankSizeMetric));
  // The name is written even when it is empty.
  AppendTextElement(doc, panel, kFileName, settings.m_strFileName);
}

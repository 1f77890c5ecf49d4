/*
 * Reads and writes a transmission indicator's four settings as child elements of its Panel
 * element, with Read walking them by cursor in the order Write appends them.
 */
#include "gauges/TransmissionSettings.h"

#include <string>
#include <tinyxml2.h>

#include "platform/PanelElementCursor.h"
#include "platform/XmlText.h"

using namespace tinyxml2;

namespace {

constexpr const char* kShowAttained = "Show-Attained";
constexpr const char* kShowSelected = "Show-Selected";
constexpr const char* kUseStaticColor = "Use-Static-Color";
constexpr const char* kFontFormat = "Font-Format";

}  // namespace

void TransmissionSettings::Read(const XMLElement* panel, TransmissionSettings& settings) {
  PanelElementCursor cursor(panel);
  cursor.ReadBool(kShowAttained, settings.m_bShowAttained);
  cursor.ReadBool(kShowSelected, settings.m_bShowSelected);
  cursor.ReadBool(kUseStaticColor, settings.m_bUseStaticColor);
  cursor.ReadInt32(kFontFormat, settings.m_nFontFormat);
}

void TransmissionSettings::Write(XMLDocument& doc, XMLElement* panel, const TransmissionSettings& settings) {
  AppendFlagElement(doc, panel, kShowAttained, settings.m_bShowAttained);
  AppendFlagElement(doc, panel, kShowSelected, settings.m_bShowSelected);
  AppendFlagElement(doc, panel, kUseStaticColor, settings.m_bUseStaticColor);
  // std::to_string keeps the sign, so unlike a text panel's Font-Format a negative value is
  // written as it is, for example -1.
  AppendTextElement(doc, panel, kFontFormat, std::to_string(settings.m_nFontFormat));
}

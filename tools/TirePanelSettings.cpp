/*
 * Reads and writes a tire panel's four flags through one table of element names and member
 * pointers, so Read and Write always use the same names in the same order.
 */
#include "tools/TirePanelSettings.h"

#include <tinyxml2.h>

#include "platform/PanelElementCursor.h"
#include "platform/XmlText.h"

using namespace tinyxml2;

namespace {

// The flags in the order of the file.
constexpr struct Flag {
  const char* name;
  // The pointer to member lets one loop reach each flag through settings.*member.
  bool TirePanelSettings::*member;
} kFlags[] = {
    {"Show-Icon", &TirePanelSettings::m_bShowIcon},
    {"Show-Value", &TirePanelSettings::m_bShowValue},
    {"Use-Static-Color", &TirePanelSettings::m_bUseStaticColor},
    {"Detach-Towed", &TirePanelSettings::m_bDetachTowed},
};

}  // namespace

void TirePanelSettings::Read(const XMLElement* panel, TirePanelSettings& settings) {
  PanelElementCursor cursor(panel);
  for (const Flag& flag : kFlags) cursor.ReadBool(flag.name, settings.*flag.member);
}

void TirePanelSettings::Write(XMLDocument& doc, XMLElement* panel, const TirePanelSettings& settings) {
  for (const Flag& flag : kFlags) AppendFlagElement(doc, panel, flag.name, settings.*flag.member);
}

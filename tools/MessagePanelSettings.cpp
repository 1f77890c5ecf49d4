/*
 * Reads and writes a message panel's four elements and picks the messages it shows. Read looks for
 * each element after the last one found, in the order Write appends them.
 */
#include "tools/MessagePanelSettings.h"

#include <string>
#include <tinyxml2.h>

#include "platform/XmlText.h"
#include "tools/RuleFile.h"

using namespace tinyxml2;

namespace {

// The next element named name after the last one found (the panel's first child of that name
// while none was found). The cursor moves on only when it is there.
const XMLElement* Next(const XMLElement* panel, const XMLElement*& cursor, const char* name) {
  const XMLElement* e = cursor ? cursor->NextSiblingElement(name) : panel->FirstChildElement(name);
  // When an element is missing, the cursor stays where it was. Without PID, for example,
  // PID-Limited is sought after Num-Lines.
  if (e) cursor = e;
  return e;
}

void ReadFlag(const XMLElement* e, bool& flag) {
  long long v = 0;
  // An element without a number leaves the flag unchanged; "2" sets it.
  if (ReadIntegerElement(e, v)) flag = v != 0;
}

}  // namespace

std::vector<const VMessage*> MessagePanelSettings::ShownMessages(const VMessageList& messages) const {
  std::vector<const VMessage*> shown;
  // Lines() is at least 1, so a Num-Lines of 0 still shows one message.
  const size_t nLines = static_cast<size_t>(Lines());
  for (const auto& message : messages) {
    // Inactive messages and those of another PID are skipped without using a line.
    if (shown.size() >= nLines) break;
    if (message->m_bActive && (!m_bPidLimited || message->m_wPid == m_wPid)) shown.push_back(message.get());
  }
  return shown;
}

void MessagePanelSettings::Read(const XMLElement* panel, MessagePanelSettings& settings) {
  if (!panel) return;
  const XMLElement* cursor = nullptr;
  RuleFile::ReadLowBits(Next(panel, cursor, "Num-Lines"), settings.m_byNumLines);
  RuleFile::ReadLowBits(Next(panel, cursor, "PID"), settings.m_wPid);
  ReadFlag(Next(panel, cursor, "PID-Limited"), settings.m_bPidLimited);
  ReadFlag(Next(panel, cursor, "Use-Static-Color"), settings.m_bUseStaticColor);
}

void MessagePanelSettings::Write(XMLDocument& doc, XMLElement* panel, const MessagePanelSettings& settings) {
  // std::to_string promotes the uint8_t, so 5 is written as "5" and not as a character.
  AppendTextElement(doc, panel, "Num-Lines", std::to_string(settings.m_byNumLines));
  AppendTextElement(doc, panel, "PID", std::to_string(settings.m_wPid));
  AppendFlagElement(doc, panel, "PID-Limited", settings.m_bPidLimited);
  AppendFlagElement(doc, panel, "Use-Static-Color", settings.m_bUseStaticColor);
}

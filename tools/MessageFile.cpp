/*
 * Loads g_messageList from Messages.xml and writes it back. RuleFile settles the file, its backup
 * copy or a fresh file, and hands back the Messages element or null. Each Message child becomes a
 * VMessage whose missing parts keep their defaults. Saving rebuilds the whole document in list
 * order and lets RuleFile write the file and its copy.
 */
#include "tools/MessageFile.h"

#include <memory>
#include <string>
#include <tinyxml2.h>

#include "platform/AtomicFile.h"
#include "platform/NumberText.h"
#include "platform/XmlText.h"
#include "tools/MessageList.h"
#include "tools/RuleFile.h"
#include "vehicle/catalog/VParameterList.h"

using namespace tinyxml2;

namespace {

uint8_t ColorAttribute(const XMLElement* color, const char* name) {
  const char* text = color->Attribute(name);
  const auto v = text ? ParseLeadingInteger(text) : std::nullopt;
  // Going through uint64_t keeps the low 8 bits, so "300" (0x12C) gives 44 and "-1" gives 255. A
  // missing attribute, or one without a number, gives 0.
  return v ? static_cast<uint8_t>(static_cast<uint64_t>(*v)) : 0;
}

}  // namespace

void MessageFile::LoadMessages() {
  // The list is emptied first, so a load that finds no usable file leaves no messages.
  ClearMessages();
  XMLDocument doc;
  const XMLElement* messages =
      RuleFile::Load(doc, kFileName, "Message data failed to load, attempting to load backup", "Messages");
  if (!messages) return;
  for (const XMLElement* e = messages->FirstChildElement("Message"); e; e = e->NextSiblingElement("Message")) {
    auto message = std::make_unique<VMessage>();
    RuleFile::ReadLowBits(e->FirstChildElement("Pid"), message->m_wPid);
    RuleFile::ReadLowBits(e->FirstChildElement("Relation"), message->m_byRelation);
    ReadFloatElement(e->FirstChildElement("Value"), message->m_fValue);
    if (const XMLElement* color = e->FirstChildElement("Color"))
      message->m_crColor = ColorRef::FromRgb(ColorAttribute(color, "Red"), ColorAttribute(color, "Green"),
                                             ColorAttribute(color, "Blue"));
    // FirstChildElement on e searches only inside this message, so this inner Message element is
    // never confused with the sibling Message elements the loop walks.
    if (const XMLElement* text = e->FirstChildElement("Message")) message->m_strText = ElementText(text);
    // The parameter is looked up from the Pid; the Name attribute is not read back.
    message->m_pParameter = FindParameter(message->m_wPid);
    g_messageList.push_back(std::move(message));
  }
}

bool MessageFile::SaveMessages() {
  XMLDocument doc;
  XMLElement* messages = NewProgramDocument(doc, "Messages", kVersion);
  for (const auto& message : g_messageList) {
    XMLElement* e = doc.NewElement("Message");
    messages->InsertEndChild(e);
    const VParameter* pDefinition = FindParameter(message->m_wPid);
    // Name is empty when the Pid has no definition.
    e->SetAttribute("Name", pDefinition ? pDefinition->m_strAbbreviation.c_str() : "");
    AppendTextElement(doc, e, "Pid", std::to_string(message->m_wPid));
    AppendTextElement(doc, e, "Relation", std::to_string(message->m_byRelation));
    AppendTextElement(doc, e, "Value", FormatFloat8g(message->m_fValue));
    XMLElement* color = doc.NewElement("Color");
    e->InsertEndChild(color);
    color->SetAttribute("Red", message->m_crColor.Red());
    color->SetAttribute("Green", message->m_crColor.Green());
    color->SetAttribute("Blue", message->m_crColor.Blue());
    AppendTextElement(doc, e, "Message", message->m_strText);
  }
  return RuleFile::Save(doc, kFileName, "messages");
}

#include "tools/VDataLog.h"

#include <algorithm>
#include <tinyxml2.h>

#include "platform/NumberText.h"
#include "platform/UserInterface.h"
#include "platform/XmlText.h"

using namespace tinyxml2;

VDataLog* g_pDataLog = nullptr;

int VDataLog::PidCount() const { return std::clamp(m_nPidCount, 0, kMaxPidCount); }

void VDataLog::LoadSettings(const XMLDocument& doc) {
  const XMLElement* root = doc.RootElement();
  if (!root) {
    ShowMessageBox("Failed to load log file");
    return;
  }
  const XMLElement* settings = root->FirstChildElement("Settings");
  const XMLElement* element = settings ? settings->FirstChildElement("DataLog-Settings") : nullptr;
  if (!element) return;

  long long frequency = 0;
  if (ReadIntegerElement(element->FirstChildElement("Frequency"), frequency))
    m_nFrequency = static_cast<uint32_t>(frequency);

  long long count = 0;
  if (ReadIntegerElement(element->FirstChildElement("Num-Pids"), count)) {
    const int wanted = static_cast<int>(std::clamp<long long>(count, 0, kMaxPidCount));
    int read = 0;
    // A Log-Pid without a number repeats the one before it; there is none before the first.
    bool havePrevious = false;
    uint16_t previous = 0;
    for (const XMLElement* pid = element->FirstChildElement("Log-Pid"); pid && read < wanted;
         pid = pid->NextSiblingElement("Log-Pid")) {
      const char* text = pid->Attribute("Pid");
      const auto number = text ? ParseLeadingInteger(text) : std::nullopt;
      if (number) {
        previous = static_cast<uint16_t>(*number);
        havePrevious = true;
      }
      if (havePrevious) m_wPids[read++] = previous;
    }
    m_nPidCount = read;
  }

  if (const XMLElement* name = element->FirstChildElement("File-Name")) m_strFileName = ElementText(name);
}

void VDataLog::SaveSettings(XMLDocument& doc, XMLElement* parent) const {
  const int count = PidCount();
  AppendTextElement(doc, parent, "Frequency", std::to_string(m_nFrequency));
  AppendTextElement(doc, parent, "Num-Pids", std::to_string(count));
  for (int i = 0; i < count; ++i) {
    XMLElement* pid = doc.NewElement("Log-Pid");
    pid->SetAttribute("Pid", static_cast<int>(m_wPids[i]));
    parent->InsertEndChild(pid);
  }
  AppendTextElement(doc, parent, "File-Name", m_strFileName);
}

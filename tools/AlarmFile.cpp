/*
 * Reads and writes the alarm list as XML. LoadAlarms empties g_alarmList, builds one alarm from
 * each Alarm element that RuleFile::Load returns under Alarms, and then starts the scheduler, so
 * the scheduler always starts on the list just loaded. SaveAlarms builds a new document from
 * g_alarmList in list order and passes it to RuleFile::Save.
 */
#include "tools/AlarmFile.h"

#include <memory>
#include <string>
#include <tinyxml2.h>

#include "platform/AtomicFile.h"
#include "platform/NumberText.h"
#include "platform/XmlText.h"
#include "tools/AlarmList.h"
#include "tools/RuleFile.h"
#include "vehicle/catalog/VParameterList.h"

using namespace tinyxml2;

namespace {

std::string AbbreviationOf(uint16_t wPid) {
  const VParameter* pDefinition = FindParameter(wPid);
  return pDefinition ? pDefinition->m_strAbbreviation : std::string();
}

}  // namespace

void AlarmFile::LoadAlarms() {
  // Clearing also resets the scheduler, so no scheduler pointer is left pointing into the alarms
  // about to be deleted.
  ClearAlarms();
  XMLDocument doc;
  if (const XMLElement* alarms =
          RuleFile::Load(doc, kFileName, "Alarm data failed to load, attempting to load backup", "Alarms")) {
    for (const XMLElement* e = alarms->FirstChildElement("Alarm"); e; e = e->NextSiblingElement("Alarm")) {
      auto alarm = std::make_unique<VAlarm>();
      RuleFile::ReadLowBits(e->FirstChildElement("Pid"), alarm->m_wPid);
      RuleFile::ReadLowBits(e->FirstChildElement("Relation"), alarm->m_byRelation);
      RuleFile::ReadLowBits(e->FirstChildElement("Repetition"), alarm->m_byRepetition);
      ReadFloatElement(e->FirstChildElement("Value"), alarm->m_fValue);
      if (const XMLElement* name = e->FirstChildElement("File-Name")) alarm->m_strFileName = ElementText(name);
      // Null when the catalogue has no definition for the number; the alarm is added to the list
      // either way.
      alarm->m_pParameter = FindParameter(alarm->m_wPid);
      g_alarmList.push_back(std::move(alarm));
    }
  }
  // Runs even when nothing was loaded; with an empty list the scheduler is left at none.
  StartAlarmScheduler();
}

bool AlarmFile::SaveAlarms() {
  XMLDocument doc;
  XMLElement* alarms = NewProgramDocument(doc, "Alarms");
  for (const auto& alarm : g_alarmList) {
    XMLElement* e = doc.NewElement("Alarm");
    alarms->InsertEndChild(e);
    // An alarm without a definition gets an empty Name. Loading never reads Name, so Pid alone
    // identifies the parameter.
    e->SetAttribute("Name", AbbreviationOf(alarm->m_wPid).c_str());
    AppendTextElement(doc, e, "Pid", std::to_string(alarm->m_wPid));
    AppendTextElement(doc, e, "Relation", std::to_string(alarm->m_byRelation));
    AppendTextElement(doc, e, "Repetition", std::to_string(alarm->m_byRepetition));
    AppendTextElement(doc, e, "Value", FormatFloat8g(alarm->m_fValue));
    AppendTextElement(doc, e, "File-Name", alarm->m_strFileName);
  }
  return RuleFile::Save(doc, kFileName, "alarms");
}

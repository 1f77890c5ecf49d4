#pragma once
// AlarmData.xml: the alarms of g_alarmList. After the do-not-modify comment, Root holds Version
// ("V4.0") and Alarms, which holds one Alarm element per alarm in list order: its attribute Name
// (the parameter's abbreviation; empty without a definition) and the elements Pid, Relation,
// Repetition, Value (as "%.8g") and File-Name. The copy goes under backup/.

class AlarmFile {
public:
  static constexpr const char* kFileName = "AlarmData.xml";

  // Start-up: g_alarmList from the file (or its copy, or a fresh file: see RuleFile) and the
  // scheduler at its start. An Alarm element keeps a new alarm's value for each element it lacks
  // or that holds no number; the numbers keep their low 16 (Pid) or 8 bits.
  static void LoadAlarms();
  // g_alarmList to the file and its copy; nothing while the last load left the file as it was (it
  // could not be read, or was damaged and could not be moved aside: see RuleFile). True when both
  // were written; otherwise the user is told which file was not and why.
  static bool SaveAlarms();
};

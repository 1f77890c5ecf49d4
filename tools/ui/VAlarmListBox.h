#pragma once
// The Audible Alarms dialog's list: one line per alarm, the parameter's Name and the sound file's
// name (after its last '/' or '\'), in ascending order of PID; a new line goes before the lines
// of its PID that are there.

#include "tools/ui/VRuleListBox.h"

class VAlarm;

class VAlarmListBox : public VRuleListBox {
  Q_OBJECT

public:
  using VRuleListBox::VRuleListBox;

  // Adds the alarm's line in its place; returns its row.
  int AddItem(VAlarm* pAlarm);
  VAlarm* AlarmAt(int nRow) const;
};

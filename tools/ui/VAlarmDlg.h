#pragma once
// "Audible Alarms": every alarm in a list (VAlarmListBox) with Add, Edit and Delete, and OK. The
// dialog works on g_alarmList directly: every change holds at once, also for the alarm pass that
// goes on while it is open. Add and Edit run the Sound Effect dialog (VAlarmItemDlg); a new alarm
// goes to the head of the list. Delete refuses an alarm whose condition holds ("Cannot delete an
// alarm that is sounding."), and holds the alarm pass while it looks and deletes. Edit and
// Delete are enabled exactly while a line is selected. There is no Cancel: whatever closes the
// dialog, the caller saves AlarmData.xml.

#include "tools/ui/VRuleListDlg.h"

class VAlarm;
class VAlarmItemDlg;
class VAlarmListBox;

class VAlarmDlg : public VRuleListDlg {
  Q_OBJECT

public:
  explicit VAlarmDlg(QWidget* pParent = nullptr);

  void OnAdd() override;
  void OnEdit() override;
  void OnDelete() override;

  VAlarmListBox* List() const { return m_pList; }

private:
  VAlarmDlg(QWidget* pParent, VAlarmListBox* pList);
  // Runs the Sound Effect dialog on an alarm's values; on OK they become the alarm's.
  bool EditAlarm(VAlarm& alarm);

  VAlarmListBox* m_pList;
};

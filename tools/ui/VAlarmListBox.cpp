/*
 * Places each alarm's line by PID and reads the lines back as alarms.
 */
#include "tools/ui/VAlarmListBox.h"

#include "tools/SoundFileName.h"
#include "tools/VAlarm.h"

int VAlarmListBox::AddItem(VAlarm* pAlarm) {
  int nRow = 0;
  while (nRow < count() && AlarmAt(nRow)->m_wPid < pAlarm->m_wPid) ++nRow;
  return InsertLine(nRow, pAlarm, ParameterName(pAlarm->m_wPid),
                    QString::fromStdString(SoundFileName::DisplayName(pAlarm->m_strFileName)));
}

VAlarm* VAlarmListBox::AlarmAt(int nRow) const { return static_cast<VAlarm*>(RuleAt(nRow)); }

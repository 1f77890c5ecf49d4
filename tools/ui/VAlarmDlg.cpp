/*
 * Shows every alarm of g_alarmList in a VAlarmListBox and changes that list in place: Add, Edit
 * and Delete each alter g_alarmList first and then the matching line, leaving the selection on the
 * changed line (or none after a delete) and calling UpdateButtons last. EditAlarm is the one path
 * between an alarm and the Sound Effect dialog.
 */
#include "tools/ui/VAlarmDlg.h"

#include <memory>

#include "platform/UserInterface.h"
#include "tools/AlarmList.h"
#include "tools/ui/VAlarmItemDlg.h"
#include "tools/ui/VAlarmListBox.h"
#include "vehicle/catalog/VParameterList.h"

// The list box is made here so that the private constructor can give the same pointer to
// VRuleListDlg and also keep it typed as VAlarmListBox.
VAlarmDlg::VAlarmDlg(QWidget* pParent) : VAlarmDlg(pParent, new VAlarmListBox) {}

VAlarmDlg::VAlarmDlg(QWidget* pParent, VAlarmListBox* pList)
    : VRuleListDlg(pParent, QStringLiteral("Audible Alarms"), pList), m_pList(pList) {
  // AddItem places each line by PID, so the lines need not follow the order of g_alarmList.
  for (const auto& alarm : g_alarmList) m_pList->AddItem(alarm.get());
  m_pList->SelectRow(0);
  UpdateButtons();
}

// Copies the alarm's fields into the dialog and back only on OK; on Cancel the alarm is left
// untouched and false is returned.
bool VAlarmDlg::EditAlarm(VAlarm& alarm) {
  VAlarmItemDlg dlg(this);
  dlg.m_wPid = alarm.m_wPid;
  dlg.m_fValue = alarm.m_fValue;
  dlg.m_nRelation = alarm.m_byRelation;
  dlg.m_nRepetition = alarm.m_byRepetition;
  dlg.m_strFileName = alarm.m_strFileName;
  if (dlg.DoModal() != QDialog::Accepted) return false;
  // The active state, the count and a pending sound carry over.
  alarm.m_wPid = dlg.m_wPid;
  alarm.m_fValue = dlg.m_fValue;
  alarm.m_byRelation = static_cast<uint8_t>(dlg.m_nRelation);
  alarm.m_byRepetition = static_cast<uint8_t>(dlg.m_nRepetition);
  alarm.m_strFileName = dlg.m_strFileName;
  // The PID may have changed, so the parameter is looked up again from it.
  alarm.m_pParameter = FindParameter(alarm.m_wPid);
  return true;
}

void VAlarmDlg::OnAdd() {
  // Until the push, the new alarm is owned here; if the dialog is cancelled it is destroyed
  // without ever reaching g_alarmList.
  auto alarm = std::make_unique<VAlarm>();
  if (!EditAlarm(*alarm)) return;
  // The raw pointer is taken before the move, which leaves alarm empty.
  VAlarm* pAlarm = alarm.get();
  g_alarmList.push_front(std::move(alarm));
  m_pList->SelectRow(m_pList->AddItem(pAlarm));
  UpdateButtons();
}

void VAlarmDlg::OnEdit() {
  const int nRow = m_pList->SelectedRow();
  if (nRow < 0) return;
  VAlarm* pAlarm = m_pList->AlarmAt(nRow);
  if (!EditAlarm(*pAlarm)) return;
  // Its PID may move it.
  m_pList->DeleteLine(nRow);
  m_pList->SelectRow(m_pList->AddItem(pAlarm));
  UpdateButtons();
}

void VAlarmDlg::OnDelete() {
  const int nRow = m_pList->SelectedRow();
  if (nRow < 0) {
    ShowMessageBox("Please select an alarm to delete.");
    return;
  }
  // The pass, which runs on while this dialog is open, never meets the alarm half deleted.
  SuspendAlarmSounds();
  VAlarm* pAlarm = m_pList->AlarmAt(nRow);
  if (pAlarm->m_bActive) {
    ShowMessageBox("Cannot delete an alarm that is sounding.");
  } else {
    m_pList->DeleteLine(nRow);
    // The line goes first, so the list box never holds the pointer that this erase frees.
    g_alarmList.remove_if([pAlarm](const std::unique_ptr<VAlarm>& alarm) { return alarm.get() == pAlarm; });
    m_pList->SelectRow(-1);
  }
  // This runs whether or not the alarm was deleted, so it always follows the SuspendAlarmSounds
  // above.
  ResetAlarmScheduler();
  UpdateButtons();
}

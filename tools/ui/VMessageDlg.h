#pragma once
// "Text Message Configuration": every message in a list (VMessageListBox) with Add, Edit and
// Delete, and OK. The dialog works on g_messageList directly: every change holds at once, also
// for the evaluation that goes on while it is open. Add and Edit run the Text Message Editor
// (VMessageItemDlg); Add starts it empty (PID 0, value 0, Over, no text, white) and puts the new
// message at the head of the list. Delete deletes the selected message whatever its state and
// selects the first line. Edit and Delete are enabled exactly while a line is selected. There is
// no Cancel: whatever closes the dialog, the caller saves Messages.xml.

#include "tools/ui/VRuleListDlg.h"

class VMessage;
class VMessageListBox;

class VMessageDlg : public VRuleListDlg {
  Q_OBJECT

public:
  explicit VMessageDlg(QWidget* pParent = nullptr);

  void OnAdd() override;
  void OnEdit() override;
  void OnDelete() override;

  VMessageListBox* List() const { return m_pList; }

private:
  VMessageDlg(QWidget* pParent, VMessageListBox* pList);

  VMessageListBox* m_pList;
};

/*
 * Fills the rule-list dialog with the messages of g_messageList and edits that list in place. The
 * list box holds raw pointers to messages owned by the list's unique_ptrs, so a message's line is
 * removed before the message is freed. After each change the enabled state of the buttons is
 * refreshed through UpdateButtons.
 */
#include "tools/ui/VMessageDlg.h"

#include <memory>

#include "platform/UserInterface.h"
#include "tools/MessageList.h"
#include "tools/ui/VMessageItemDlg.h"
#include "tools/ui/VMessageListBox.h"

// The list box is made here and handed to the private constructor, so the base dialog and m_pList
// refer to the same list.
VMessageDlg::VMessageDlg(QWidget* pParent) : VMessageDlg(pParent, new VMessageListBox) {}

VMessageDlg::VMessageDlg(QWidget* pParent, VMessageListBox* pList)
    : VRuleListDlg(pParent, QStringLiteral("Text Message Configuration"), pList), m_pList(pList) {
  for (const auto& message : g_messageList) m_pList->AddItem(message.get());
  m_pList->SelectRow(0);
  UpdateButtons();
}

void VMessageDlg::OnAdd() {
  VMessageItemDlg dlg(this);
  // The editor starts on PID 0, value 0, Over, no text and white.
  dlg.m_wPid = 0;
  dlg.m_fValue = 0.0f;
  dlg.m_nRelation = VMessage::kOver;
  dlg.m_strText.clear();
  dlg.m_crColor = ColorRef::FromRgb(255, 255, 255);
  if (dlg.DoModal() != QDialog::Accepted) return;
  // Its definition is found by the next evaluation.
  auto message = std::make_unique<VMessage>();
  message->m_wPid = dlg.m_wPid;
  message->m_fValue = dlg.m_fValue;
  message->m_byRelation = static_cast<uint8_t>(dlg.m_nRelation);
  message->m_strText = dlg.m_strText;
  message->m_crColor = dlg.m_crColor;
  VMessage* pMessage = message.get();
  g_messageList.push_front(std::move(message));
  // AddItem places the line by its text, so the new message's row is wherever its text sorts,
  // whatever its place in g_messageList.
  m_pList->SelectRow(m_pList->AddItem(pMessage));
  UpdateButtons();
}

void VMessageDlg::OnEdit() {
  const int nRow = m_pList->SelectedRow();
  // With no line selected, Edit does nothing.
  if (nRow < 0) return;
  VMessage* pMessage = m_pList->MessageAt(nRow);
  VMessageItemDlg dlg(this);
  dlg.m_wPid = pMessage->m_wPid;
  dlg.m_fValue = pMessage->m_fValue;
  dlg.m_nRelation = pMessage->m_byRelation;
  dlg.m_strText = pMessage->m_strText;
  dlg.m_crColor = pMessage->m_crColor;
  if (dlg.DoModal() != QDialog::Accepted) return;
  // The active and changed flags carry over until the next evaluation.
  pMessage->m_wPid = dlg.m_wPid;
  pMessage->m_fValue = dlg.m_fValue;
  pMessage->m_byRelation = static_cast<uint8_t>(dlg.m_nRelation);
  pMessage->m_strText = dlg.m_strText;
  pMessage->m_crColor = dlg.m_crColor;
  // A message shown now shows its new text and colour at once.
  if (pMessage->m_bActive) NoteMessageStateChanged();
  // The line is rebuilt because a new text can move it to a different sorted place.
  m_pList->DeleteLine(nRow);
  m_pList->SelectRow(m_pList->AddItem(pMessage));
  UpdateButtons();
}

void VMessageDlg::OnDelete() {
  const int nRow = m_pList->SelectedRow();
  if (nRow < 0) {
    ShowMessageBox("Please select a message to delete.");
    return;
  }
  VMessage* pMessage = m_pList->MessageAt(nRow);
  // The line goes before remove_if frees the message it points to; m_bActive is read between the
  // two, while the message still exists.
  m_pList->DeleteLine(nRow);
  // A message shown now leaves the panels at once.
  if (pMessage->m_bActive) NoteMessageStateChanged();
  g_messageList.remove_if([pMessage](const std::unique_ptr<VMessage>& message) { return message.get() == pMessage; });
  m_pList->SelectRow(0);
  UpdateButtons();
}

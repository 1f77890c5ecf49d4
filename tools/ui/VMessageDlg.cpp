#include "tools/ui/VMessageDlg.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

#include "platform/UserInterface.h"
#include "tools/MessageList.h"
#include "tools/ui/VMessageItemDlg.h"
#include "tools/ui/VMessageListBox.h"

VMessageDlg::VMessageDlg(QWidget* pParent)
    : QDialog(pParent),
      m_pList(new VMessageListBox(this)),
      m_pAdd(new QPushButton(QStringLiteral("Add"), this)),
      m_pEdit(new QPushButton(QStringLiteral("Edit"), this)),
      m_pDelete(new QPushButton(QStringLiteral("Delete"), this)),
      m_pOk(new QPushButton(QStringLiteral("OK"), this)) {
  setWindowTitle(QStringLiteral("Text Message Configuration"));
  m_pList->setMinimumSize(420, 240);
  auto* pButtons = new QHBoxLayout;
  for (QPushButton* pButton : {m_pAdd, m_pEdit, m_pDelete}) pButtons->addWidget(pButton);
  pButtons->addStretch(1);
  pButtons->addWidget(m_pOk);
  auto* pLayout = new QVBoxLayout(this);
  pLayout->addWidget(m_pList, 1);
  pLayout->addLayout(pButtons);
  m_pOk->setDefault(true);

  connect(m_pAdd, &QPushButton::clicked, this, &VMessageDlg::OnAdd);
  connect(m_pEdit, &QPushButton::clicked, this, &VMessageDlg::OnEdit);
  connect(m_pDelete, &QPushButton::clicked, this, &VMessageDlg::OnDelete);
  connect(m_pOk, &QPushButton::clicked, this, &QDialog::accept);
  connect(m_pList, &QListWidget::itemSelectionChanged, this, &VMessageDlg::UpdateButtons);

  for (const auto& message : g_messageList) m_pList->AddItem(message.get());
  m_pList->SelectRow(0);
  UpdateButtons();
}

void VMessageDlg::UpdateButtons() {
  const bool bSelected = m_pList->SelectedRow() >= 0;
  m_pEdit->setEnabled(bSelected);
  m_pDelete->setEnabled(bSelected);
}

void VMessageDlg::OnAdd() {
  VMessageItemDlg dlg(this);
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
  m_pList->SelectRow(m_pList->AddItem(pMessage));
  UpdateButtons();
}

void VMessageDlg::OnEdit() {
  const int nRow = m_pList->SelectedRow();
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
  m_pList->DeleteLine(nRow);
  // A message shown now leaves the panels at once.
  if (pMessage->m_bActive) NoteMessageStateChanged();
  g_messageList.remove_if([pMessage](const std::unique_ptr<VMessage>& message) { return message.get() == pMessage; });
  m_pList->SelectRow(0);
  UpdateButtons();
}

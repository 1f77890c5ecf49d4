/*
 * Inserts message lines in ascending byte order of their texts and maps rows back to messages.
 */
#include "tools/ui/VMessageListBox.h"

#include "tools/VMessage.h"

int VMessageListBox::AddItem(VMessage* pMessage) {
  int nRow = 0;
  // std::string compares its bytes as unsigned char.
  while (nRow < count() && MessageAt(nRow)->m_strText < pMessage->m_strText) ++nRow;
  return InsertLine(nRow, pMessage, ParameterName(pMessage->m_wPid), QString::fromStdString(pMessage->m_strText));
}

VMessage* VMessageListBox::MessageAt(int nRow) const { return static_cast<VMessage*>(RuleAt(nRow)); }

#pragma once
// The Messages dialog's list: one line per message, the parameter's Name and the message's text,
// in ascending order of the texts compared byte by byte (capitals before small letters); a new
// line goes before the lines of the same text that are there.

#include "tools/ui/VRuleListBox.h"

class VMessage;

class VMessageListBox : public VRuleListBox {
  Q_OBJECT

public:
  using VRuleListBox::VRuleListBox;

  // Adds the message's line in its place; returns its row.
  int AddItem(VMessage* pMessage);
  VMessage* MessageAt(int nRow) const;
};

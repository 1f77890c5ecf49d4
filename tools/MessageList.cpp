/*
 * Owns the message list and a counter that only grows. Each function walks g_messageList head to
 * tail.
 */
#include "tools/MessageList.h"

VMessageList g_messageList;

namespace {
uint64_t g_nMessageChanges = 0;
}  // namespace

void EvaluateMessages() {
  for (const auto& message : g_messageList) message->Evaluate();
}

bool AnyMessageChanged() {
  bool bAny = false;
  for (const auto& message : g_messageList) {
    // The loop never stops early, so every flag is cleared.
    bAny = bAny || message->m_bChanged;
    message->m_bChanged = false;
  }
  return bAny;
}

uint64_t MessageChangeCount() { return g_nMessageChanges; }

void NoteMessageStateChanged() { ++g_nMessageChanges; }

void ClearMessages() {
  if (!g_messageList.empty()) NoteMessageStateChanged();
  g_messageList.clear();
}

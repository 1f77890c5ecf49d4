#pragma once
// The program's text messages. g_messageList owns them, in the order of Messages.xml (the
// Messages dialog adds at the head); that order is the order of evaluation, of the file and of a
// message panel's lines. The main tick evaluates them once at start-up and then once a second.
//
// Message panels learn of changes in two ways: AnyMessageChanged answers once for every change
// (it clears what it reports), and the change counter, which every change moves and nothing
// resets, lets each panel see every change for itself. User-interface thread only.

#include <cstdint>
#include <list>
#include <memory>

#include "tools/VMessage.h"

using VMessageList = std::list<std::unique_ptr<VMessage>>;

extern VMessageList g_messageList;

// Every message, head to tail.
void EvaluateMessages();
// True when some message changed its active state since the last call; clears every message's
// changed flag. False for an empty list.
bool AnyMessageChanged();
// Moves with every change of a message's active state, and when a message shown now is edited
// or deleted.
uint64_t MessageChangeCount();
void NoteMessageStateChanged();
// Deletes every message.
void ClearMessages();

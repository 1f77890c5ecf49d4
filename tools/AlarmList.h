#pragma once
// The program's alarms and the once-a-second alarm pass that plays their sounds.
//
// g_alarmList owns the alarms, in the order of AlarmData.xml (the Audible Alarms dialog adds at the
// head); that order is the order of evaluation, of the file and of the turns. The pass evaluates
// every alarm and plays at most one requested sound, taking the alarms in turn (round-robin) so
// that several sounding alarms take turns: a wave sound waits while another wave sound plays;
// an MP3 sound counts as played once handed over; an alarm whose sound cannot be played (no such
// file, another kind of file, one the player refuses) gives up its turn at once, so one bad file
// never silences the others.
//
// The scheduler is three globals: where the next scan begins (none: at the head), the alarm whose
// sound plays next (none until a pass chooses one) and a flag that stops the pass while the dialog
// deletes an alarm. User-interface thread only; the pass runs from the main tick, which goes on
// while the dialogs are open.

#include <list>
#include <memory>

#include "tools/VAlarm.h"

using VAlarmList = std::list<std::unique_ptr<VAlarm>>;

extern VAlarmList g_alarmList;
// Where the next round-robin scan begins; g_alarmList.end() for none (the head).
extern VAlarmList::iterator g_posNextAlarm;
// The alarm whose sound plays next; null for none.
extern VAlarm* g_pCurrentAlarm;
// While set, PlayAlarmSounds does nothing.
extern bool g_bAlarmsSuspended;

// The one-second pass, playing through GetSoundPlayer().
void PlayAlarmSounds();
// The round-robin step: the first alarm after the current one (in list order, wrapping) with a
// sound pending becomes current; with none, the current one stays. The scan begins at
// g_posNextAlarm and leaves it after the alarm chosen.
void AdvanceToNextPendingAlarm();
void SuspendAlarmSounds();
// The scheduler to none and the pass running again.
void ResetAlarmScheduler();
// The scheduler as a loaded list starts: the head alarm current, the next scan after it (none for
// an empty list); the pass running.
void StartAlarmScheduler();
// Deletes every alarm; the scheduler to none.
void ClearAlarms();

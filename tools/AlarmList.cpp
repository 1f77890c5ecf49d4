#include "tools/AlarmList.h"

#include <iterator>

#include "platform/SoundPlayer.h"
#include "tools/SoundFileName.h"

VAlarmList g_alarmList;
VAlarmList::iterator g_posNextAlarm = g_alarmList.end();
VAlarm* g_pCurrentAlarm = nullptr;
bool g_bAlarmsSuspended = false;

namespace {

// Plays the current alarm's sound. Busy: a wave sound plays, try again next pass.
SoundPlayer::Result PlayCurrent() {
  const std::string& name = g_pCurrentAlarm->m_strFileName;
  if (SoundFileName::KindOf(name) == SoundFileName::Kind::Other) return SoundPlayer::Result::Unplayable;
  return GetSoundPlayer().Play(SoundFileName::Resolve(name), false, {});
}

}  // namespace

void AdvanceToNextPendingAlarm() {
  if (g_alarmList.empty()) {
    g_pCurrentAlarm = nullptr;
    g_posNextAlarm = g_alarmList.end();
    return;
  }
  auto pos = g_posNextAlarm == g_alarmList.end() ? g_alarmList.begin() : g_posNextAlarm;
  // One round at most: an alarm that is not in the list any more (never, while the dialog resets
  // the scheduler after each delete) cannot keep the scan going.
  for (size_t n = 0; n < g_alarmList.size(); ++n) {
    VAlarm* pAlarm = pos->get();
    if (++pos == g_alarmList.end()) pos = g_alarmList.begin();
    if (pAlarm == g_pCurrentAlarm || pAlarm->m_bPending) {
      g_pCurrentAlarm = pAlarm;
      g_posNextAlarm = pos;
      return;
    }
  }
  g_pCurrentAlarm = nullptr;
  g_posNextAlarm = g_alarmList.end();
}

void PlayAlarmSounds() {
  if (g_bAlarmsSuspended || g_alarmList.empty()) return;
  for (const auto& alarm : g_alarmList) alarm->Evaluate();

  if (!g_pCurrentAlarm) {
    g_pCurrentAlarm = g_alarmList.back().get();
    g_posNextAlarm = g_alarmList.end();
  }
  if (!g_pCurrentAlarm->m_bPending) AdvanceToNextPendingAlarm();

  // At most one sound starts; alarms whose sound cannot be played give up their turn on the way.
  for (size_t n = 0; n < g_alarmList.size() && g_pCurrentAlarm && g_pCurrentAlarm->m_bPending; ++n) {
    const SoundPlayer::Result result = PlayCurrent();
    if (result == SoundPlayer::Result::Busy) return;
    g_pCurrentAlarm->m_bPending = false;
    AdvanceToNextPendingAlarm();
    if (result == SoundPlayer::Result::Started) return;
  }
}

void SuspendAlarmSounds() { g_bAlarmsSuspended = true; }

void ResetAlarmScheduler() {
  g_posNextAlarm = g_alarmList.end();
  g_pCurrentAlarm = nullptr;
  g_bAlarmsSuspended = false;
}

void StartAlarmScheduler() {
  ResetAlarmScheduler();
  if (g_alarmList.empty()) return;
  g_pCurrentAlarm = g_alarmList.front().get();
  g_posNextAlarm = std::next(g_alarmList.begin());
}

void ClearAlarms() {
  ResetAlarmScheduler();
  g_alarmList.clear();
}

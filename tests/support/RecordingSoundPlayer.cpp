/*
 * Installs itself as the sound player, classifies each request by its extension and plays nothing.
 * One wave slot with its handler, plus a list of handlers waiting for RunFinished, models which
 * sounds have ended.
 */
#include "tests/support/RecordingSoundPlayer.h"

#include <utility>

#include "tools/SoundFileName.h"

RecordingSoundPlayer::RecordingSoundPlayer() : m_pPrevious(&GetSoundPlayer()) { SetSoundPlayer(this); }

RecordingSoundPlayer::~RecordingSoundPlayer() { SetSoundPlayer(m_pPrevious); }

SoundPlayer::Result RecordingSoundPlayer::Play(const std::string& path, bool bInterrupt, Finished onFinished) {
  Result result = Result::Started;
  const SoundFileName::Kind kind = SoundFileName::KindOf(path);
  // Checked first, so a marked path is Unplayable whatever its extension.
  if (kind == SoundFileName::Kind::Other || m_unplayable.count(path) != 0) {
    result = Result::Unplayable;
  } else if (kind == SoundFileName::Kind::Mp3) {
    if (onFinished) m_ended.push_back(std::move(onFinished));
  } else if (m_bWavePlaying && !bInterrupt) {
    result = Result::Busy;
  } else {
    // An interrupted wave has ended too.
    if (m_bWavePlaying && m_waveFinished) m_ended.push_back(std::move(m_waveFinished));
    m_waveFinished = std::move(onFinished);
    m_bWavePlaying = true;
    // The handler goes to the ended list instead of running here, so Play never calls back.
    if (m_bEndAtOnce) {
      m_bWavePlaying = false;
      if (m_waveFinished) m_ended.push_back(std::move(m_waveFinished));
      m_waveFinished = nullptr;
    }
  }
  m_requests.push_back({path, bInterrupt, result});
  return result;
}

void RecordingSoundPlayer::FinishWave() {
  if (!m_bWavePlaying) return;
  m_bWavePlaying = false;
  // The handler is taken out before it runs, so a handler that starts a new wave keeps that wave's
  // handler.
  Finished handler = std::exchange(m_waveFinished, nullptr);
  if (handler) handler();
}

void RecordingSoundPlayer::RunFinished() {
  FinishWave();
  // Swapped out first, so handlers that queue more handlers leave them for the next RunFinished.
  std::vector<Finished> ended = std::exchange(m_ended, {});
  for (const Finished& handler : ended) handler();
}

std::vector<std::string> RecordingSoundPlayer::PathsThat(Result result) const {
  std::vector<std::string> paths;
  for (const Request& request : m_requests)
    if (request.result == result) paths.push_back(request.path);
  return paths;
}

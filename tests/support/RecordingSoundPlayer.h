#pragma once
// A sound player for tests, installed for its lifetime (the player installed before comes back at
// its end). It records every sound asked for and answers as a player with a sound device would,
// playing nothing: an extension other than ".wav" or ".mp3" (in any case) and every path marked
// unplayable give Unplayable; a wave sound is Busy while another wave plays (unless interrupting,
// which ends that one), else Started; an MP3 sound is Started. A wave plays until FinishWave, or
// ends at once while SetWavesEndAtOnce(true). Finished handlers run from FinishWave and
// RunFinished, never from inside Play.

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/SoundPlayer.h"

class RecordingSoundPlayer : public SoundPlayer {
public:
  struct Request {
    std::string path;
    bool bInterrupt = false;
    Result result = Result::Unplayable;
  };

  RecordingSoundPlayer();
  ~RecordingSoundPlayer() override;
  RecordingSoundPlayer(const RecordingSoundPlayer&) = delete;
  RecordingSoundPlayer& operator=(const RecordingSoundPlayer&) = delete;

  Result Play(const std::string& path, bool bInterrupt, Finished onFinished) override;
  bool IsPlaying() const override { return m_bWavePlaying; }

  void MarkUnplayable(const std::string& path) { m_unplayable.insert(path); }
  void SetWavesEndAtOnce(bool bAtOnce) { m_bEndAtOnce = bAtOnce; }
  // The wave that plays ends (its handler runs); nothing when none plays.
  void FinishWave();
  // Runs the handlers of every sound that has ended or is an MP3; the wave that plays ends too.
  void RunFinished();

  const std::vector<Request>& Requests() const { return m_requests; }
  // The paths of the requests with a result, in order.
  std::vector<std::string> PathsThat(Result result) const;
  void ClearRequests() { m_requests.clear(); }

private:
  SoundPlayer* m_pPrevious;
  std::vector<Request> m_requests;
  std::set<std::string> m_unplayable;
  bool m_bEndAtOnce = false;
  bool m_bWavePlaying = false;
  Finished m_waveFinished;
  std::vector<Finished> m_ended;  // handlers of sounds that ended or play beside the wave
};

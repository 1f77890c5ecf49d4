#pragma once
// The program's sounds: the alarms' and the alarm dialog's Test. The windowed program installs a
// player on the desktop's audio at start-up, beside its user interface; until then, and in
// programs that install none, a silent one stands in that plays nothing.
//
// A player takes wave files (".wav") and MP3 files (".mp3"), the extension in any case. One wave
// sound plays at a time; MP3 sounds play beside whatever else plays. User-interface thread only.

#include <functional>
#include <string>

class SoundPlayer {
public:
  enum class Result {
    Started,     // the sound plays now
    Busy,        // a wave sound refused while another wave sound plays
    Unplayable,  // nothing plays: no such file, not a sound this player can play, no way to play it here
  };
  // Runs once when a sound that Started has ended: played out, failed later or stopped.
  using Finished = std::function<void()>;

  virtual ~SoundPlayer() = default;

  // Plays the file at path (absolute, or relative to the working folder). A wave sound is refused
  // while another wave sound plays, unless bInterrupt, which stops that one first. onFinished
  // (may be empty) is called from the event loop, never from inside Play, and only for a sound
  // that Started.
  virtual Result Play(const std::string& path, bool bInterrupt, Finished onFinished) = 0;
  // True while a wave sound plays.
  virtual bool IsPlaying() const = 0;
};

// The installed player; never null.
SoundPlayer& GetSoundPlayer();
// Installs player (not owned); nullptr puts the silent stand-in back.
void SetSoundPlayer(SoundPlayer* player);

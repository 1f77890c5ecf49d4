/*
 * Holds the process-wide sound player behind a pointer that is never null. A silent player that
 * refuses every sound fills in when no other player is installed.
 */
#include "platform/SoundPlayer.h"

namespace {

class SilentSoundPlayer final : public SoundPlayer {
public:
  Result Play(const std::string&, bool, Finished) override { return Result::Unplayable; }
  bool IsPlaying() const override { return false; }
};

SilentSoundPlayer g_silentPlayer;
SoundPlayer* g_pPlayer = &g_silentPlayer;

}  // namespace

SoundPlayer& GetSoundPlayer() { return *g_pPlayer; }

// Passing null restores the silent player, so GetSoundPlayer never dereferences null.
void SetSoundPlayer(SoundPlayer* player) { g_pPlayer = player ? player : &g_silentPlayer; }

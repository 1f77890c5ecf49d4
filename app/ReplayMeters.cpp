#include "app/ReplayMeters.h"

#include <algorithm>

double ReplayMeters::Follow(unsigned parameter, double reading, double current) {
  const auto [it, bFirst] = m_tracks.try_emplace(parameter);
  Track& track = it->second;
  if (bFirst || reading < track.dHighest - kRestartDrop) {
    track.dOffset = std::max(current - reading, 0.0);
    track.dHighest = reading;
  } else {
    track.dHighest = std::max(track.dHighest, reading);
  }
  return track.dHighest + track.dOffset;
}

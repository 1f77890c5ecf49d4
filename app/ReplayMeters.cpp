#include "app/ReplayMeters.h"

#include <algorithm>

double ReplayMeters::Follow(unsigned parameter, double reading, double current) {
  const auto [it, bFirst] = m_tracks.try_emplace(parameter);
  Track& track = it->second;
  if (bFirst || reading < track.dLastReading) track.dOffset = std::max(current - reading, 0.0);
  track.dLastReading = reading;
  return reading + track.dOffset;
}

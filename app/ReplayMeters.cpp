/*
 * Each parameter keeps a base and the first and highest reading of each source, made on its first
 * call and reset whenever storeRun changes. The result is the base plus the largest rise that any
 * one source made.
 */
#include "app/ReplayMeters.h"

#include <algorithm>

double ReplayMeters::Follow(unsigned parameter, uint32_t storeRun, const Readings& readings,
                            std::optional<double> current) {
  const auto [it, bFirst] = m_tracks.try_emplace(parameter);
  Track& track = it->second;
  if (bFirst || storeRun != track.nStoreRun) {
    // The meter as it stands holds what the sources added so far.
    track = Track{};
    track.nStoreRun = storeRun;
    if (current) {
      track.dBase = *current;
    } else {
      for (const std::optional<double>& reading : readings)
        if (reading) track.dBase = std::max(track.dBase, *reading);
    }
  }
  double added = 0.0;
  for (size_t i = 0; i < kSources; ++i) {
    Source& source = track.sources[i];
    if (const std::optional<double>& reading = readings[i]) {
      if (!source.bRead) source = Source{true, *reading, *reading};
      source.dHighest = std::max(source.dHighest, *reading);
    }
    // Example: base 1000, source 0 from 50 up to 57, source 1 from 900 up to 902: added is max(7,
    // 2) = 7, so the meter reads 1007.
    if (source.bRead) added = std::max(added, source.dHighest - source.dFirst);
  }
  return track.dBase + added;
}

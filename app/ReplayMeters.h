#pragma once
// The lifetime meters while a recorded drive replays. A recording carries the meter readings of
// the day it was made, and a folder that has played it before holds totals beyond them: taken as
// they stand, the readings would turn the meters back, so every trip, tank and service due would
// lose the drive. Instead the meters go on from where they stand by what the readings add: played
// again and again, the drive reads as one truck driving on.
//
// A recording may carry a meter from two sources (both buses give the distance, the hours and the
// fuel used), each in its own resolution and at its own moments, and the two may stand far apart
// (one controller's counter is not the other's). Each source is followed on its own: what it
// adds is how far it rose above its own first reading, and the meter adds the most that any one
// source added. A source read later than another starts from its own first reading, so the gap
// between the two is never added, whichever is read first. A reading below its source's highest
// adds nothing, so a recording that starts over adds nothing until it passes where it stood (the
// buses' decoders take no total below the last anyway). Only a value store that began anew (a
// change of the buses heard resets it) starts the sources anew: the meter is anchored again.
//
// Anchoring, at the parameter's first reading and after each new start of the store, takes the
// meter as it stands; a meter that holds no reading yet (a folder without saved meters) takes the
// highest reading of that moment, so it starts from the recording's. A reading above a meter that
// holds one is never taken as it stands: the gap between a folder's meters and the recording, or
// between the two sources, is not driven. A replayed meter thus never goes back, never counts a
// stretch twice and adds nothing but what a source rose. User-interface thread only.

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>

class ReplayMeters {
public:
  // The readings of a meter at one tick, one for each of its sources (none where the source has
  // given none yet). Which source is which is the caller's, but it stays so.
  static constexpr size_t kSources = 3;
  using Readings = std::array<std::optional<double>, kSources>;

  // The meter that the readings of the parameter give, the meter standing at current (none while
  // it holds no reading). storeRun tells the value store's new starts apart (J1939Parser::
  // ResetCount): where it changed since the last call for the parameter, the sources start anew.
  double Follow(unsigned parameter, uint32_t storeRun, const Readings& readings, std::optional<double> current);

private:
  struct Source {
    bool bRead = false;
    double dFirst = 0.0;    // the source's first reading since the meter was anchored
    double dHighest = 0.0;  // and its highest
  };
  struct Track {
    uint32_t nStoreRun = 0;
    double dBase = 0.0;  // the meter when it was anchored
    std::array<Source, kSources> sources;
  };
  std::map<unsigned, Track> m_tracks;  // by parameter number, once it has been read
};

#pragma once
// The lifetime meters while a recorded drive replays. A recording carries the meter readings of
// the day it was made, and a folder that has played it before holds totals beyond them: taken as
// they stand, the readings would turn the meters back, so every trip, tank and service due would
// lose the drive. Instead each reading counts for what it adds to the one before, on top of the
// meters as they stand: played again and again, the drive reads as one truck driving on.
//
// Each parameter's first reading, and a reading below the one before it (the recording started
// over), anchor the meter: it goes on from where it stands, or from the reading when that is
// higher (a folder without saved meters starts from the recording's). Every later reading adds
// its rise. A replayed meter thus never goes back. User-interface thread only.

#include <map>

class ReplayMeters {
public:
  // The meter that a reading of the parameter gives, the meter standing at current.
  double Follow(unsigned parameter, double reading, double current);

private:
  struct Track {
    double dLastReading = 0.0;
    double dOffset = 0.0;  // meter minus reading
  };
  std::map<unsigned, Track> m_tracks;  // by parameter number, once it has been read
};

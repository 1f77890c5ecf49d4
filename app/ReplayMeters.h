#pragma once
// The lifetime meters while a recorded drive replays. A recording carries the meter readings of
// the day it was made, and a folder that has played it before holds totals beyond them: taken as
// they stand, the readings would turn the meters back, so every trip, tank and service due would
// lose the drive. Instead each reading counts for what it adds to the highest before it, on top
// of the meters as they stand: played again and again, the drive reads as one truck driving on.
//
// A recording may carry a meter from two sources (both buses give the distance, the hours and the
// fuel used), each in its own resolution and at its own moments, so their readings take turns a
// little above and below each other. The meter follows the highest reading: one below it adds
// nothing and changes nothing. Only a reading more than kRestartDrop below the highest is the
// recording starting over: it anchors the meter again, as the parameter's first reading does; the
// meter goes on from where it stands, or from the reading when that is higher (a folder without
// saved meters starts from the recording's). A replayed meter thus never goes back, and never
// counts a stretch twice. User-interface thread only.

#include <map>

class ReplayMeters {
public:
  // How far (in the meter's own unit: miles, hours, gallons) a reading must fall below the highest
  // to be a new start of the recording: well beyond what two sources of one meter differ by (their
  // resolutions of 0.1 mile, 0.05 hour and 0.125 gallon, and the seconds one lags the other).
  static constexpr double kRestartDrop = 1.0;

  // The meter that a reading of the parameter gives, the meter standing at current.
  double Follow(unsigned parameter, double reading, double current);

private:
  struct Track {
    double dHighest = 0.0;  // the highest reading since the meter was last anchored
    double dOffset = 0.0;   // meter minus that reading
  };
  std::map<unsigned, Track> m_tracks;  // by parameter number, once it has been read
};

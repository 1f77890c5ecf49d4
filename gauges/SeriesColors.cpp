/*
 * Picks a series colour by the index's place in a cycle of five, from a strong and a light table
 * kept in the same order, so every int index, negative ones too, lands on one of the five entries.
 */
#include "gauges/SeriesColors.h"

namespace {

// COLORREF numbers, 0x00BBGGRR.
constexpr ColorRef kStrong[SeriesColors::kCycle] = {ColorRef(0xFF0000), ColorRef(0x00FF00), ColorRef(0x0000FF),
                                                    ColorRef(0xFF00FF), ColorRef(0xFFFF00)};
constexpr ColorRef kLight[SeriesColors::kCycle] = {ColorRef(0xFFC0C0), ColorRef(0xC0FFC0), ColorRef(0xC0C0FF),
                                                   ColorRef(0xFFC0FF), ColorRef(0xFFFFC0)};

int Slot(int i) {
  const int r = i % SeriesColors::kCycle;
  // C++ % keeps the sign of i, so i = -1 gives r = -1 and slot 4, and i = -5 gives slot 0.
  return r < 0 ? r + SeriesColors::kCycle : r;
}

}  // namespace

ColorRef SeriesColors::Strong(int i) { return kStrong[Slot(i)]; }

ColorRef SeriesColors::Light(int i) { return kLight[Slot(i)]; }

#pragma once
// Where the diagnostics panel puts its controls and how big its clock is, from the panel's size
// alone. On a panel wide enough (the new panel's 560 pixels and down to 510) the controls stand
// where they always stood: "Show All Codes" from 160 to 265, the drop-down list from 300 to 440
// and OK from 450 to 20 pixels short of the right edge. A narrower panel packs them from its
// right edge, OK first, so that it can still be acknowledged; what has no room left gets no
// width. Every control keeps off the sizing frame.

#include <string>

struct tm;

class DiagPanelLayout {
public:
  struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool operator==(const Box&) const = default;
  };
  struct Controls {
    Box ok;
    Box choice;  // bottom: the extent of the dropped list
    Box showAll;
    bool operator==(const Controls&) const = default;
  };

  // The narrowest panel that keeps the controls where they always stood.
  static constexpr int kFullWidth = 510;

  static Controls ControlsFor(int nWidth);

  // The clock's text: "9:05:03 AM  03/07/2024", the hour without a leading zero, then two
  // blanks and the date. Spelled by the program, not the locale.
  static std::string ClockText(const struct tm& local);
  // The clock's font height in pixels for a panel of nHeight pixels: nHeight / 2.1, at least 1.
  static int ClockFontHeight(int nHeight);
};

#pragma once
// Where the trip odometer and the tank minder draw their items, without a window. The items stand
// in slots, the k-th shown item in slot k, each with a value cell, and a caption and a unit cell
// while those are shown.
//
// Side by side (horizontal): the client height is cut into 2 + (captions) + (units) rows of equal
// height r; the captions take the top row, the units the bottom row and the values the band
// between; each item a column of width W / n. Captions, values and units take the panel's
// alignment, the values' font is as high as their band.
//
// One row per item (vertical): rows of height r = H / n; the client width is cut into K = 3
// columns (2 when neither captions nor units are shown). The value, right-aligned, runs from the
// left edge to 5 pixels before the label column at 2 x (W / K); the caption (top left) fills the
// top 40 % of the row beside it, the unit (left) 40 % of the row from its middle.
//
// Cells may be empty; font heights are at least 1 pixel.

#include <vector>

#include "platform/PanelRect.h"

class TripPanelLayout {
public:
  struct Slot {
    PanelRect value;
    PanelRect caption;
    PanelRect unit;
    bool operator==(const Slot&) const = default;
  };
  struct Layout {
    std::vector<Slot> slotRects;  // slot k for the k-th shown item
    int nValueFont = 1;           // pixel height of the values' font
    int nCaptionFont = 1;         // and of the captions' and the units' (the same cell heights in every slot)
    int nUnitFont = 1;
    // Alignment of each kind of cell: 0 left, 1 centre, 2 right.
    int nValueAlignment = 0;
    int nCaptionAlignment = 0;
    int nUnitAlignment = 0;
  };

  // The layout of nItems shown items (none for 0) in the client rectangle. nFontFormat is the
  // panel's alignment setting (bit 1 right, else bit 0 centre).
  static Layout Compute(const PanelRect& client, int nItems, bool bHorizontal, bool bShowCaptions, bool bShowUnits,
                        int nFontFormat);

  // The gap between a value and the labels beside it, one row per item.
  static constexpr int kVerticalValueGap = 5;
};

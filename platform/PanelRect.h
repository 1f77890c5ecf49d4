#pragma once
// A rectangle in pixels, as the panels keep it: a panel's place in the main view's client
// coordinates (as the screen file holds it) and the parts a panel draws in. Left and top inside,
// right and bottom one past the last pixel.

struct PanelRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  // No area: a width or a height of 0 or less.
  bool IsEmpty() const { return right <= left || bottom <= top; }
  bool operator==(const PanelRect&) const = default;
};

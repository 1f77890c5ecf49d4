/*
 * Picks the screen that a saved rectangle overlaps most and moves the rectangle onto it, shrinking
 * a side only where it is longer than that screen's. Widths, heights and areas are computed in 64
 * bits, so subtracting or multiplying int32 coordinates cannot overflow.
 */
#include "app/PlacementOnScreens.h"

#include <algorithm>
#include <cstdint>

namespace {

int64_t Width(const PlacementRect& r) { return int64_t{r.right} - r.left; }
int64_t Height(const PlacementRect& r) { return int64_t{r.bottom} - r.top; }

int64_t OverlapArea(const PlacementRect& a, const PlacementRect& b) {
  const int64_t w = std::min<int64_t>(a.right, b.right) - std::max<int64_t>(a.left, b.left);
  const int64_t h = std::min<int64_t>(a.bottom, b.bottom) - std::max<int64_t>(a.top, b.top);
  // Rectangles that are disjoint or only touch at an edge give w or h of zero or less, so their
  // area is 0.
  return w > 0 && h > 0 ? w * h : 0;
}

// One side: the span [start, start + length) moved inside [low, high), length cut to fit.
void FitSpan(int64_t& start, int64_t& length, int64_t low, int64_t high) {
  // The caller skips empty screens, so high - low is positive and the clamp's low never exceeds
  // high - length. Example: span 1800 to 2400 on a screen from 0 to 1920 keeps length 600 and
  // clamps start to 1320, ending at 1920.
  length = std::min(length, high - low);
  start = std::clamp(start, low, high - length);
}

}  // namespace

std::optional<PlacementRect> PlacementOnScreens::Clamp(const PlacementRect& saved,
                                                       const std::vector<PlacementRect>& screens) {
  if (Width(saved) <= 0 || Height(saved) <= 0) return std::nullopt;
  const PlacementRect* best = nullptr;
  int64_t bestArea = 0;
  for (const PlacementRect& screen : screens) {
    if (Width(screen) <= 0 || Height(screen) <= 0) continue;
    if (!best) best = &screen;  // the first usable one stands in when none overlaps
    const int64_t area = OverlapArea(saved, screen);
    // Strictly greater, so on equal overlap the earlier screen in the list wins.
    if (area > bestArea) {
      best = &screen;
      bestArea = area;
    }
  }
  if (!best) return std::nullopt;

  int64_t left = saved.left, width = Width(saved);
  int64_t top = saved.top, height = Height(saved);
  FitSpan(left, width, best->left, best->right);
  FitSpan(top, height, best->top, best->bottom);
  return PlacementRect{static_cast<int32_t>(left), static_cast<int32_t>(top), static_cast<int32_t>(left + width),
                       static_cast<int32_t>(top + height)};
}

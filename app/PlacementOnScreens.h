#pragma once
// Where a saved window rectangle goes on the screens there are now: a placement saved on another
// monitor, a larger screen or a different layout must still bring the window up where it can
// be seen and reached.

#include <optional>
#include <vector>

#include "app/WindowPlacement.h"

class PlacementOnScreens {
public:
  // screens: the usable area of each screen, the primary first. The result lies on the screen
  // that saved overlaps most (the primary when it overlaps none), shifted inside it and, where
  // saved is wider or taller than that screen, cut to its width or height. None when saved is
  // empty or inverted, or there is no usable screen.
  static std::optional<PlacementRect> Clamp(const PlacementRect& saved, const std::vector<PlacementRect>& screens);
};

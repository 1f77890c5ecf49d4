#pragma once
// Where the main window sits and in what state, as Settings.xml's Window-Placement keeps it: the
// record's length, its flags, the show state, the minimised and maximised positions and the
// normal (restored) rectangle, in screen pixels. The windowed program maps it to its frame.

#include <cstdint>

struct PlacementPoint {
  int32_t x = -1;
  int32_t y = -1;
  bool operator==(const PlacementPoint&) const = default;
};

struct PlacementRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
  bool operator==(const PlacementRect&) const = default;
};

struct WindowPlacement {
  // The record's length as files carry it.
  static constexpr uint32_t kLength = 44;
  // Show states.
  static constexpr uint32_t kShowNormal = 1;
  static constexpr uint32_t kShowMinimized = 2;
  static constexpr uint32_t kShowMaximized = 3;
  // Flag: a minimised window comes back maximised.
  static constexpr uint32_t kRestoreToMaximized = 2;

  uint32_t length = kLength;
  uint32_t flags = 0;
  uint32_t showCmd = kShowNormal;
  PlacementPoint ptMinPosition;
  PlacementPoint ptMaxPosition;
  PlacementRect rcNormalPosition;

  bool operator==(const WindowPlacement&) const = default;
};

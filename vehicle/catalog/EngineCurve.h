#pragma once
// Twelve engine speeds (rpm), the torque (ft-lb) and the horsepower at each, as an engine file
// lays them out: 36 unsigned 16-bit numbers, 72 bytes, least significant byte first.

#include <array>
#include <cstdint>

struct EngineCurve {
  static constexpr int kPoints = 12;
  std::array<uint16_t, kPoints> speed{};
  std::array<uint16_t, kPoints> torque{};
  std::array<uint16_t, kPoints> power{};

  bool operator==(const EngineCurve&) const = default;
};

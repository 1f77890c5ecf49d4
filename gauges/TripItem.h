#pragma once
// One item of a trip odometer or a tank minder as the panel shows it: its caption above or beside
// it, its value and its unit.

#include <string>

struct TripItem {
  std::string caption;
  std::string unit;  // empty where the item has none (the run time)
  std::string value;
  bool operator==(const TripItem&) const = default;
};

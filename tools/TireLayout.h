#pragma once
// The tire layout: which sensor slot of the tire table sits at each tire position of the vehicle,
// up to five axles of four positions (left outer, left inner, right inner, right outer), and the
// rules by which the layout grid's texts and the layout file's numbers become slots.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

class TireLayout {
public:
  static constexpr int kAxles = 5;
  static constexpr int kPositions = 4;
  static constexpr int kSpots = kAxles * kPositions;
  // A position without a sensor.
  static constexpr uint8_t kEmpty = 255;
  // The number saved for a cell that names no sensor.
  static constexpr uint8_t kEmptyCellValue = 88;
  // The headings of the layout grid.
  static constexpr const char* kPositionHeadings[kPositions] = {"LF OS", "LF IS", "RT IS", "RT OS"};

  // The layouts of the grid's buttons, axle 1 first, each axle's positions in the grid's order.
  enum class BuiltIn { k6Wheel, k8Wheel, k6Plus4, k8Plus4 };
  static const std::array<const char*, kSpots>& BuiltInCells(BuiltIn layout);

  // Every position empty.
  TireLayout() { m_bySlots.fill(kEmpty); }

  // The slot at an axle (0 to 4) and position (0 to 3); kEmpty for an empty position or one
  // outside the layout.
  uint8_t SlotAt(int axle, int position) const;
  void SetSlot(int axle, int position, uint8_t slot);
  // One more than the last axle that holds a sensor; 0 when none does.
  int AxlesInUse() const;

  // The slot a number of the layout file names: its low byte when that is below 16, else none.
  static uint8_t SlotOfFileValue(int64_t value);
  // The text a grid cell shows for a slot: the number, or nothing for an empty position.
  static std::string CellText(uint8_t slot);
  // The number saved for a cell's text: the low byte of the number the text starts with (blanks
  // around it do not count); a text that gives 0 without being "0" (empty, letters, "00", "256")
  // is saved as 88.
  static uint8_t CellValue(std::string_view text);

  bool operator==(const TireLayout&) const = default;

  std::array<uint8_t, kSpots> m_bySlots;  // row-major: axle * kPositions + position
};

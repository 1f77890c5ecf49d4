/*
 * Keeps the sensor slot of each of the 20 tire positions in one flat array, with slots 0 to 15 and
 * anything else held as kEmpty. Converts between slots, the layout file's numbers and the grid's
 * cell texts, and holds the preset cell tables of the grid's buttons.
 */
#include "tools/TireLayout.h"

#include "platform/AsciiText.h"
#include "platform/NumberText.h"

namespace {

using Cells = std::array<const char*, TireLayout::kSpots>;

// clang-format off
constexpr Cells k6Wheel = {
    "0", "",  "",  "1",
    "2", "3", "4", "5",
    "",  "",  "",  "",
    "",  "",  "",  "",
    "",  "",  "",  ""};
constexpr Cells k8Wheel = {
    "0", "",  "",  "1",
    "2", "3", "4", "5",
    "7", "",  "",  "8",
    "",  "",  "",  "",
    "",  "",  "",  ""};
constexpr Cells k6Plus4 = {
    "0", "",  "",  "1",
    "2", "3", "4", "5",
    "",  "6", "7", "",
    "",  "8", "9", "",
    "",  "",  "",  ""};
constexpr Cells k8Plus4 = {
    "0", "",  "",   "1",
    "2", "3", "4",  "5",
    "7", "",  "",   "8",
    "",  "9", "10", "",
    "",  "11", "12", ""};
// clang-format on

constexpr uint8_t kSlotCount = 16;

}  // namespace

const std::array<const char*, TireLayout::kSpots>& TireLayout::BuiltInCells(BuiltIn layout) {
  switch (layout) {
    case BuiltIn::k6Wheel:
      return k6Wheel;
    case BuiltIn::k8Wheel:
      return k8Wheel;
    case BuiltIn::k6Plus4:
      return k6Plus4;
    case BuiltIn::k8Plus4:
      // Breaking to the return below means any value outside the enum also gets k8Plus4.
      break;
  }
  return k8Plus4;
}

uint8_t TireLayout::SlotAt(int axle, int position) const {
  if (axle < 0 || axle >= kAxles || position < 0 || position >= kPositions) return kEmpty;
  return m_bySlots[static_cast<size_t>(axle * kPositions + position)];
}

void TireLayout::SetSlot(int axle, int position, uint8_t slot) {
  if (axle < 0 || axle >= kAxles || position < 0 || position >= kPositions) return;
  // A slot of 16 or more, such as 88 from an empty cell, is stored as kEmpty (255).
  m_bySlots[static_cast<size_t>(axle * kPositions + position)] = slot < kSlotCount ? slot : kEmpty;
}

// Scans from the last axle down, so with sensors only on axles 0 and 2 it returns 3.
int TireLayout::AxlesInUse() const {
  for (int axle = kAxles - 1; axle >= 0; --axle)
    for (int position = 0; position < kPositions; ++position)
      if (SlotAt(axle, position) != kEmpty) return axle + 1;
  return 0;
}

uint8_t TireLayout::SlotOfFileValue(int64_t value) {
  // Going through uint64_t keeps the low byte: 258 gives slot 2, and -1 gives 255, which is empty.
  const auto low = static_cast<uint8_t>(static_cast<uint64_t>(value));
  return low < kSlotCount ? low : kEmpty;
}

std::string TireLayout::CellText(uint8_t slot) { return slot < kSlotCount ? std::to_string(slot) : std::string(); }

uint8_t TireLayout::CellValue(std::string_view text) {
  const std::string_view cell = AsciiTrimmed(text);
  const std::optional<int64_t> number = ParseLeadingInteger(cell);
  const auto value = static_cast<uint8_t>(static_cast<uint64_t>(number.value_or(0)));
  // " 0 " trims to "0" and saves 0. "256" parses, but its low byte is 0, so it saves 88. "20"
  // saves 20, which names no slot.
  return value == 0 && cell != "0" ? kEmptyCellValue : value;
}

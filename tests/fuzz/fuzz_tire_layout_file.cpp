// Tire-Data.xml over arbitrary file contents (the file, or its copy when the first input byte is
// odd). Every position read is a slot below 16 or empty, and the layout saved reads back the same.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "tests/fuzz/FuzzScratch.h"
#include "tools/TireLayout.h"
#include "tools/TireLayoutFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!fuzz::EnterScratchFolder() || size == 0) return 0;
  fuzz::RemoveKeptFiles();
  std::remove(TireLayoutFile::kFileName);
  std::remove("backup/Tire-Data.xml");
  fuzz::WriteInput((data[0] & 1) ? "backup/Tire-Data.xml" : TireLayoutFile::kFileName, data + 1, size - 1);

  TireLayout layout;
  TireLayoutFile::Load(layout, true);
  std::array<uint8_t, TireLayout::kSpots> values{};
  for (size_t i = 0; i < values.size(); ++i) {
    const uint8_t slot = layout.m_bySlots[i];
    if (slot >= 16 && slot != TireLayout::kEmpty) __builtin_trap();
    values[i] = TireLayout::CellValue(TireLayout::CellText(slot));
  }
  if (!TireLayoutFile::Save(values)) __builtin_trap();
  TireLayout again;
  if (TireLayoutFile::Load(again, true) != TireLayoutFile::Source::MainFile || again != layout) __builtin_trap();
  return 0;
}

// The maintenance file reader over arbitrary bytes. Whatever it accepts writes out as a file that
// reads back to the very same bytes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "tools/MaintenanceFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  MaintenanceItemList items;
  MaintenanceHistory history;
  if (!MaintenanceFile::Parse(bytes, items, history)) {
    if (!items.empty() || !history.empty()) __builtin_trap();
    return 0;
  }
  const std::string written = MaintenanceFile::Format(items, history);
  MaintenanceItemList itemsAgain;
  MaintenanceHistory historyAgain;
  if (!MaintenanceFile::Parse(written, itemsAgain, historyAgain)) __builtin_trap();
  if (MaintenanceFile::Format(itemsAgain, historyAgain) != written) __builtin_trap();
  return 0;
}

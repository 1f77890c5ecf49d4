/*
 * Looks up the fixed-width texts of a fault line: a failure mode by index, a component by binary
 * search of a table sorted by number, and a SID's component in the table its MID picks.
 */
#include "vehicle/faults/DiagnosticTexts.h"

#include <algorithm>

#include "vehicle/faults/DiagnosticTextTables.h"

using namespace DiagnosticTextTables;

namespace {

// The text of number in a table sorted by number; the unknown component when it has none.
std::string_view Lookup(std::span<const NumberedText> table, uint16_t number) {
  // lower_bound gives the first row not below number, which names it only when equal: 7 in rows 5
  // and 9 lands on 9, so the unknown component.
  const auto it = std::lower_bound(table.begin(), table.end(), number,
                                   [](const NumberedText& row, uint16_t n) { return row.number < n; });
  return it != table.end() && it->number == number ? it->text : kUnknownComponent;
}

}  // namespace

std::string_view GetFmiText(uint8_t fmi) { return fmi < kFmiCount ? kFmiTexts[fmi] : kUnknownMode; }

std::string_view GetComponentName(uint16_t number) { return Lookup(Components(), number); }

std::string_view GetSidComponentName(uint8_t mid, uint16_t sid) {
  if (sid >= 156) return Lookup(CommonSids(), sid);
  switch (mid) {
    case 128:
      return Lookup(EngineSids(), sid);
    case 130:
      return Lookup(TransmissionSids(), sid);
    case 136:
    case 137:
    case 138:
    case 139:
      return Lookup(BrakeSids(), sid);
    default:
      return kUnknownComponent;
  }
}
